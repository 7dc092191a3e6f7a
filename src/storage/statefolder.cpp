// SPDX-License-Identifier: GPL-3.0-or-later
#include "statefolder.h"

#include "descriptor.h"
#include "systemcalls.h"
#include "systemerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statefolder {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("statefolder", text); }

QString othersMayChange(const QString& folder)
{
    return tr("Other users may change what %1 holds.").arg(folder);
}

// Whether a group is this user's own: named as the user, with no other member (as
// systems that give each user a group of their own make it, where umask 002 then
// makes folders that only the user's own group may write).
bool ownGroup(gid_t gid)
{
    const passwd* user = ::getpwuid(::geteuid());
    const group* g = ::getgrgid(gid);
    if (!user || !g || std::strcmp(user->pw_name, g->gr_name) != 0)
        return false;
    for (char** member = g->gr_mem; *member; ++member) {
        if (std::strcmp(*member, user->pw_name) != 0)
            return false;
    }
    return true;
}

// Whether no one but this user (and root) may write a folder.
bool closedToOthers(const struct stat& st)
{
    return (st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || ownGroup(st.st_gid));
}

// Whether only this user (or root) can change the entries of a folder on the way:
// its owner is one of them, and no one else may write it, unless it is sticky (then
// only an entry's owner may rename or remove that entry). A symbolic link's own
// mode means nothing; its owner does.
bool guarded(const struct stat& st)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    return closedToOthers(st) || (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX));
}

// The first folder from path up to the root that others could change, or an empty
// string; missing folders are skipped (they are made by this user, if at all).
QString firstUnguarded(QString path)
{
    for (;;) {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !guarded(st))
            return path;
        const QString up = QFileInfo(path).path();
        if (up == path)
            return {};
        path = up;
    }
}

// The folders that hold the state folder, as named and as they really are once
// symbolic links are followed.
QString unguardedAncestor(const QString& folder)
{
    const QString parent = QFileInfo(folder).path();
    if (const QString named = firstUnguarded(parent); !named.isEmpty())
        return named;
    char real[PATH_MAX];
    if (::realpath(QFile::encodeName(parent).constData(), real))
        return firstUnguarded(QFile::decodeName(real));
    return {};
}

// Why the folder as lstat found it may not be used, or an empty string.
QString distrustOf(const QString& folder, const struct stat& st)
{
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return tr("%1 is not a folder of this user's.").arg(folder);
    if (!closedToOthers(st))
        return othersMayChange(folder);
    if (const QString ancestor = unguardedAncestor(folder); !ancestor.isEmpty())
        return othersMayChange(ancestor);
    return {};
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
    if (const QString ancestor = unguardedAncestor(folder); !ancestor.isEmpty())
        return othersMayChange(ancestor);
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
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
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
