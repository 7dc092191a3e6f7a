// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies: the unsaved notes of a run, kept in the state folder so that a
// crash, a kill or a logout loses at most the last two seconds of typing. A copy
// holds the exact bytes that Save would write, the notes file they belong to and
// when they were kept, and ends with their length and hash, so that a copy cut
// short or damaged is never taken for notes. It also holds the state the notes file
// was in when the copy was kept, so that a Save after a Restore can tell whether the
// file has changed since. Each run locks a file of its own for as long as it lives:
// a copy whose lock is free belongs to a run that has ended. The lock file is named
// as the copy but ends ".lock".
#pragma once

#include "descriptor.h"
#include "filestate.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class DurableFile;
class QCryptographicHash;
class StateFolder;

namespace recovery {

// A copy as it is on disk.
struct Copy {
    QString notesFile; // empty for notes never saved
    QDateTime kept;
    // The notes file as it was then; none from a copy of the first format.
    std::optional<FileState> notesFileState;
    qint64 length = 0; // of the bytes
    QByteArray bytes; // exactly what Save would write; empty until read whole
    // The notes as the box held them: the bytes without the CR LF that Save adds,
    // and how many characters that is.
    QString notes() const;
    qint64 characters() const { return qMax<qint64>(length - 2, 0); }
};

QByteArray encodeHeader(const QString& notesFile, const QDateTime& kept, const FileState& notesFileState);
QByteArray encodeTrailer(qint64 length, const QByteArray& sha1);
// What a copy's first bytes (at least its header's) say of it, bytes and length
// aside, and where its bytes begin; nothing when they hold no header.
std::optional<Copy> decodeHeader(const QByteArray& head, qsizetype* bytesStart);
// The copy in a file's whole content; nothing when it is damaged or cut short.
std::optional<Copy> decode(const QByteArray& whole);
// What a copy of size bytes says of itself from its first bytes (at least its
// header's) and its last (at least its trailer's), its length checked against its
// size; bytes empty, their hash not checked. Nothing where decode would find none
// for any bytes between.
std::optional<Copy> decodeListing(const QByteArray& head, const QByteArray& tail, qint64 size);
// The bytes a trailer takes at most.
inline constexpr qint64 longestTrailer = 5 + 20 + 1 + 40 + 1; // "\nend ", length, SHA-1, "\n"
// Headers are never longer than this.
inline constexpr qint64 longestHeader = 64 * 1024;

// A copy that a run which has ended left, locked by us while we decide on it.
struct Leftover {
    QString name; // in the state folder
    Copy copy; // its bytes not read yet
    Descriptor lock; // of the run's lock file
};

// The copies of runs that have ended, newest first, as their headers and lengths
// tell: none is read whole. A copy that cannot be read is renamed aside (its name
// then begins "damaged-") and told of in a sentence each. Only regular files of this
// user's, in a state folder no one else may change, are looked at.
// Unfinished copies and the lock files of ended runs go too; the folder is flushed
// once, by the caller.
QList<std::shared_ptr<Leftover>> leftovers(StateFolder& folder, QStringList* told);
// Reads a leftover's bytes whole; when they prove damaged, the copy is renamed
// aside as above, *told says so and false is returned.
bool load(const StateFolder& folder, Leftover& leftover, QString* told);
// Removes a leftover for good; a sentence naming it when it is still there.
QString discard(const StateFolder& folder, Leftover& leftover);

// This run's copy: written whole, or in pieces from the first to the last, each
// time under a temporary name that is renamed over the copy once it is complete.
class Store final {
public:
    explicit Store(StateFolder& folder);
    ~Store(); // the copy stays: only remove() and a save end it
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Why copies cannot be kept, or an empty string; the state folder and this
    // run's lock are made on first use.
    QString prepare();
    bool begin(const QString& notesFile, const QDateTime& kept, const FileState& notesFileState);
    bool append(const QByteArray& bytes);
    bool finish();
    void abandon();
    bool writing() const { return m_file != nullptr; }
    // begin, append and finish at once.
    bool write(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept,
               const FileState& notesFileState);
    QString errorString() const { return m_error; }

    bool exists() const;
    QString path() const;
    // Removes the copy (the lock stays, for the next one); a sentence naming the
    // copy when it is still there.
    QString remove();
    // Takes over a leftover: it becomes this run's copy, kept until removed. The
    // copy this run had goes, as remove() says.
    QString adopt(Leftover&& leftover);

private:
    StateFolder& m_folder;
    QString m_name;
    Descriptor m_lock; // this run's lock file, held from the first copy on
    std::unique_ptr<DurableFile> m_file;
    std::unique_ptr<QCryptographicHash> m_hash;
    qint64 m_length = 0;
    qint64 m_flushed = 0;
    QString m_error;
};

} // namespace recovery
