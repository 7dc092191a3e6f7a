// SPDX-License-Identifier: GPL-3.0-or-later
// What the storage layer sets up once, as a run starts. (What killed runs left is
// looked for once too, at start: oldtext::recover and recovery::leftovers.)
#pragma once

namespace startup {

// Before the first write: a write past the file-size limit (ulimit -f) then fails
// with EFBIG, told as a full disk is, instead of ending the run through SIGXFSZ.
void prepareWrites();

} // namespace startup
