// SPDX-License-Identifier: GPL-3.0-or-later
// Whether another user could change a folder's entries, by any means: its mode bits,
// its access ACL, or a group that some other user belongs to (a user whose primary
// group it is counts, though no member list names them). Sticky folders such as
// /tmp let only an entry's owner rename or remove it, so they may lie on the way.
#pragma once

#include <QString>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace foldertrust {

// Who belongs to a group: its name and members as the group database lists them,
// and every user whose primary group it is. Tests give accounts of their own.
struct Accounts {
    std::function<QByteArray(uid_t)> userName;
    std::function<QByteArray(gid_t)> groupName;
    std::function<std::vector<QByteArray>(gid_t)> listedMembers;
    std::function<std::vector<uid_t>(gid_t)> primaryUsers;
    // The raw system.posix_acl_access attribute of a path, empty where it has none.
    std::function<QByteArray(const QByteArray& path)> accessAcl;
};
// The system's own accounts and attributes.
const Accounts& systemAccounts();

class Judge {
public:
    explicit Judge(uid_t user, const Accounts& accounts = systemAccounts())
        : m_user(user), m_accounts(accounts) {}

    // Whether no one but this user (and root) may write the folder at path.
    bool closedToOthers(const QByteArray& path, const struct stat& st) const;
    // Whether only this user or root can change the entries of a folder on the way:
    // its owner is one of them, and no one else may write it, unless it is sticky.
    // A symbolic link's own mode means nothing; its owner does.
    bool guarded(const QByteArray& path, const struct stat& st) const;
    // The first folder from path up to the root that others could change, looked at
    // as named and as it really is once links are followed; empty when there is none.
    // Missing folders are skipped (they are made by this user, if at all).
    QString firstUnguarded(const QString& path) const;
    // Why Save must not follow the symbolic link at path, or an empty string: a link
    // of another user's in a folder that others may write and that is not sticky
    // (where the kernel's own guard of links, which holds in sticky folders, does not).
    QString linkRefusal(const QString& path) const;

private:
    bool ownGroup(gid_t gid) const;
    bool aclOpenToOthers(const QByteArray& path) const;
    QString firstUnguardedAsNamed(QString path) const;

    uid_t m_user;
    const Accounts& m_accounts;
};

// For this user and the system's accounts: why the folder, as lstat (or fstat on it,
// opened) found it, may not be used, or an empty string.
QString distrustOf(const QString& folder, const struct stat& st);
// The first folder holding folder, up to the root, that others could change, or an
// empty string.
QString unguardedAncestor(const QString& folder);
// The sentence for such a folder.
QString othersMayChange(const QString& folder);

} // namespace foldertrust
