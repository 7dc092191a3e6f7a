// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the record sources open their database files from. It is settled
// once at start: a run from the build folder reads the databases there, an
// installed program started anywhere else reads them from its data folder.
#pragma once

#include <QString>

namespace databasefolder {

// The current folder when it holds pad.mdb, else the data folder installed beside
// the executable's folder (../share/quillmere) when that holds it, else the current
// folder, so that the messages about missing files name the folder the user started in.
QString find(const QString& currentFolder, const QString& executableFolder);

// Fixes the folder for the rest of the run; an empty one means the current folder.
void settle(const QString& folder);

// The settled folder, or the current folder while none is settled.
QString path();

} // namespace databasefolder
