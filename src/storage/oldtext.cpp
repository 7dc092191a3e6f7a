// SPDX-License-Identifier: GPL-3.0-or-later
#include "oldtext.h"

#include "decimal.h"
#include "headerlines.h"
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
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace oldtext {

namespace {
// A copy starts with these lines, then an empty line, then (with the file's id) the
// new text and the old; the first format has no id line and holds the old text alone.
const QByteArray magic = "Quillmere old text 2";
const QByteArray firstMagic = "Quillmere old text 1";
// The copies' names begin with it, and their temporary files say it.
const QString purpose = QStringLiteral("old");
constexpr qint64 chunkSize = 1024 * 1024;
constexpr quint64 largestOffset = quint64(std::numeric_limits<qint64>::max() / 2);

QString tr(const char* text) { return QCoreApplication::translate("oldtext", text); }

// Reads from fd at offset, at most size bytes; an empty chunk at the end, nothing on failure.
std::optional<QByteArray> readAt(int fd, qint64 offset, qint64 size = chunkSize)
{
    QByteArray chunk(qMin(size, chunkSize), Qt::Uninitialized);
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

// Hands each chunk of what fd holds from offset on (up to end, when given) to take;
// false when a read fails or take says stop.
template <class Take>
bool eachChunk(int fd, qint64 offset, Take take, qint64 end = std::numeric_limits<qint64>::max())
{
    while (offset < end) {
        const std::optional<QByteArray> chunk = readAt(fd, offset, end - offset);
        if (!chunk)
            return false;
        if (chunk->isEmpty())
            return true;
        if (!take(*chunk))
            return false;
        offset += chunk->size();
    }
    return true;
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

qint64 sizeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

// Whether the new text the copy holds is whole: the copy was made before the file
// was touched, so a copy that fails this was damaged since.
bool newTextIsWhole(int copy, const Header& h)
{
    if (!h.id)
        return true; // the first format kept only the hash
    if (sizeOf(copy) < h.oldStart())
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return eachChunk(copy, h.textStart, [&](const QByteArray& c) { hash.addData(c); return true; }, h.oldStart())
        && hash.result().toHex() == h.newHash;
}

// Whether the file at fd holds exactly newSize bytes hashing to newHash.
bool holdsNewText(int fd, const Header& h)
{
    if (sizeOf(fd) != h.newSize)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return eachChunk(fd, 0, [&](const QByteArray& c) { hash.addData(c); return true; })
        && hash.result().toHex() == h.newHash;
}

// Whether the file at fd holds exactly what the copy holds from offset to its end
// (its old text), or, with length, the first length bytes from offset.
bool holdsCopyPart(int fd, int copy, qint64 offset, qint64 length)
{
    if (sizeOf(fd) != length)
        return false;
    qint64 done = 0;
    return eachChunk(fd, 0, [&](const QByteArray& c) {
        const std::optional<QByteArray> kept = readAt(copy, offset + done, c.size());
        done += c.size();
        return kept && *kept == c;
    });
}

bool holdsOldText(int fd, int copy, const Header& h)
{
    return holdsCopyPart(fd, copy, h.oldStart(), sizeOf(copy) - h.oldStart());
}

// Whether fd is the very file the killed save rewrote, holding no more than a
// first part of the new text: all that the save itself wrote, nobody else's.
bool holdsOnlyWhatTheSaveWrote(int fd, int copy, const Header& h, const struct stat& st)
{
    if (!h.id || quint64(st.st_dev) != h.id->first || quint64(st.st_ino) != h.id->second)
        return false;
    const qint64 size = st.st_size;
    return size < h.newSize && holdsCopyPart(fd, copy, h.textStart, size);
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
    if (!kept.open(0600) || !copyTo(copy, h.oldStart(), kept.handle()) || !kept.commit())
        return std::nullopt;
    return path;
}

// One copy left by a run that has ended, locked by us through copy; a sentence for
// the user where there is something to tell.
QString recoverOne(const QString& path, int copy)
{
    const std::optional<QByteArray> head = readAt(copy, 0, longestHeader);
    const std::optional<Header> h = head ? decodeHeader(*head) : std::nullopt;
    if (!h || !newTextIsWhole(copy, *h))
        return statefolder::setAsideDamaged(path, tr("A copy of a notes file's earlier text"), QString());
    notesfile::removeKilledSaves(h->target);
    // The file the header names, never through a link put in its place since.
    const Descriptor file(sys::open(QFile::encodeName(h->target).constData(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.get();
    struct stat st;
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    QString told;
    bool done = false;
    if (regular && (holdsNewText(fd, *h) || holdsOldText(fd, copy, *h))) {
        done = true; // the save ended, or never began to change the file
    } else if (regular && holdsOnlyWhatTheSaveWrote(fd, copy, *h, st) && rewriteFrom(copy, h->oldStart(), fd)) {
        done = true;
        told = tr("%1 was being saved when Quillmere stopped, and only part of its new text was written. "
                  "Its earlier text has been put back.")
                   .arg(h->target);
    } else if (const std::optional<QString> kept = keepAsPlainFile(copy, *h)) {
        done = true;
        // A copy of the first format cannot tell a change from a save cut short.
        told = (h->id ? tr("%1 was being saved when Quillmere stopped, and it has changed since. "
                           "Its earlier text is kept in %2.")
                      : tr("%1 was being saved when Quillmere stopped. Its earlier text is kept in %2."))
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

QByteArray encodeHeader(const QString& target, qint64 newSize, const QByteArray& newHash, quint64 device,
                        quint64 inode)
{
    return magic + "\nfile " + QFile::encodeName(target).toPercentEncoding() + "\nnew " + QByteArray::number(newSize)
        + ' ' + newHash + "\nid " + QByteArray::number(device) + ' ' + QByteArray::number(inode) + "\n\n";
}

std::optional<Header> decodeHeader(const QByteArray& head)
{
    const std::optional<HeaderLines> frame = headerLines(head, longestHeader, magic, firstMagic);
    if (!frame || !frame->lines[2].startsWith("new "))
        return std::nullopt;
    const QList<QByteArray>& lines = frame->lines;
    Header h;
    h.target = frame->file;
    const QList<QByteArray> fresh = lines[2].mid(4).split(' ');
    if (h.target.isEmpty() || fresh.size() != 2 || !isSha1Hex(fresh[1]))
        return std::nullopt;
    const std::optional<quint64> size = decimal(fresh[0], largestOffset);
    if (!size)
        return std::nullopt;
    h.newSize = qint64(*size);
    h.newHash = fresh[1];
    h.textStart = frame->end + 2;
    if (frame->firstFormat)
        return h;
    const QList<QByteArray> id = lines[3].startsWith("id ") ? lines[3].mid(3).split(' ') : QList<QByteArray>();
    const std::optional<quint64> device = id.size() == 2 ? decimal(id[0], ~quint64(0)) : std::nullopt;
    const std::optional<quint64> inode = id.size() == 2 ? decimal(id[1], ~quint64(0)) : std::nullopt;
    if (!device || !inode)
        return std::nullopt;
    h.id = std::pair(*device, *inode);
    return h;
}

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
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(systemError(errno));
    std::unique_ptr<Copy> c(new Copy);
    c->m_path = statefolder::uniqueName(purpose);
    c->m_file = std::make_unique<DurableFile>(c->m_path, purpose);
    const QByteArray header = encodeHeader(target, newBytes.size(), hashOf(newBytes), st.st_dev, st.st_ino);
    c->m_oldStart = header.size() + newBytes.size();
    DurableFile& f = *c->m_file;
    if (!f.open(0600) || !f.write(header.constData(), header.size()) || !f.write(newBytes.constData(), newBytes.size()))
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
    return copy.isOpen() && rewriteFrom(copy.get(), m_oldStart, fd);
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
    // Nothing is acted on in a folder where others could have put it.
    if (!statefolder::trusted())
        return {};
    const QDir folder(statefolder::path());
    QStringList told;
    for (const QString& name : folder.entryList({QStringLiteral("old-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        // A live run holds its copy locked; the lock is ours now, so no other run
        // deals with this copy at the same time. Only a file of this user's is ours.
        const Descriptor copy = openLocked(path, O_RDONLY | O_NONBLOCK);
        if (!copy.isOpen() || !statefolder::isOwnFile(copy.get()))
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
