// SPDX-License-Identifier: GPL-3.0-or-later
// What the storage layer is made with, handed down by its one owner (NotesStore) to
// every part of it: the system calls it makes, the clock it reads, and the hook at
// whose steps a test ends a save as a kill would.
#pragma once

#include "systemcalls.h"

#include <QDateTime>
#include <functional>

// The steps of a save. A save by rename passes BeforeWrite and BeforeRename; a save
// in place the next five; a recovery copy CopyBegun and CopyBeforeRename; the sweep
// at start Swept after each file it removes.
enum class SaveStep {
    BeforeWrite, BeforeRename, BeforeCopy, AfterCopy, AfterTruncate, MidWrite, AfterWrite, CopyBegun, CopyBeforeRename,
    Swept
};

struct Seams {
    sys::Calls calls = sys::systemOwn();
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    void (*step)(SaveStep) = nullptr;

    // Where the storage code passes a step.
    void reached(SaveStep s) const
    {
        if (step)
            step(s);
    }
};
