// SPDX-License-Identifier: GPL-3.0-or-later
// Which display the program shows its windows on, settled before the GUI application
// is made: Qt would otherwise abort with a core dump when it reaches none.
#pragma once

#include <QString>

namespace displaycheck {

// Settles Qt's platform, unless the user chose one through QT_QPA_PLATFORM: X (xcb)
// wherever DISPLAY reaches an X server, in a Wayland session too (XWayland), since a
// Wayland client cannot place its windows where they belong; Wayland alone otherwise.
// Returns why no window can be shown (one line), or an empty string.
QString settlePlatform();

} // namespace displaycheck
