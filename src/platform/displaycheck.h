// Whether the program can reach a display, asked before the GUI application is made:
// Qt would otherwise abort with a core dump.
#pragma once

#include <QString>

namespace displaycheck {

// Why no window can be shown (one line), or an empty string.
QString unreachable();

} // namespace displaycheck
