// SPDX-License-Identifier: GPL-3.0-or-later
// A notes store as a test makes one: on a state folder of the test's own, with the
// tests' system calls (see systemcallseam.h), and at will a step at which a save ends.
#pragma once

#include "storage/notesstore.h"
#include "support/systemcallseam.h"

inline NotesStore::Options testStoreOptions(const QString& folder, void (*step)(SaveStep) = nullptr)
{
    NotesStore::Options options{folder};
    options.calls = SystemCallSeam::table();
    options.step = step;
    return options;
}
