#include "recoverycopy.h"

#include "cp1252.h"
#include "durablefile.h"
#include "notesfile.h"
#include "statefolder.h"
#include "systemerror.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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

// Takes the lock of a run, making its file where it is missing.
Descriptor takeLock(const QString& path)
{
    return openLocked(path, O_RDWR | O_CREAT, 0600);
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

QString Copy::notes() const
{
    return cp1252::decode(QByteArrayView(bytes).first(characters()));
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

QList<std::shared_ptr<Leftover>> leftovers(QStringList* told)
{
    QList<std::shared_ptr<Leftover>> found;
    const QDir folder(statefolder::path());
    const QStringList names = folder.entryList({QStringLiteral("unsaved-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        const QString finalName = DurableFile::finalNameOf(name, purpose);
        const bool temp = !finalName.isEmpty();
        const bool isLock = !temp && name.endsWith(lockSuffix);
        // The copy that the file belongs to, or is.
        const QString copyPath = temp ? folder.filePath(finalName)
            : isLock                  ? path.chopped(lockSuffix.size()) + copySuffix
                                      : path;
        if (!copyPath.endsWith(copySuffix))
            continue; // not ours to judge
        // A copy's lock is made where it is missing, to hold the copy while it is
        // offered; a run with no lock file is no live run.
        auto left = std::make_shared<Leftover>();
        left->lock = temp || isLock ? openLocked(lockOf(copyPath), O_RDWR) : takeLock(lockOf(copyPath));
        if (!left->lock.isOpen() && (errno != ENOENT || !temp))
            continue; // a live run's
        // What cannot be removed here now is tried again at the next start.
        if (temp) { // a copy that its run never finished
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
            *told << statefolder::setAsideDamaged(path, tr("A recovery copy of unsaved notes"),
                                                  why.isEmpty() ? tr("it is damaged or incomplete.") : why);
            statefolder::remove(lockOf(path));
            continue;
        }
        if (!copy->notesFile.isEmpty()) // a save of it may have been killed with its run
            notesfile::removeKilledSaves(copy->notesFile);
        left->path = path;
        left->copy = std::move(*copy);
        found << left;
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->copy.kept > b->copy.kept; });
    return found;
}

QString discard(Leftover& leftover)
{
    const QString left = statefolder::remove(leftover.path);
    if (left.isEmpty())
        statefolder::remove(lockOf(leftover.path));
    leftover.lock.reset();
    return left;
}

Store::Store()
{
    m_path = statefolder::uniqueName(QStringLiteral("unsaved"), copySuffix);
}

Store::~Store()
{
    abandon();
    if (m_lock.isOpen() && !exists())
        statefolder::remove(lockOf(m_path)); // a lock file left is swept at a start
}

QString Store::prepare()
{
    if (m_lock.isOpen())
        return {};
    const QString unusable = statefolder::ensure();
    if (!unusable.isEmpty())
        return unusable;
    m_lock = takeLock(lockOf(m_path));
    if (!m_lock.isOpen())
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
    notesfile::reachedSaveStep(notesfile::SaveStep::CopyBegun);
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
        notesfile::reachedSaveStep(notesfile::SaveStep::CopyBeforeRename);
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

bool Store::write(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept)
{
    return begin(notesFile, kept) && append(bytes) && finish();
}

bool Store::exists() const
{
    return QFileInfo::exists(m_path);
}

QString Store::remove()
{
    abandon();
    return statefolder::remove(m_path);
}

QString Store::adopt(Leftover&& leftover)
{
    const QString left = remove();
    if (m_lock.isOpen()) {
        m_lock.reset();
        statefolder::remove(lockOf(m_path)); // a lock file left is swept at a start
    }
    m_path = leftover.path;
    m_lock = std::move(leftover.lock);
    return left;
}

} // namespace recovery
