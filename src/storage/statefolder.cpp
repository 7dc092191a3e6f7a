// SPDX-License-Identifier: GPL-3.0-or-later
#include "statefolder.h"

#include "descriptor.h"
#include "foldertrust.h"
#include "systemcalls.h"
#include "systemerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statefolder {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("statefolder", text); }

QString othersMayChange(const QString& folder)
{
    return tr("Other users may change what %1 holds.").arg(folder);
}

// Why no folder on the way to the state folder may hold it, or an empty string.
QString unguardedAncestor(const QString& folder)
{
    const QString ancestor = foldertrust::Judge(::geteuid()).firstUnguarded(QFileInfo(folder).path());
    return ancestor.isEmpty() ? QString() : othersMayChange(ancestor);
}

// Why the folder as lstat found it may not be used, or an empty string.
QString distrustOf(const QString& folder, const struct stat& st)
{
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return tr("%1 is not a folder of this user's.").arg(folder);
    if (!foldertrust::Judge(::geteuid()).closedToOthers(QFile::encodeName(folder), st))
        return othersMayChange(folder);
    return unguardedAncestor(folder);
}
} // namespace

QString path()
{
    // A relative XDG_STATE_HOME is invalid and is ignored, as the base directory rules say.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/quillmere"));
}

QString ensure()
{
    const QString folder = path();
    const QByteArray name = QFile::encodeName(folder);
    // Nothing is made inside folders that others could change.
    if (const QString why = unguardedAncestor(folder); !why.isEmpty())
        return why;
    QDir().mkpath(QFileInfo(folder).path()); // where it fails, the mkdir below says why
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return systemError(errno);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return systemError(errno);
    if (const QString why = distrustOf(folder, st); !why.isEmpty())
        return why;
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return systemError(errno);
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return systemError(errno);
    return {};
}

QString distrust()
{
    const QString folder = path();
    struct stat st;
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return systemError(errno);
    return distrustOf(folder, st);
}

bool trusted()
{
    return distrust().isEmpty();
}

bool isOwnFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600
        && st.st_nlink == 1;
}

Descriptor openOwn(const QString& path)
{
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.isOpen() && !isOwnFile(fd.get())) {
        fd.reset();
        errno = EPERM;
    }
    return fd;
}

bool sync(const QString& folder)
{
    const Descriptor fd(sys::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.isOpen() && sys::fsync(fd.get()) == 0;
}

QString remove(const QString& path)
{
    if (sys::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return QCoreApplication::translate("statefolder", "%1 could not be removed: %2").arg(path, systemError(errno));
    // Whether this flush holds matters little: a removal that a power cut undoes
    // brings back a file that the next start deals with again.
    sync(QFileInfo(path).path());
    return {};
}

QString uniqueName(const QString& stem, const QString& suffix)
{
    return QDir(path()).filePath(QStringLiteral("%1-%2-%3-%4%5")
                                     .arg(stem)
                                     .arg(::getpid())
                                     .arg(QDateTime::currentMSecsSinceEpoch())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                                     .arg(suffix));
}

QString setAsideDamaged(const QString& path, const QString& what, const QString& why)
{
    const QFileInfo file(path);
    const QString aside = file.path() + QStringLiteral("/damaged-") + file.fileName();
    // Where the rename fails the file stays where it was, and is told of there.
    const bool moved = sys::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    return QCoreApplication::translate("statefolder", "%1 could not be read%2 It is kept in %3.")
        .arg(what, why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why, moved ? aside : path);
}

} // namespace statefolder
