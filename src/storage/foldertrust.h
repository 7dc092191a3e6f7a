// SPDX-License-Identifier: GPL-3.0-or-later
// Whether no one but this user could put or change a file in a folder: a folder of
// this user's that no one else may write (a group of the user's own, with no other
// member, may), inside folders that only this user or root may change (a sticky
// folder such as /tmp allowed). As ssh treats ~/.ssh.
#pragma once

#include <QString>

struct stat;

namespace foldertrust {

// Why the folder, as lstat (or fstat on it, opened) found it, may not be used, or an
// empty string.
QString distrustOf(const QString& folder, const struct stat& st);
// The first folder holding folder, up to the root, that others could change (as
// named, then as it really is once symbolic links are followed), or an empty string.
QString unguardedAncestor(const QString& folder);
// The sentence for such a folder.
QString othersMayChange(const QString& folder);

} // namespace foldertrust
