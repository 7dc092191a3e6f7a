// SPDX-License-Identifier: GPL-3.0-or-later
#include "recoverycopy.h"

#include "cp1252.h"
#include "decimal.h"
#include "fileio.h"
#include "seams.h"
#include "headerlines.h"
#include "durablefile.h"
#include "notesfile.h"
#include "statefolder.h"
#include "systemerror.h"
#include "translated.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recovery {

namespace {
const QByteArray magic = "Quillmere recovery copy 2";
const QByteArray firstMagic = "Quillmere recovery copy 1"; // no state line
const QString copySuffix = QStringLiteral(".notes");
const QString lockSuffix = QStringLiteral(".lock");
const QString purpose = QStringLiteral("recovery");
// Header, notes and trailer: a copy is never much longer than the longest notes file.
constexpr qint64 longestCopy = notesfile::largestSize + 2 * longestHeader;

constexpr char context[] = "recovery";
constexpr auto tr = translated<context>;

QString lockOf(const QString& copy)
{
    return copy.chopped(copySuffix.size()) + lockSuffix;
}

// The names the program gives a run's copy and lock: "unsaved-", the copy's place in
// the order copies were kept, the run's process id, the time and a random number; or,
// from earlier runs, the same without the order. Nothing else in the folder is ours.
const QRegularExpression copyNameShape(QStringLiteral("^unsaved-(?:(\\d{1,18})-)?\\d+-\\d+-[0-9a-f]{8}(\\.notes|\\.lock)$"));

// A copy's place in the order copies were kept; 0 for one of an earlier run's.
quint64 orderOf(const QString& name)
{
    return copyNameShape.match(name).captured(1).toULongLong();
}

// Takes the lock of a run that has ended, making its file where it is missing when
// asked to; only a lock file of this user's counts.
Descriptor takeLock(const StateFolder& folder, const QString& name, bool make)
{
    Descriptor lock = make ? folder.makeLock(name, true) : folder.openLocked(name, O_RDWR | O_NONBLOCK);
    if (lock.isOpen() && !isOwnFile(lock.get())) {
        lock.reset();
        errno = EPERM;
    }
    return lock;
}

struct Trailer {
    qint64 length = 0;
    QByteArray sha1; // hexadecimal
    qsizetype start = 0; // where it begins in the bytes it was read from
};

// The trailer at the end of bytes (a copy's whole content, or its last bytes).
std::optional<Trailer> decodeTrailer(const QByteArray& bytes)
{
    const qsizetype start = bytes.lastIndexOf("\nend ");
    if (start < 0 || !bytes.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> words = bytes.mid(start + 5).chopped(1).split(' ');
    if (words.size() != 2 || !isSha1Hex(words[1]))
        return std::nullopt;
    const std::optional<quint64> length = decimal(words[0], quint64(longestCopy));
    if (!length)
        return std::nullopt;
    return Trailer{qint64(*length), words[1], start};
}

using fileio::readAt;
using fileio::sizeOf;

// What a copy's header and trailer say, its length checked against the file's, and
// nothing read between them; *why says what is wrong otherwise.
std::optional<Copy> readListing(int fd, QString* why)
{
    const qint64 size = sizeOf(fd);
    const std::optional<QByteArray> head = size < 0 ? std::nullopt : readAt(fd, 0, qMin(size, longestHeader));
    const std::optional<QByteArray> tail
        = size < 0 ? std::nullopt : readAt(fd, qMax<qint64>(0, size - longestTrailer), qMin(size, longestTrailer));
    if (!head || !tail) {
        *why = systemError(errno);
        return std::nullopt;
    }
    if (size > longestCopy) {
        *why = tr("It is longer than any notes.");
        return std::nullopt;
    }
    return decodeListing(*head, *tail, size);
}

// The whole file, when it is no longer than a copy can be; nothing otherwise.
std::optional<QByteArray> readWhole(int fd, QString* why)
{
    const qint64 size = sizeOf(fd);
    std::optional<QByteArray> whole = size < 0 ? std::nullopt : readAt(fd, 0, qMin(size, longestCopy) + 1);
    if (!whole) {
        *why = systemError(errno);
        return std::nullopt;
    }
    if (whole->size() > longestCopy) {
        *why = tr("It is longer than any notes.");
        return std::nullopt;
    }
    return whole;
}

// Renames a copy that cannot be read aside, so that it is offered no more, and says
// where it is kept.
QString setAside(const StateFolder& folder, const QString& name, const QString& why)
{
    const QString told = folder.setAsideDamaged(name, tr("A recovery copy of unsaved notes"),
                                                why.isEmpty() ? tr("it is damaged or incomplete.") : why);
    folder.remove(lockOf(name));
    return told;
}
} // namespace

std::optional<Copy> decodeListing(const QByteArray& head, const QByteArray& tail, qint64 size)
{
    qsizetype bytesStart = 0;
    std::optional<Copy> copy = decodeHeader(head, &bytesStart);
    const QByteArray last = tail.right(longestTrailer);
    const std::optional<Trailer> trailer = decodeTrailer(last);
    if (!copy || !trailer || size > longestCopy || size != bytesStart + trailer->length + (last.size() - trailer->start))
        return std::nullopt;
    copy->length = trailer->length;
    return copy;
}

QByteArray encodeHeader(const QString& notesFile, const QDateTime& kept, const FileState& notesFileState)
{
    return magic + "\nfile " + QFile::encodeName(notesFile).toPercentEncoding() + "\nkept "
        + kept.toString(Qt::ISODateWithMs).toLatin1() + "\nstate " + notesFileState.encode() + "\n\n";
}

QByteArray encodeTrailer(qint64 length, const QByteArray& sha1)
{
    return "\nend " + QByteArray::number(length) + ' ' + sha1.toHex() + '\n';
}

std::optional<Copy> decodeHeader(const QByteArray& head, qsizetype* bytesStart)
{
    const std::optional<HeaderLines> frame = headerLines(head, longestHeader, {{2, magic, 4}, {1, firstMagic, 3}});
    if (!frame || !frame->lines[2].startsWith("kept "))
        return std::nullopt;
    const QList<QByteArray>& lines = frame->lines;
    Copy c;
    c.notesFile = frame->file;
    c.kept = QDateTime::fromString(QString::fromLatin1(lines[2].mid(5)), Qt::ISODateWithMs);
    if (!c.kept.isValid())
        return std::nullopt;
    if (frame->format == 2) {
        if (!lines[3].startsWith("state "))
            return std::nullopt;
        c.notesFileState = FileState::decode(lines[3].mid(6));
        if (!c.notesFileState)
            return std::nullopt;
    }
    *bytesStart = frame->end + 2;
    return c;
}

QString Copy::notes() const
{
    return cp1252::decode(QByteArrayView(bytes).first(qMin<qint64>(characters(), bytes.size())));
}

std::optional<Copy> decode(const QByteArray& whole)
{
    qsizetype bytesStart = 0;
    std::optional<Copy> c = decodeHeader(whole, &bytesStart);
    const std::optional<Trailer> trailer = decodeTrailer(whole);
    if (!c || !trailer || trailer->start < bytesStart || trailer->length != trailer->start - bytesStart)
        return std::nullopt;
    c->bytes = whole.mid(bytesStart, trailer->length);
    c->length = trailer->length;
    if (QCryptographicHash::hash(c->bytes, QCryptographicHash::Sha1).toHex() != trailer->sha1)
        return std::nullopt;
    return c;
}

QList<std::shared_ptr<Leftover>> leftovers(StateFolder& folder, QStringList* told)
{
    QList<std::shared_ptr<Leftover>> found;
    // Nothing is acted on in a folder where others could have put it.
    if (!folder.found())
        return found;
    for (const QString& name : folder.names(QStringLiteral("unsaved-"))) {
        // A temporary file of a copy never finished is the sweep's (DurableFile).
        const QRegularExpressionMatch shape = copyNameShape.match(name);
        if (!shape.hasMatch())
            continue; // not ours to judge
        const bool isLock = shape.captured(2) == lockSuffix;
        // The copy that the file belongs to, or is.
        const QString copyName = isLock ? name.chopped(lockSuffix.size()) + copySuffix : name;
        struct stat st;
        if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0600 || st.st_nlink != 1)
            continue; // not as the program makes its files: the user's, readable by the user alone, with one name
        // A copy's lock is made where it is missing, to hold the copy while it is
        // offered; a run with no lock file is no live run.
        auto left = std::make_shared<Leftover>();
        left->lock = takeLock(folder, lockOf(copyName), !isLock);
        if (!left->lock.isOpen())
            continue; // a live run's
        // What cannot be removed here now is tried again at the next start.
        if (isLock) {
            if (::fstatat(folder.fd(), QFile::encodeName(copyName).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                folder.sweepAway(name); // a run that ended with nothing to keep
            continue;
        }
        QString why;
        const Descriptor fd = folder.openOwn(name);
        if (!fd.isOpen() && errno == EPERM)
            continue; // not a file the program made: readable by others, or linked in
        if (!fd.isOpen())
            why = systemError(errno);
        std::optional<Copy> copy = fd.isOpen() ? readListing(fd.get(), &why) : std::nullopt;
        if (!copy) {
            *told << setAside(folder, name, why);
            continue;
        }
        if (!copy->notesFile.isEmpty()) // a save of it may have been killed with its run
            notesfile::removeKilledSaves(folder.seams().calls, copy->notesFile);
        left->name = name;
        left->copy = std::move(*copy);
        found << left;
    }
    // In the order kept, newest first, whatever the clocks said; the time tells apart
    // only copies of one place (runs that lived at once) and those of earlier runs.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::pair(orderOf(a->name), a->copy.kept) > std::pair(orderOf(b->name), b->copy.kept);
    });
    return found;
}

bool load(const StateFolder& folder, Leftover& leftover, QString* told)
{
    const Descriptor fd = folder.openOwn(leftover.name);
    QString why = fd.isOpen() ? QString() : systemError(errno);
    std::optional<QByteArray> whole = fd.isOpen() ? readWhole(fd.get(), &why) : std::nullopt;
    std::optional<Copy> copy = whole ? decode(*whole) : std::nullopt;
    // The copy read whole must be the one its header listed.
    if (!copy || copy->kept != leftover.copy.kept || copy->notesFile != leftover.copy.notesFile) {
        *told = setAside(folder, leftover.name, copy ? QString() : why);
        leftover.lock.reset();
        return false;
    }
    leftover.copy = std::move(*copy);
    return true;
}

QString discard(const StateFolder& folder, Leftover& leftover)
{
    const QString left = folder.remove(leftover.name);
    if (left.isEmpty())
        folder.remove(lockOf(leftover.name));
    leftover.lock.reset();
    return left;
}

Store::Store(StateFolder& folder)
    : m_folder(folder)
{
}

Store::~Store()
{
    abandon();
    if (m_lock.isOpen() && !exists())
        m_folder.remove(lockOf(m_name)); // a lock file left is swept at a start
    // (A run's lock and copy are named at its first copy: m_lock is then open.)
}

QString Store::prepare()
{
    if (m_lock.isOpen())
        return {};
    const QString unusable = m_folder.ensure();
    if (!unusable.isEmpty())
        return unusable;
    // After every copy in the folder, those of ended runs among them.
    quint64 last = 0;
    for (const QString& name : m_folder.names(QStringLiteral("unsaved-")))
        last = qMax(last, orderOf(name));
    m_name = m_folder.uniqueName(QStringLiteral("unsaved-%1").arg(last + 1), copySuffix);
    m_lock = m_folder.makeLock(lockOf(m_name));
    if (!m_lock.isOpen())
        return systemError(errno);
    return {};
}

bool Store::begin(const QString& notesFile, const QDateTime& kept, const FileState& notesFileState)
{
    abandon();
    m_error = prepare();
    if (!m_error.isEmpty())
        return false;
    m_file = std::make_unique<DurableFile>(m_folder.seams().calls, m_folder.fd(), m_folder.path(), m_name, purpose);
    m_hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
    m_length = 0;
    m_flushed = 0;
    const QByteArray header = encodeHeader(notesFile, kept, notesFileState);
    if (!m_file->open(0600) || !m_file->write(header.constData(), header.size())) {
        m_error = m_file->errorString();
        abandon();
        return false;
    }
    m_folder.seams().reached(SaveStep::CopyBegun);
    return true;
}

bool Store::append(const QByteArray& bytes)
{
    m_hash->addData(bytes);
    m_length += bytes.size();
    if (!m_file->write(bytes.constData(), bytes.size())) {
        m_error = m_file->errorString();
        abandon();
        return false;
    }
    // The disk starts on what is written so far, so that the flush at the end
    // has little left to wait for. Only a hint: where it fails, the flush does it all.
    ::sync_file_range(m_file->handle(), m_flushed, 0, SYNC_FILE_RANGE_WRITE);
    m_flushed += bytes.size();
    return true;
}

bool Store::finish()
{
    const QByteArray trailer = encodeTrailer(m_length, m_hash->result());
    const bool written = m_file->write(trailer.constData(), trailer.size());
    if (written)
        m_folder.seams().reached(SaveStep::CopyBeforeRename);
    const bool done = written && m_file->commit();
    if (!done)
        m_error = m_file->errorString();
    abandon();
    return done;
}

void Store::abandon()
{
    m_file.reset();
    m_hash.reset();
}

bool Store::write(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept,
                  const FileState& notesFileState)
{
    return begin(notesFile, kept, notesFileState) && append(bytes) && finish();
}

bool Store::exists() const
{
    struct stat st;
    return !m_name.isEmpty() && m_folder.fd() >= 0
        && ::fstatat(m_folder.fd(), QFile::encodeName(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

QString Store::path() const
{
    return m_name.isEmpty() ? QString() : m_folder.filePath(m_name);
}

QString Store::remove()
{
    abandon();
    return m_name.isEmpty() ? QString() : m_folder.remove(m_name);
}

QString Store::adopt(Leftover&& leftover)
{
    const QString left = remove();
    if (m_lock.isOpen()) {
        m_lock.reset();
        m_folder.remove(lockOf(m_name)); // a lock file left is swept at a start
    }
    m_name = leftover.name;
    m_lock = std::move(leftover.lock);
    return left;
}

} // namespace recovery
