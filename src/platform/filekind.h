// SPDX-License-Identifier: GPL-3.0-or-later
// What a path names, for the commands that must read or write only regular files:
// a named pipe or a device would block a read, and a save must never replace one.
#pragma once

#include <QString>

namespace filekind {

enum class Kind { Missing, File, Folder, Pipe, Device, Socket, Other };

// Follows symbolic links; never opens the path, so a named pipe cannot block it.
// When the path names nothing that can be reached, *error (if given) says why: no
// such file, a name too long, a folder that cannot be searched.
Kind of(const QString& path, int* error = nullptr);
// The kind in words for a message: "a folder", "a named pipe", …; empty for File and Missing.
QString describe(Kind kind);
// The same for the st_mode of a stat.
Kind fromMode(unsigned mode);

} // namespace filekind
