// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own folder for what must outlive a run: the old text of a notes
// file while it is rewritten in place, and the recovery copies of unsaved notes.
// It is $XDG_STATE_HOME/quillmere, or ~/.local/state/quillmere, readable by its
// owner alone. It is used only while no one else can put or change a file there:
// a folder of this user's that no one else may write (a group of the user's own,
// with no other member, may), inside folders that only this user or root may
// change (a sticky folder such as /tmp allowed).
#pragma once

#include "descriptor.h"

#include <QString>

namespace statefolder {

// Where the folder is; it may not exist yet.
QString path();

// Makes the folder (mode 0700) where it is missing and closes it to others' reading
// where it is not; returns the reason it cannot be used, or an empty string.
QString ensure();

// Why the folder, as it is, may not be used, or an empty string.
QString distrust();

// Whether the folder exists and may be used: only then is anything in it acted on.
bool trusted();

// Whether an open file is a regular file of this user's, readable by the user alone and
// with no other name (no one linked it in from elsewhere): only such files of the
// folder are acted on.
bool isOwnFile(int fd);
// Opens a file of the folder for reading, never through a symbolic link, and only
// when isOwnFile holds; nothing open otherwise.
Descriptor openOwn(const QString& path);

// Flushes a folder's entries to disk, so that a file renamed or removed there stays
// so after a power cut. False when it cannot be done.
bool sync(const QString& folder);

// Removes a file and flushes its folder, so that the removal outlasts a power cut.
// A sentence naming the file when it is still there, or an empty string.
QString remove(const QString& path);

// A path in the folder that no other run and no other file of this run takes:
// stem, this run's process id, the time and a random number, then suffix.
QString uniqueName(const QString& stem, const QString& suffix = QString());

// Renames a file of the folder that cannot be read aside, its name then beginning
// "damaged-", so that it is told of once and not at every start. The sentence that
// tells it: what could not be read, why (may be empty), and where the file is now.
QString setAsideDamaged(const QString& path, const QString& what, const QString& why);

} // namespace statefolder
