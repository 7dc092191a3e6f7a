// What the storage layer does once, as a run starts.
#pragma once

#include <QStringList>

namespace startup {

// Before the first write: a write past the file-size limit (ulimit -f) then fails
// with EFBIG, told as a full disk is, instead of ending the run through SIGXFSZ.
void prepareWrites();

// What runs that were killed left, looked for once: saves cut short are mended
// (see oldtext.h), and their sentences returned to be told. The recovery copies
// of ended runs, their lock files and temporaries are recovery::leftovers'.
QStringList recoverInterruptedSaves();

} // namespace startup
