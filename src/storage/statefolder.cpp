// SPDX-License-Identifier: GPL-3.0-or-later
#include "statefolder.h"

#include "durablefile.h"
#include "foldertrust.h"
#include "seams.h"
#include "systemerror.h"
#include "translated.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr char context[] = "statefolder";
constexpr auto tr = translated<context>;

QByteArray encoded(const QString& name) { return QFile::encodeName(name); }

// What stands at path in words, when it is not a folder; empty when it is one or
// when nothing is there.
QString notAFolder(const QString& path)
{
    struct stat st;
    if (::lstat(encoded(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return {};
    const QString what = S_ISREG(st.st_mode) ? tr("a file") : S_ISLNK(st.st_mode) ? tr("a symbolic link")
                                                                                 : tr("no folder");
    return tr("%1 is %2, not a folder.").arg(path, what);
}

// The sentence for a folder on the way that cannot be made or opened: the first one
// that is no folder at all, or the system's reason.
QString cannotUse(const QString& path, int error)
{
    for (QString at = path;; at = QFileInfo(at).path()) {
        if (const QString why = notAFolder(at); !why.isEmpty())
            return why;
        if (QFileInfo(at).path() == at)
            break;
    }
    return tr("%1 cannot be used: %2").arg(path, systemError(error));
}
} // namespace

StateFolder::StateFolder(const QString& path, const Seams& seams)
    : m_path(QDir::cleanPath(path))
    , m_seams(seams)
{
}

QString StateFolder::defaultPath()
{
    // A relative XDG_STATE_HOME is invalid and is ignored, as the base directory rules say.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/quillmere"));
}

bool StateFolder::found()
{
    struct stat st;
    if (!m_settled && ::lstat(encoded(m_path).constData(), &st) != 0 && errno == ENOENT)
        return false;
    return settle(false).isEmpty();
}

QString StateFolder::ensure()
{
    return settle(true);
}

QString StateFolder::settle(bool make)
{
    if (m_settled)
        return m_unusable;
    m_settled = true;
    const sys::Calls& calls = m_seams.calls;
    // Nothing is made inside folders that others could change.
    if (const QString ancestor = foldertrust::unguardedAncestor(m_path); !ancestor.isEmpty())
        return m_unusable = foldertrust::othersMayChange(ancestor);
    if (make) {
        // The folders on the way first, from the top; where one fails, the last says why.
        QStringList missing;
        for (QString at = QFileInfo(m_path).path(); !QFileInfo::exists(at) && QFileInfo(at).path() != at;
             at = QFileInfo(at).path())
            missing.prepend(at);
        for (const QString& at : std::as_const(missing))
            calls.mkdir(encoded(at).constData(), 0700);
        if (calls.mkdir(encoded(m_path).constData(), 0700) != 0 && errno != EEXIST)
            return m_unusable = cannotUse(m_path, errno);
    }
    m_fd = Descriptor(calls.open(encoded(m_path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (!m_fd.isOpen())
        return m_unusable = cannotUse(m_path, errno);
    struct stat st;
    if (::fstat(m_fd.get(), &st) != 0)
        m_unusable = cannotUse(m_path, errno);
    else if (const QString why = foldertrust::distrustOf(m_path, st); !why.isEmpty())
        m_unusable = why;
    else if ((st.st_mode & 07777) != 0700 && calls.fchmod(m_fd.get(), 0700) != 0)
        m_unusable = cannotUse(m_path, errno);
    else if (::faccessat(m_fd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        m_unusable = tr("%1 cannot be written: %2").arg(m_path, systemError(errno));
    if (!m_unusable.isEmpty())
        m_fd.reset();
    return m_unusable;
}

QStringList StateFolder::names(const QString& prefix) const
{
    if (!m_fd.isOpen())
        return {};
    QStringList names = namesIn(m_seams.calls, m_fd.get());
    names.removeIf([&](const QString& name) { return !name.startsWith(prefix); });
    return names;
}

bool isOwnFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600
        && st.st_nlink == 1;
}

Descriptor StateFolder::openOwn(const QString& name) const
{
    Descriptor fd(m_seams.calls.openat(m_fd.get(), encoded(name).constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (fd.isOpen() && !isOwnFile(fd.get())) {
        fd.reset();
        errno = EPERM;
    }
    return fd;
}

Descriptor StateFolder::openLocked(const QString& name, int flags, unsigned mode) const
{
    return ::openLocked(m_seams.calls, m_fd.get(), name, flags, mode);
}

Descriptor StateFolder::makeLock(const QString& name, bool existing) const
{
    if (existing) {
        Descriptor lock = openLocked(name, O_RDWR | O_NONBLOCK);
        if (lock.isOpen() || errno != ENOENT)
            return lock;
    }
    return makeRecord(name, QByteArray());
}

Descriptor StateFolder::makeRecord(const QString& name, const QByteArray& content) const
{
    DurableFile made(m_seams.calls, m_fd.get(), m_path, name, QStringLiteral("lock"));
    if (!made.open(0600) || !made.write(content.constData(), content.size()) || !made.commit(false, false))
        return {};
    return made.release();
}

void StateFolder::sweepAway(const QString& name) const
{
    if (m_fd.isOpen() && m_seams.calls.unlinkat(m_fd.get(), encoded(name).constData(), 0) == 0) {
        m_swept = true;
        m_seams.reached(SaveStep::Swept);
    }
}

void StateFolder::flushSwept() const
{
    if (std::exchange(m_swept, false))
        sync();
}

void StateFolder::sweepTemporaries() const
{
    for (const QString& name : names(QString())) {
        if (DurableFile::finalNameOf(name).isEmpty())
            continue;
        // The lock is free only when no live writer holds the file.
        const Descriptor fd = openLocked(name, O_RDONLY | O_NONBLOCK);
        if (fd.isOpen() && isOwnFile(fd.get()))
            sweepAway(name);
    }
}

bool StateFolder::sync() const
{
    return syncFolder(m_seams.calls, m_fd.get());
}

QString StateFolder::remove(const QString& name, bool flush) const
{
    if (!m_fd.isOpen())
        return {};
    if (m_seams.calls.unlinkat(m_fd.get(), encoded(name).constData(), 0) != 0)
        return errno == ENOENT ? QString() : tr("%1 could not be removed: %2").arg(filePath(name), systemError(errno));
    m_swept = m_swept || !flush;
    // Whether this flush holds matters little: a removal that a power cut undoes
    // brings back a file that the next start deals with again.
    if (flush)
        sync();
    return {};
}

QString StateFolder::uniqueName(const QString& stem, const QString& suffix) const
{
    return QStringLiteral("%1-%2-%3-%4%5")
        .arg(stem)
        .arg(::getpid())
        .arg(m_seams.clock().toMSecsSinceEpoch())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .arg(suffix);
}

QString StateFolder::setAsideDamaged(const QString& name, const QString& what, const QString& why) const
{
    const QString aside = QStringLiteral("damaged-") + name;
    // Where the rename fails the file stays where it was, and is told of there.
    const bool moved = m_seams.calls.renameat(m_fd.get(), encoded(name).constData(), m_fd.get(),
                                              encoded(aside).constData())
        == 0;
    return tr("%1 could not be read%2 It is kept in %3.")
        .arg(what, why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why, filePath(moved ? aside : name));
}
