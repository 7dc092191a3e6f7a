#include "recoverycopy.h"

#include "durablefile.h"
#include "notesfile.h"
#include "statefolder.h"
#include "systemerror.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace recovery {

namespace {
const QByteArray magic = "Quillmere recovery copy 1";
const QString copySuffix = QStringLiteral(".notes");
const QString lockSuffix = QStringLiteral(".lock");
const QString purpose = QStringLiteral("recovery");
constexpr qint64 longestHeader = 64 * 1024;
// Header, notes and trailer: a copy is never much longer than the longest notes file.
constexpr qint64 longestCopy = notesfile::largestSize + 2 * longestHeader;

QString tr(const char* text) { return QCoreApplication::translate("recovery", text); }

QString lockOf(const QString& copy)
{
    return copy.chopped(copySuffix.size()) + lockSuffix;
}

// The whole file, when it is no longer than a copy can be; nothing otherwise.
std::optional<QByteArray> readCopy(const QString& path, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return std::nullopt;
    }
    QByteArray whole = f.read(longestCopy + 1);
    if (f.error() != QFileDevice::NoError) {
        *why = f.errorString();
        return std::nullopt;
    }
    if (whole.size() > longestCopy) {
        *why = tr("It is longer than any notes.");
        return std::nullopt;
    }
    return whole;
}
} // namespace

QByteArray encodeHeader(const QString& notesFile, const QDateTime& kept)
{
    return magic + "\nfile " + QFile::encodeName(notesFile).toPercentEncoding() + "\nkept "
        + kept.toString(Qt::ISODateWithMs).toLatin1() + "\n\n";
}

QByteArray encodeTrailer(qint64 length, const QByteArray& sha1)
{
    return "\nend " + QByteArray::number(length) + ' ' + sha1.toHex() + '\n';
}

std::optional<Copy> decode(const QByteArray& whole)
{
    const qsizetype headerEnd = whole.left(longestHeader).indexOf("\n\n");
    const qsizetype trailerStart = whole.lastIndexOf("\nend ");
    if (headerEnd < 0 || trailerStart < headerEnd + 2 || !whole.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = whole.left(headerEnd).split('\n');
    if (lines.size() != 3 || lines[0] != magic || !lines[1].startsWith("file ") || !lines[2].startsWith("kept "))
        return std::nullopt;
    Copy c;
    c.notesFile = QFile::decodeName(QByteArray::fromPercentEncoding(lines[1].mid(5)));
    c.kept = QDateTime::fromString(QString::fromLatin1(lines[2].mid(5)), Qt::ISODateWithMs);
    c.bytes = whole.mid(headerEnd + 2, trailerStart - headerEnd - 2);
    const QList<QByteArray> end = whole.mid(trailerStart + 5).trimmed().split(' ');
    bool ok = false;
    const qint64 length = end.size() == 2 ? end[0].toLongLong(&ok) : -1;
    if (!c.kept.isValid() || !ok || length != c.bytes.size()
        || end[1] != QCryptographicHash::hash(c.bytes, QCryptographicHash::Sha1).toHex())
        return std::nullopt;
    return c;
}

Lock::~Lock()
{
    release();
}

Lock::Lock(Lock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
{
}

Lock& Lock::operator=(Lock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool Lock::take(const QString& path)
{
    release();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void Lock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QList<std::shared_ptr<Leftover>> leftovers(QStringList* told)
{
    QList<std::shared_ptr<Leftover>> found;
    const QDir folder(statefolder::path());
    const QStringList names = folder.entryList({QStringLiteral("unsaved-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        const qsizetype temp = name.indexOf(QStringLiteral(".quillmere-%1-").arg(purpose));
        const QString copyPath = temp >= 0 ? folder.filePath(name.left(temp)) : path;
        const bool isCopy = temp < 0 && name.endsWith(copySuffix);
        const bool isLock = temp < 0 && name.endsWith(lockSuffix);
        if (!isCopy && !isLock && temp < 0)
            continue;
        auto left = std::make_shared<Leftover>();
        if (!copyPath.endsWith(copySuffix) || !left->lock.take(lockOf(copyPath)))
            continue; // a live run's, or not ours to judge
        if (temp >= 0) { // a copy that its run never finished
            statefolder::remove(path);
            continue;
        }
        if (isLock) {
            if (!QFileInfo::exists(copyPath)) // a run that ended with nothing to keep
                statefolder::remove(path);
            continue;
        }
        QString why;
        std::optional<QByteArray> whole = readCopy(path, &why);
        std::optional<Copy> copy = whole ? decode(*whole) : std::nullopt;
        if (!copy) {
            const QString aside = folder.filePath(QStringLiteral("damaged-") + name);
            ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
            statefolder::remove(lockOf(path));
            *told << tr("A recovery copy of unsaved notes could not be read%1 It is kept in %2.")
                         .arg(why.isEmpty() ? QStringLiteral(": it is damaged or incomplete.") : QStringLiteral(": ") + why,
                              aside);
            continue;
        }
        left->path = path;
        left->copy = std::move(*copy);
        found << left;
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->copy.kept > b->copy.kept; });
    return found;
}

void discard(Leftover& leftover)
{
    statefolder::remove(leftover.path);
    statefolder::remove(lockOf(leftover.path));
    leftover.lock.release();
}

Store::Store()
{
    m_path = QDir(statefolder::path())
                 .filePath(QStringLiteral("unsaved-%1-%2-%3%4")
                               .arg(::getpid())
                               .arg(QDateTime::currentMSecsSinceEpoch())
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                               .arg(copySuffix));
}

Store::~Store()
{
    abandon();
    if (m_lock.held() && !exists())
        statefolder::remove(m_lock.path());
}

QString Store::prepare()
{
    if (m_lock.held())
        return {};
    const QString unusable = statefolder::ensure();
    if (!unusable.isEmpty())
        return unusable;
    if (!m_lock.take(lockOf(m_path)))
        return systemError(errno);
    return {};
}

bool Store::begin(const QString& notesFile, const QDateTime& kept)
{
    abandon();
    m_error = prepare();
    if (!m_error.isEmpty())
        return false;
    m_file = std::make_unique<DurableFile>(m_path, purpose);
    m_hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
    m_length = 0;
    m_flushed = 0;
    const QByteArray header = encodeHeader(notesFile, kept);
    if (!m_file->open(0600) || !m_file->write(header.constData(), header.size())) {
        m_error = m_file->errorString();
        abandon();
        return false;
    }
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
    // has little left to wait for.
    ::sync_file_range(m_file->handle(), m_flushed, 0, SYNC_FILE_RANGE_WRITE);
    m_flushed += bytes.size();
    return true;
}

bool Store::finish()
{
    const QByteArray trailer = encodeTrailer(m_length, m_hash->result());
    const bool done = m_file->write(trailer.constData(), trailer.size()) && m_file->commit();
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

bool Store::write(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept)
{
    return begin(notesFile, kept) && append(bytes) && finish();
}

bool Store::exists() const
{
    return QFileInfo::exists(m_path);
}

void Store::remove()
{
    abandon();
    statefolder::remove(m_path);
}

void Store::adopt(Leftover&& leftover)
{
    remove();
    if (m_lock.held()) {
        m_lock.release();
        statefolder::remove(lockOf(m_path));
    }
    m_path = leftover.path;
    m_lock = std::move(leftover.lock);
}

} // namespace recovery
