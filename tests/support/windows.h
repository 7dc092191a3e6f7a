// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows for the tests: one owner for the whole test program, as the
// program has one; resetWindows() leaves it with none, so each test starts afresh.
#pragma once

#include "app/programwindows.h"

ProgramWindows& windows();
// The store that the main window is made with from now on (a data folder's); with
// none, one on a temporary state folder of the test program's own.
void useNotesStore(NotesStore* store);

// Destroys every window and lets Qt delete them.
void resetWindows();
