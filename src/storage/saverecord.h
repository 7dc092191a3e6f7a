// SPDX-License-Identifier: GPL-3.0-or-later
// A note in the state folder, for the life of a save, of the file whose temporary
// file the save makes beside it: a save killed before its rename leaves that
// temporary file in a folder the program may never look at again, and the next
// start's sweep finds it through the note. The note is made whole and locked before
// its name appears, like a run's lock, so a live save's is never taken for a dead one's.
#pragma once

#include "descriptor.h"

#include <QString>

class StateFolder;

class SaveRecord final {
public:
    // Notes target (an absolute path); nothing is noted where the folder cannot be used.
    SaveRecord(StateFolder& folder, const QString& target);
    ~SaveRecord(); // the save is over: the note goes
    SaveRecord(const SaveRecord&) = delete;
    SaveRecord& operator=(const SaveRecord&) = delete;

    // The notes of saves that no live run holds: the temporary files beside the files
    // they name go, then the notes.
    static void sweep(StateFolder& folder);

private:
    StateFolder& m_folder;
    QString m_name;
    Descriptor m_lock;
};
