// The program's own folder for what must outlive a run: the old text of a notes
// file while it is rewritten in place, and the recovery copies of unsaved notes.
// It is $XDG_STATE_HOME/quillmere, or ~/.local/state/quillmere, readable by its
// owner alone. It is used only while no one else can put or change a file there:
// a folder of this user's that no one else may write, inside folders that only
// this user or root may change (a sticky folder such as /tmp allowed).
#pragma once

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

// Opens a file in the folder for reading, never through a symbolic link, and only
// when it is a regular file of this user's; -1 otherwise.
int openOwn(const QString& path, int flags = 0);

// Flushes a folder's entries to disk, so that a file renamed or removed there stays
// so after a power cut. False when it cannot be done.
bool sync(const QString& folder);

// Removes a file and flushes its folder, so that the removal outlasts a power cut.
void remove(const QString& path);

} // namespace statefolder
