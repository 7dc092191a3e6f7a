// SPDX-License-Identifier: GPL-3.0-or-later
#include "foldertrust.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace foldertrust {

namespace {
std::vector<QByteArray> membersOf(gid_t gid)
{
    std::vector<QByteArray> members;
    // An unknown group has no listed members; gr_mem ends at a null pointer.
    if (const group* g = ::getgrgid(gid)) {
        for (char** member = g->gr_mem; *member; ++member)
            members.emplace_back(*member);
    }
    return members;
}

std::vector<uid_t> primaryUsersOf(gid_t gid)
{
    std::vector<uid_t> users;
    ::setpwent();
    while (const passwd* p = ::getpwent()) {
        if (p->pw_gid == gid)
            users.push_back(p->pw_uid);
    }
    ::endpwent();
    return users;
}

QByteArray accessAclOf(const QByteArray& path)
{
    // A fixed 1024-byte buffer is tried once, with no size query first.
    QByteArray value(1024, '\0');
    const ssize_t n = ::lgetxattr(path.constData(), "system.posix_acl_access", value.data(), size_t(value.size()));
    // ERANGE means the ACL is longer than the buffer; the single 0xff byte fails the length check
    // in aclOpenToOthers and so counts as open. Any other error, such as no ACL, gives an empty
    // value, which counts as closed.
    if (n < 0)
        return errno == ERANGE ? QByteArray(1, '\xff') : QByteArray(); // too long to read is too long to trust
    value.truncate(n);
    return value;
}

// The entries of a POSIX ACL as Linux stores it: a version, then (tag, permissions, id).
enum AclTag : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
constexpr quint16 aclWrite = 0x02;
// 2 + 2 + 4 bytes with no padding, so sizeof matches the 8-byte stride that memcpy relies on.
struct AclEntry {
    quint16 tag;
    quint16 permissions;
    quint32 id;
};
} // namespace

const Accounts& systemAccounts()
{
    // Built on the first call and kept for the program's life, since Judge holds it by reference.
    static const Accounts accounts{
        [](uid_t uid) { const passwd* p = ::getpwuid(uid); return p ? QByteArray(p->pw_name) : QByteArray(); },
        [](gid_t gid) { const group* g = ::getgrgid(gid); return g ? QByteArray(g->gr_name) : QByteArray(); },
        membersOf,
        primaryUsersOf,
        accessAclOf,
    };
    return accounts;
}

// A group of this user's own: named as the user, and no one else in it, by the
// group's member list or as their primary group (systems that give each user a group
// of their own make it so; umask 002 then makes folders that the group may write).
bool Judge::ownGroup(gid_t gid) const
{
    // A user with no name in the database never has a group of their own.
    const QByteArray user = m_accounts.userName(m_user);
    if (user.isEmpty() || m_accounts.groupName(gid) != user)
        return false;
    for (const QByteArray& member : m_accounts.listedMembers(gid)) {
        if (member != user)
            return false;
    }
    for (const uid_t other : m_accounts.primaryUsers(gid)) {
        if (other != m_user)
            return false;
    }
    return true;
}

// Whether the access ACL lets a user other than this one, or a group not of this
// user's own, write. An ACL that cannot be read whole counts as open.
bool Judge::aclOpenToOthers(const QByteArray& path) const
{
    const QByteArray acl = m_accounts.accessAcl(path);
    if (acl.isEmpty())
        return false;
    // A 4-byte version, then 8-byte entries: 28 bytes is three entries, while 30 is malformed and
    // counts as open.
    if (acl.size() < 4 || (acl.size() - 4) % 8 != 0)
        return true;
    std::vector<AclEntry> entries(size_t(acl.size() - 4) / 8);
    std::memcpy(entries.data(), acl.constData() + 4, entries.size() * sizeof(AclEntry));
    // The mask limits named users and groups; with no Mask entry, their own bits stand.
    bool maskAllowsWrite = true;
    for (const AclEntry& e : entries) {
        if (e.tag == Mask)
            maskAllowsWrite = (e.permissions & aclWrite) != 0;
    }
    for (const AclEntry& e : entries) {
        if (!(e.permissions & aclWrite) || !maskAllowsWrite)
            continue;
        // Owner, owning-group and other entries are skipped here, since closedToOthers reads them
        // from the mode bits.
        if ((e.tag == User && e.id != m_user) || (e.tag == Group && !ownGroup(gid_t(e.id))))
            return true;
    }
    return false;
}

bool Judge::closedToOthers(const QByteArray& path, const struct stat& st) const
{
    // Mode 0775 with the user's own group passes when the ACL grants no other writer; 0757 fails
    // on the other-write bit.
    return (st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || ownGroup(st.st_gid))
        && !aclOpenToOthers(path);
}

bool Judge::guarded(const QByteArray& path, const struct stat& st) const
{
    // A folder owned by anyone but this user or root is unguarded, whatever its mode.
    if (st.st_uid != m_user && st.st_uid != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    // A sticky folder such as /tmp at 01777, owned by root, counts as guarded though all may write
    // it.
    return closedToOthers(path, st) || (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX));
}

QString Judge::firstUnguardedAsNamed(QString path) const
{
    for (;;) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st;
        // A path that lstat cannot find is skipped, and its parent is tried.
        if (::lstat(name.constData(), &st) == 0 && !guarded(name, st))
            return path;
        const QString up = QFileInfo(path).path();
        // The root is its own parent, which ends the climb.
        if (up == path)
            return {};
        path = up;
    }
}

QString Judge::firstUnguarded(const QString& path) const
{
    // The chain as named comes first; realpath then gives the chain behind any links, and fails
    // (so nothing is reported) when the path does not exist.
    if (const QString named = firstUnguardedAsNamed(path); !named.isEmpty())
        return named;
    char real[PATH_MAX];
    if (::realpath(QFile::encodeName(path).constData(), real))
        return firstUnguardedAsNamed(QFile::decodeName(real));
    return {};
}

QString othersMayChange(const QString& folder)
{
    return QCoreApplication::translate("statefolder", "Other users may change what %1 holds.").arg(folder);
}

QString unguardedAncestor(const QString& folder)
{
    // The climb starts at the parent; distrustOf looks at the folder itself.
    return Judge(::geteuid()).firstUnguarded(QFileInfo(folder).path());
}

QString distrustOf(const QString& folder, const struct stat& st)
{
    // Only the effective user's own folder is accepted here, not one owned by root.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QCoreApplication::translate("statefolder", "%1 is not a folder of this user's.").arg(folder);
    if (!Judge(::geteuid()).closedToOthers(QFile::encodeName(folder), st))
        return othersMayChange(folder);
    if (const QString ancestor = unguardedAncestor(folder); !ancestor.isEmpty())
        return othersMayChange(ancestor);
    return {};
}

QString Judge::linkRefusal(const QString& path) const
{
    QString link = path;
    for (int hop = 0; hop < 40; ++hop) { // the kernel's own limit of links followed
        const QByteArray name = QFile::encodeName(link);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {};
        const QString folder = QFileInfo(link).path();
        const QByteArray folderName = QFile::encodeName(folder);
        struct stat fst;
        // A folder that stat cannot read is not treated as open.
        const bool openFolder = ::stat(folderName.constData(), &fst) == 0 && !(fst.st_mode & S_ISVTX)
            && !closedToOthers(folderName, fst);
        if (openFolder && st.st_uid != m_user && st.st_uid != fst.st_uid)
            return QCoreApplication::translate("foldertrust",
                                               "%1 is a symbolic link of another user's, in a folder that others may change: "
                                               "it is not followed.")
                .arg(link);
        const QString target = QFileInfo(link).symLinkTarget();
        // An empty target ends the walk with no refusal.
        if (target.isEmpty())
            return {};
        link = target;
    }
    return {};
}

} // namespace foldertrust
