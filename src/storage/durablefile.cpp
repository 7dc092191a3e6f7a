// SPDX-License-Identifier: GPL-3.0-or-later
#include "durablefile.h"

#include "statefolder.h"
#include "systemcalls.h"
#include "systemerror.h"
#include "writeall.h"

#include <QCoreApplication>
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
// The random part of a temporary name: this many letters and digits.
constexpr int randomLength = 6;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < randomLength; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}

QString marker(const QString& purpose)
{
    return QStringLiteral(".quillmere-%1-").arg(purpose);
}
} // namespace

DurableFile::DurableFile(const QString& finalPath, const QString& purpose)
    : m_finalPath(finalPath)
    , m_purpose(purpose)
{
}

DurableFile::~DurableFile()
{
    // A temporary file that cannot be removed now stays a leftover, which its name
    // and its free lock give away to the next sweep (removeLeftovers).
    if (!m_committed && !m_tempPath.isEmpty())
        sys::unlink(QFile::encodeName(m_tempPath).constData());
}

QString DurableFile::tempPattern(const QString& finalPath, const QString& purpose)
{
    return QFileInfo(finalPath).fileName() + marker(purpose);
}

QString DurableFile::finalNameOf(const QString& tempName, const QString& purpose)
{
    const qsizetype at = tempName.size() - randomLength - marker(purpose).size();
    if (at <= 0 || QStringView(tempName).mid(at, marker(purpose).size()) != marker(purpose))
        return {};
    return tempName.left(at);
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
        const QByteArray name = QFile::encodeName(candidate);
        m_fd = Descriptor(sys::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode_t(mode)));
        if (!m_fd.isOpen() && errno == EEXIST)
            continue;
        if (!m_fd.isOpen())
            return fail();
        // Held until this object goes: a file left unlocked could be taken for a
        // leftover and removed by another run while it is written.
        if (sys::flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
            fail();
            m_fd.reset();
            sys::unlink(name.constData());
            return false;
        }
        m_tempPath = candidate;
        return true;
    }
    return fail();
}

bool DurableFile::write(const char* data, qint64 size)
{
    return writeAll(m_fd.get(), data, size) || fail();
}

bool DurableFile::commit()
{
    if (sys::fsync(m_fd.get()) != 0)
        return fail();
    if (sys::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
        return fail();
    m_committed = true;
    if (!statefolder::sync(QFileInfo(m_finalPath).path())) {
        fail();
        m_error = QCoreApplication::translate("durablefile",
                                              "It is written, but its folder could not be flushed to disk, so a "
                                              "power cut could still undo it: %1")
                      .arg(m_error);
        return false;
    }
    return true;
}

void DurableFile::removeLeftovers(const QString& finalPath, const QString& purpose)
{
    const QFileInfo final(finalPath);
    const QDir folder = final.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (finalNameOf(name, purpose) != final.fileName())
            continue;
        const QString path = folder.filePath(name);
        // The lock is free only when no live writer holds the file.
        const Descriptor fd = openLocked(path, O_RDONLY | O_NONBLOCK);
        struct stat st;
        // One that cannot be removed now is tried again at the next sweep.
        if (fd.isOpen() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            sys::unlink(QFile::encodeName(path).constData());
    }
}
