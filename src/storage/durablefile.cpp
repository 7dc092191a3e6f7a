#include "durablefile.h"

#include "statefolder.h"
#include "systemerror.h"
#include "writeall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int nameTries = 100;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}
} // namespace

DurableFile::DurableFile(const QString& finalPath, const QString& purpose)
    : m_finalPath(finalPath)
    , m_purpose(purpose)
{
}

DurableFile::~DurableFile()
{
    if (!m_committed && !m_tempPath.isEmpty())
        ::unlink(QFile::encodeName(m_tempPath).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

QString DurableFile::tempPattern(const QString& finalPath, const QString& purpose)
{
    return QFileInfo(finalPath).fileName() + QStringLiteral(".quillmere-%1-").arg(purpose);
}

bool DurableFile::fail()
{
    m_errno = errno;
    m_error = systemError(m_errno);
    return false;
}

bool DurableFile::open(unsigned mode)
{
    const QString stem = QFileInfo(m_finalPath).path() + u'/' + tempPattern(m_finalPath, m_purpose);
    for (int i = 0; i < nameTries; ++i) {
        const QString candidate = stem + randomSuffix();
        m_fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                      mode_t(mode));
        if (m_fd >= 0) {
            m_tempPath = candidate;
            // Held until this object goes, so that no later run takes it for a leftover.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool DurableFile::write(const char* data, qint64 size)
{
    return writeAll(m_fd, data, size) || fail();
}

bool DurableFile::commit()
{
    if (::fsync(m_fd) != 0)
        return fail();
    if (::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
        return fail();
    m_committed = true;
    statefolder::sync(QFileInfo(m_finalPath).path());
    return true;
}

void DurableFile::removeLeftovers(const QString& finalPath, const QString& purpose)
{
    const QFileInfo final(finalPath);
    const QDir folder = final.dir();
    const QString pattern = tempPattern(finalPath, purpose);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(pattern) || name.size() != pattern.size() + 6)
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // The lock is free only when no live writer holds the file.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}
