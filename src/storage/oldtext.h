// The old text of a notes file while the file is rewritten in place (a file with
// other hard links, of another owner, or in a folder where no file can be made):
// a named copy in the state folder, on disk before the file is emptied and removed
// once the new text is. A run that dies in between leaves the copy, and the next
// start finds it: a file holding the new text whole, or its old
// text, needs nothing; a file cut short gets its old text back; a file changed
// since keeps its change, and its old text is put beside the copies as a plain file.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class DurableFile;

namespace oldtext {

class Copy final {
public:
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy();
    // Copies the old text of the open file fd (the file at target) aside, with what
    // is needed to tell later whether newBytes were written whole. Null, and why,
    // when the copy could not be made and flushed to disk.
    static std::unique_ptr<Copy> make(const QString& target, int fd, const QByteArray& newBytes, QString* why);
    // Puts the old text back into fd; true when it is back on disk whole.
    bool putBack(int fd) const;
    // Once the new text (or the old, put back) is on disk: the copy goes.
    void remove();
    QString path() const;

private:
    Copy() = default;
    std::unique_ptr<DurableFile> m_file;
    QString m_path;
    qint64 m_textStart = 0;
};

// Deals with the copies that runs which are no longer running left, and says in a
// sentence each what it did where the user should know.
QStringList recover();

} // namespace oldtext
