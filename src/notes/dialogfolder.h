// SPDX-License-Identifier: GPL-3.0-or-later
// Where the first notes file dialog of a run opens.
#pragma once

#include <QString>

// The current folder when the user can write there; else the user's documents
// folder, or the home folder when there is none. A program started from its data
// folder or a system folder would otherwise propose a place where saving fails.
QString firstDialogFolder();
