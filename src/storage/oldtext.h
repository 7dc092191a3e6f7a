// SPDX-License-Identifier: GPL-3.0-or-later
// The old text of a notes file while the file is rewritten in place (a file with
// other hard links, of another owner, or in a folder where no file can be made):
// a named copy in the state folder, on disk before the file is emptied and removed
// once the new text is. The copy holds the file's identity, the new text and then
// the old. A run that dies in between leaves the copy, and the next start finds it:
// a file holding the new text whole, or its old text, needs nothing; the same file
// holding a first part of the new text, as the killed save left it, gets its old
// text back; anything else (another file at its name, or a change since) is left
// as it is, and its old text is put beside the copies as a plain file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DurableFile;
class StateFolder;

namespace oldtext {

// What a copy says of itself, in the lines before its first empty line.
struct Header {
    QString target;        // the notes file, symbolic links resolved
    qint64 newSize = -1;   // the length of the new text
    QByteArray newHash;    // its SHA-1, in lower-case hexadecimal
    // The file's device and inode; none in a copy of the first format, which
    // holds the old text alone.
    std::optional<std::pair<quint64, quint64>> id;
    // The old text's length and SHA-1; none in a copy of the first two formats.
    std::optional<std::pair<qint64, QByteArray>> old;
    qint64 textStart = 0;  // where the new text begins (the old, without an id)
    qint64 oldStart() const { return textStart + (id ? newSize : 0); }
};
QByteArray encodeHeader(const QString& target, qint64 newSize, const QByteArray& newHash, quint64 device,
                        quint64 inode, qint64 oldSize, const QByteArray& oldHash);
// The header at the start of a copy (its first bytes, at least the header's);
// nothing when they hold none.
std::optional<Header> decodeHeader(const QByteArray& head);
// Headers are never longer than this.
inline constexpr qint64 longestHeader = 64 * 1024;

class Copy final {
public:
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy();
    // Copies the old text of the open file fd (the file at target) aside, with what
    // is needed to tell later what the save itself wrote. Null, and why, when the
    // copy could not be made and flushed to disk.
    static std::unique_ptr<Copy> make(StateFolder& folder, const QString& target, int fd, const QByteArray& newBytes,
                                      QString* why);
    // Puts the old text back into fd; true when it is back on disk whole.
    bool putBack(int fd) const;
    // Once the new text (or the old, put back) is on disk: the copy goes.
    void remove();
    QString path() const;

private:
    explicit Copy(StateFolder& folder);
    StateFolder& m_folder;
    std::unique_ptr<DurableFile> m_file;
    QString m_name;
    qint64 m_oldStart = 0;
};

// Deals with the copies that runs which are no longer running left, and says in a
// sentence each what it did where the user should know.
// The folder is flushed once, by the caller.
QStringList recover(StateFolder& folder);

} // namespace oldtext
