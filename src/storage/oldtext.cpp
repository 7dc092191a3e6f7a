// SPDX-License-Identifier: GPL-3.0-or-later
#include "oldtext.h"

#include "decimal.h"
#include "fileio.h"
#include "seams.h"
#include "headerlines.h"
#include "descriptor.h"
#include "durablefile.h"
#include "notesfile.h"
#include "statefolder.h"
#include "systemcalls.h"
#include "systemerror.h"
#include "writeall.h"
#include "translated.h"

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
// new text and the old; the first format has no id line and holds the old text alone,
// and the first two have no line of the old text's length and hash.
const QByteArray magic = "Quillmere old text 3";
const QByteArray secondMagic = "Quillmere old text 2"; // no old line
const QByteArray firstMagic = "Quillmere old text 1";  // no id line either
// The copies' names begin with it, and their temporary files say it.
const QString purpose = QStringLiteral("old");
constexpr qint64 chunkSize = 1024 * 1024;
constexpr quint64 largestOffset = quint64(std::numeric_limits<qint64>::max() / 2);

constexpr char context[] = "oldtext";
constexpr auto tr = translated<context>;

// Hands each chunk of what fd holds from offset on (up to end, when given) to take;
// false when a read fails or take says stop.
template <class Take>
bool eachChunk(int fd, qint64 offset, Take take, qint64 end = std::numeric_limits<qint64>::max())
{
    while (offset < end) {
        const std::optional<QByteArray> chunk = fileio::readAt(fd, offset, qMin(end - offset, chunkSize));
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

bool copyTo(const sys::Calls& calls, int from, qint64 offset, int to)
{
    return eachChunk(from, offset, [&](const QByteArray& c) { return writeAll(calls, to, c.constData(), c.size()); });
}

// Empties fd and fills it with what from holds from offset on, flushed to disk.
bool rewriteFrom(const sys::Calls& calls, int from, qint64 offset, int fd)
{
    return calls.lseek(fd, 0, SEEK_SET) == 0 && calls.ftruncate(fd, 0) == 0 && copyTo(calls, from, offset, fd)
        && calls.fsync(fd) == 0;
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

using fileio::sizeOf;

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

// Whether the old text the copy holds is the one it was made with; a copy of the
// first two formats does not say, and is trusted as before.
bool oldTextIsWhole(int copy, const Header& h)
{
    if (!h.old)
        return true;
    if (sizeOf(copy) != h.oldStart() + h.old->first)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return eachChunk(copy, h.oldStart(), [&](const QByteArray& c) { hash.addData(c); return true; })
        && hash.result().toHex() == h.old->second;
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
        const std::optional<QByteArray> kept = fileio::readAt(copy, offset + done, c.size());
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
// or nothing. Its name is never one that is there already.
std::optional<QString> keepAsPlainFile(const StateFolder& folder, int copy, const Header& h)
{
    const QString stem = QStringLiteral("earlier text of %1, %2")
                             .arg(QFileInfo(h.target).fileName(),
                                  folder.seams().clock().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    for (int n = 1; n < 100; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".txt");
        DurableFile kept(folder.seams().calls, folder.fd(), folder.path(), name, purpose);
        if (!kept.open(0600) || !copyTo(folder.seams().calls, copy, h.oldStart(), kept.handle()))
            return std::nullopt;
        if (kept.commit(false))
            return folder.filePath(name);
        if (kept.error() != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// One copy left by a run that has ended, locked by us through copy; a sentence for
// the user where there is something to tell.
QString recoverOne(StateFolder& folder, const QString& name, int copy)
{
    const sys::Calls& calls = folder.seams().calls;
    const std::optional<QByteArray> head = fileio::readAt(copy, 0, longestHeader);
    const std::optional<Header> h = head ? decodeHeader(*head) : std::nullopt;
    if (!h || !newTextIsWhole(copy, *h))
        return folder.setAsideDamaged(name, tr("A copy of a notes file's earlier text"), QString());
    notesfile::removeKilledSaves(calls, h->target);
    // The file the header names, never through a link put in its place since.
    const Descriptor file(calls.open(QFile::encodeName(h->target).constData(),
                                     O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    const int fd = file.get();
    struct stat st;
    const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    QString told;
    bool done = false;
    if (regular && (holdsNewText(fd, *h) || holdsOldText(fd, copy, *h))) {
        done = true; // the save ended, or never began to change the file
    } else if (!oldTextIsWhole(copy, *h)) {
        // Damaged text is never put back, nor kept as if it were the earlier text.
        return folder.setAsideDamaged(name, tr("The earlier text of %1").arg(h->target),
                                      tr("its copy is damaged, so it was not put back."));
    } else if (regular && holdsOnlyWhatTheSaveWrote(fd, copy, *h, st)) {
        done = rewriteFrom(calls, copy, h->oldStart(), fd);
        told = done ? tr("%1 was being saved when Quillmere stopped, and only part of its new text was written. "
                         "Its earlier text has been put back.")
                          .arg(h->target)
                    // The file may be empty or cut now: the copy stays where the sentence says.
                    : tr("%1 was being saved when Quillmere stopped, and its earlier text could not be put back: "
                         "%2 Its earlier text is kept in %3.")
                          .arg(h->target, systemError(errno), folder.filePath(name));
    } else if (const std::optional<QString> kept = keepAsPlainFile(folder, copy, *h)) {
        done = true;
        // A copy of the first format cannot tell a change from a save cut short.
        told = (h->id ? tr("%1 was being saved when Quillmere stopped, and it has changed since. "
                           "Its earlier text is kept in %2.")
                      : tr("%1 was being saved when Quillmere stopped. Its earlier text is kept in %2."))
                   .arg(h->target, *kept);
    } else {
        told = tr("%1 was being saved when Quillmere stopped. Its earlier text is kept in %2.")
                   .arg(h->target, folder.filePath(name));
    }
    if (!done)
        return told;
    const QString left = folder.remove(name, false);
    if (left.isEmpty())
        folder.seams().reached(SaveStep::Swept);
    return told.isEmpty() || left.isEmpty() ? told + left : told + u' ' + left;
}
} // namespace

QByteArray encodeHeader(const QString& target, qint64 newSize, const QByteArray& newHash, quint64 device,
                        quint64 inode, qint64 oldSize, const QByteArray& oldHash)
{
    return magic + "\nfile " + QFile::encodeName(target).toPercentEncoding() + "\nnew " + QByteArray::number(newSize)
        + ' ' + newHash + "\nid " + QByteArray::number(device) + ' ' + QByteArray::number(inode) + "\nold "
        + QByteArray::number(oldSize) + ' ' + oldHash + "\n\n";
}

std::optional<Header> decodeHeader(const QByteArray& head)
{
    const std::optional<HeaderLines> frame
        = headerLines(head, longestHeader, {{3, magic, 5}, {2, secondMagic, 4}, {1, firstMagic, 3}});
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
    if (frame->format == 1)
        return h;
    const QList<QByteArray> id = lines[3].startsWith("id ") ? lines[3].mid(3).split(' ') : QList<QByteArray>();
    const std::optional<quint64> device = id.size() == 2 ? decimal(id[0], ~quint64(0)) : std::nullopt;
    const std::optional<quint64> inode = id.size() == 2 ? decimal(id[1], ~quint64(0)) : std::nullopt;
    if (!device || !inode)
        return std::nullopt;
    h.id = std::pair(*device, *inode);
    if (frame->format == 2)
        return h;
    const QList<QByteArray> old = lines[4].startsWith("old ") ? lines[4].mid(4).split(' ') : QList<QByteArray>();
    const std::optional<quint64> oldSize = old.size() == 2 ? decimal(old[0], largestOffset) : std::nullopt;
    if (!oldSize || !isSha1Hex(old[1]))
        return std::nullopt;
    h.old = std::pair(qint64(*oldSize), old[1]);
    return h;
}

Copy::Copy(StateFolder& folder)
    : m_folder(folder)
{
}

Copy::~Copy() = default;

std::unique_ptr<Copy> Copy::make(StateFolder& folder, const QString& target, int fd, const QByteArray& newBytes,
                                 QString* why)
{
    const auto failed = [why](const QString& reason) {
        *why = tr("The old text could not be copied aside: %1").arg(reason);
        return nullptr;
    };
    const QString unusable = folder.ensure();
    if (!unusable.isEmpty())
        return failed(unusable);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(systemError(errno));
    const sys::Calls& calls = folder.seams().calls;
    std::unique_ptr<Copy> c(new Copy(folder));
    c->m_name = folder.uniqueName(purpose);
    c->m_file = std::make_unique<DurableFile>(calls, folder.fd(), folder.path(), c->m_name, purpose);
    // The old text's hash goes before it: it is read once for that, and once to be copied.
    QCryptographicHash oldHash(QCryptographicHash::Sha1);
    qint64 oldSize = 0;
    if (!eachChunk(fd, 0, [&](const QByteArray& chunk) { oldHash.addData(chunk); oldSize += chunk.size(); return true; }))
        return failed(systemError(errno));
    const QByteArray header = encodeHeader(target, newBytes.size(), hashOf(newBytes), st.st_dev, st.st_ino, oldSize,
                                           oldHash.result().toHex());
    c->m_oldStart = header.size() + newBytes.size();
    DurableFile& f = *c->m_file;
    if (!f.open(0600) || !f.write(header.constData(), header.size()) || !f.write(newBytes.constData(), newBytes.size()))
        return failed(f.errorString());
    // A file that changed between the two reads is not the one hashed: no copy.
    if (!copyTo(calls, fd, 0, f.handle()))
        return failed(systemError(errno));
    if (fileio::sizeOf(f.handle()) != c->m_oldStart + oldSize)
        return failed(tr("The file changed while its old text was copied."));
    if (!f.commit()) {
        folder.remove(c->m_name); // renamed into place, maybe, but not surely on disk
        return failed(f.errorString());
    }
    return c;
}

bool Copy::putBack(int fd) const
{
    const sys::Calls& calls = m_folder.seams().calls;
    const Descriptor copy(calls.openat(m_folder.fd(), QFile::encodeName(m_name).constData(), O_RDONLY | O_CLOEXEC, 0));
    return copy.isOpen() && rewriteFrom(calls, copy.get(), m_oldStart, fd);
}

void Copy::remove()
{
    // A copy that stays is found by the next start, which sees the new text whole
    // and removes it then.
    m_folder.remove(m_name);
    m_file.reset();
}

QString Copy::path() const
{
    return m_folder.filePath(m_name);
}

QStringList recover(StateFolder& folder)
{
    // Nothing is acted on in a folder where others could have put it.
    if (!folder.found())
        return {};
    QStringList told;
    for (const QString& name : folder.names(QStringLiteral("old-"))) {
        // A live run holds its copy locked; the lock is ours now, so no other run
        // deals with this copy at the same time. Only a file of this user's is ours.
        const Descriptor copy = folder.openLocked(name, O_RDONLY | O_NONBLOCK);
        if (!copy.isOpen() || !isOwnFile(copy.get()))
            continue;
        // A copy never finished: its file was not touched yet. (One that cannot be
        // removed now is removed at the next start.)
        if (!DurableFile::finalNameOf(name, purpose).isEmpty())
            folder.sweepAway(name);
        else if (const QString sentence = recoverOne(folder, name, copy.get()); !sentence.isEmpty())
            told << sentence;
    }
    return told;
}

} // namespace oldtext
