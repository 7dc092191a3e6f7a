// Recovery copies: the unsaved notes of a run, kept in the state folder so that a
// crash, a kill or a logout loses at most the last two seconds of typing. A copy
// holds the exact bytes that Save would write, the notes file they belong to and
// when they were kept, and ends with their length and hash, so that a copy cut
// short or damaged is never taken for notes. Each run locks a file of its own for
// as long as it lives (its lock file, named as the copy but ending ".lock"): a copy
// whose lock is free belongs to a run that has ended.
#pragma once

#include "descriptor.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class DurableFile;
class QCryptographicHash;

namespace recovery {

// A copy as it is on disk.
struct Copy {
    QString notesFile; // empty for notes never saved
    QDateTime kept;
    QByteArray bytes; // exactly what Save would write
    // The notes as the box held them: the bytes without the CR LF that Save adds,
    // and how many characters that is.
    QString notes() const;
    qsizetype characters() const { return qMax<qsizetype>(bytes.size() - 2, 0); }
};

QByteArray encodeHeader(const QString& notesFile, const QDateTime& kept);
QByteArray encodeTrailer(qint64 length, const QByteArray& sha1);
// The copy in a file's whole content; nothing when it is damaged or cut short.
std::optional<Copy> decode(const QByteArray& whole);

// A copy that a run which has ended left, locked by us while we decide on it.
struct Leftover {
    QString path;
    Copy copy;
    Descriptor lock; // of the run's lock file
};

// The copies of runs that have ended, newest first. A copy that cannot be read is
// renamed aside (its name then begins "damaged-") and told of in a sentence each.
QList<std::shared_ptr<Leftover>> leftovers(QStringList* told);
// Removes a leftover for good; a sentence naming it when it is still there.
QString discard(Leftover& leftover);

// This run's copy: written whole, or in pieces from the first to the last, each
// time under a temporary name that is renamed over the copy once it is complete.
class Store final {
public:
    Store();
    ~Store(); // the copy stays: only remove() and a save end it
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Why copies cannot be kept, or an empty string; the state folder and this
    // run's lock are made on first use.
    QString prepare();
    bool begin(const QString& notesFile, const QDateTime& kept);
    bool append(const QByteArray& bytes);
    bool finish();
    void abandon();
    bool writing() const { return m_file != nullptr; }
    // begin, append and finish at once.
    bool write(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept);
    QString errorString() const { return m_error; }

    bool exists() const;
    QString path() const { return m_path; }
    // Removes the copy (the lock stays, for the next one); a sentence naming the
    // copy when it is still there.
    QString remove();
    // Takes over a leftover: it becomes this run's copy, kept until removed. The
    // copy this run had goes, as remove() says.
    QString adopt(Leftover&& leftover);

private:
    QString m_path;
    Descriptor m_lock; // this run's lock file, held from the first copy on
    std::unique_ptr<DurableFile> m_file;
    std::unique_ptr<QCryptographicHash> m_hash;
    qint64 m_length = 0;
    qint64 m_flushed = 0;
    QString m_error;
};

} // namespace recovery
