#include "oldtext.h"

#include "descriptor.h"
#include "durablefile.h"
#include "notesfile.h"
#include "statefolder.h"
#include "systemcalls.h"
#include "systemerror.h"
#include "writeall.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace oldtext {

namespace {
// A copy starts with these lines, then an empty line, then the old text.
const QByteArray magic = "Quillmere old text 1";
// The copies' names begin with it, and their temporary files say it.
const QString purpose = QStringLiteral("old");
constexpr qint64 longestHeader = 64 * 1024;
constexpr qint64 chunkSize = 1024 * 1024;

QString tr(const char* text) { return QCoreApplication::translate("oldtext", text); }

// Reads from fd at offset into chunk; an empty chunk at the end, nothing on failure.
std::optional<QByteArray> readAt(int fd, qint64 offset)
{
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::pread(fd, chunk.data(), size_t(chunk.size()), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        chunk.truncate(n);
        return chunk;
    }
}

// Hands each chunk of what fd holds from offset on to take; false when a read fails
// or take says stop.
template <class Take>
bool eachChunk(int fd, qint64 offset, Take take)
{
    for (;;) {
        const std::optional<QByteArray> chunk = readAt(fd, offset);
        if (!chunk)
            return false;
        if (chunk->isEmpty())
            return true;
        if (!take(*chunk))
            return false;
        offset += chunk->size();
    }
}

bool copyTo(int from, qint64 offset, int to)
{
    return eachChunk(from, offset, [to](const QByteArray& c) { return writeAll(to, c.constData(), c.size()); });
}

// Empties fd and fills it with what from holds from offset on, flushed to disk.
bool rewriteFrom(int from, qint64 offset, int fd)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && sys::ftruncate(fd, 0) == 0 && copyTo(from, offset, fd) && sys::fsync(fd) == 0;
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// What a copy says of itself.
struct Header {
    QString target;
    qint64 newSize = -1;
    QByteArray newHash;
    qint64 textStart = 0;
};

std::optional<Header> readHeader(int fd)
{
    const std::optional<QByteArray> head = readAt(fd, 0);
    if (!head)
        return std::nullopt;
    const qsizetype end = head->left(longestHeader).indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = head->left(end).split('\n');
    if (lines.size() != 3 || lines[0] != magic || !lines[1].startsWith("file ") || !lines[2].startsWith("new "))
        return std::nullopt;
    Header h;
    h.target = QFile::decodeName(QByteArray::fromPercentEncoding(lines[1].mid(5)));
    const QList<QByteArray> fresh = lines[2].mid(4).split(' ');
    bool ok = false;
    if (fresh.size() == 2)
        h.newSize = fresh[0].toLongLong(&ok);
    if (!ok || h.newSize < 0 || h.target.isEmpty())
        return std::nullopt;
    h.newHash = fresh[1];
    h.textStart = end + 2;
    return h;
}

// Whether the file at fd holds exactly newSize bytes hashing to newHash.
bool holdsNewText(int fd, const Header& h)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size != h.newSize)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return eachChunk(fd, 0, [&](const QByteArray& c) { hash.addData(c); return true; })
        && hash.result().toHex() == h.newHash;
}

// Whether the file at fd holds exactly the copy's old text.
bool holdsOldText(int fd, int copy, const Header& h)
{
    struct stat file;
    struct stat kept;
    if (::fstat(fd, &file) != 0 || ::fstat(copy, &kept) != 0 || file.st_size != kept.st_size - h.textStart)
        return false;
    qint64 offset = 0;
    return eachChunk(fd, 0, [&](const QByteArray& c) {
        const std::optional<QByteArray> old = readAt(copy, h.textStart + offset);
        offset += c.size();
        return old && old->startsWith(c);
    });
}

// Puts the copy's old text into a plain file of its own beside the copies; its path,
// or nothing.
std::optional<QString> keepAsPlainFile(int copy, const Header& h)
{
    const QString name = QStringLiteral("earlier text of %1, %2.txt")
                             .arg(QFileInfo(h.target).fileName(),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    const QString path = QDir(statefolder::path()).filePath(name);
    DurableFile kept(path, purpose);
    if (!kept.open(0600) || !copyTo(copy, h.textStart, kept.handle()) || !kept.commit())
        return std::nullopt;
    return path;
}

// One copy left by a run that has ended, locked by us through copy; a sentence for
// the user where there is something to tell.
QString recoverOne(const QString& path, int copy)
{
    const std::optional<Header> h = readHeader(copy);
    if (!h)
        return statefolder::setAsideDamaged(path, tr("A copy of a notes file's earlier text"), QString());
    notesfile::removeKilledSaves(h->target);
    const Descriptor file(sys::open(QFile::encodeName(h->target).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.get();
    struct stat st;
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    QString told;
    bool done = false;
    if (regular && (holdsNewText(fd, *h) || holdsOldText(fd, copy, *h))) {
        done = true; // the save ended, or never began to change the file
    } else if (regular && st.st_size < h->newSize && rewriteFrom(copy, h->textStart, fd)) {
        done = true;
        told = tr("%1 was being saved when Quillmere stopped, and only part of its new text was written. "
                  "Its earlier text has been put back.")
                   .arg(h->target);
    } else if (const std::optional<QString> kept = keepAsPlainFile(copy, *h)) {
        done = true;
        told = tr("%1 was being saved when Quillmere stopped, and it has changed since. "
                  "Its earlier text is kept in %2.")
                   .arg(h->target, *kept);
    } else {
        told = tr("%1 was being saved when Quillmere stopped. Its earlier text is kept in %2.").arg(h->target, path);
    }
    if (!done)
        return told;
    const QString left = statefolder::remove(path);
    return told.isEmpty() || left.isEmpty() ? told + left : told + u' ' + left;
}
} // namespace

Copy::~Copy() = default;

std::unique_ptr<Copy> Copy::make(const QString& target, int fd, const QByteArray& newBytes, QString* why)
{
    const auto failed = [why](const QString& reason) {
        *why = tr("The old text could not be copied aside: %1").arg(reason);
        return nullptr;
    };
    const QString unusable = statefolder::ensure();
    if (!unusable.isEmpty())
        return failed(unusable);
    std::unique_ptr<Copy> c(new Copy);
    c->m_path = statefolder::uniqueName(purpose);
    c->m_file = std::make_unique<DurableFile>(c->m_path, purpose);
    const QByteArray header = magic + "\nfile " + QFile::encodeName(target).toPercentEncoding() + "\nnew "
        + QByteArray::number(newBytes.size()) + ' ' + hashOf(newBytes) + "\n\n";
    c->m_textStart = header.size();
    DurableFile& f = *c->m_file;
    if (!f.open(0600) || !f.write(header.constData(), header.size()))
        return failed(f.errorString());
    if (!copyTo(fd, 0, f.handle()))
        return failed(systemError(errno));
    if (!f.commit()) {
        statefolder::remove(c->m_path); // renamed into place, maybe, but not surely on disk
        return failed(f.errorString());
    }
    return c;
}

bool Copy::putBack(int fd) const
{
    const Descriptor copy(sys::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC));
    return copy.isOpen() && rewriteFrom(copy.get(), m_textStart, fd);
}

void Copy::remove()
{
    // A copy that stays is found by the next start, which sees the new text whole
    // and removes it then.
    statefolder::remove(m_path);
    m_file.reset();
}

QString Copy::path() const
{
    return m_path;
}

QStringList recover()
{
    const QDir folder(statefolder::path());
    QStringList told;
    for (const QString& name : folder.entryList({QStringLiteral("old-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        // A live run holds its copy locked; the lock is ours now, so no other run
        // deals with this copy at the same time.
        const Descriptor copy = openLocked(path, O_RDONLY | O_NONBLOCK);
        if (!copy.isOpen())
            continue;
        // A copy never finished: its file was not touched yet. (One that cannot be
        // removed now is removed at the next start.)
        if (!DurableFile::finalNameOf(name, purpose).isEmpty())
            statefolder::remove(path);
        else if (const QString sentence = recoverOne(path, copy.get()); !sentence.isEmpty())
            told << sentence;
    }
    return told;
}

} // namespace oldtext
