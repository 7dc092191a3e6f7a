// SPDX-License-Identifier: GPL-3.0-or-later
#include "foldertrust.h"
#include "translated.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foldertrust {

namespace {
constexpr char context[] = "statefolder";
constexpr auto tr = translated<context>;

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
} // namespace

QString othersMayChange(const QString& folder)
{
    return tr("Other users may change what %1 holds.").arg(folder);
}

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

} // namespace foldertrust
