// SPDX-License-Identifier: GPL-3.0-or-later
// Shift+F10 opens the context menu of the control that has the focus, as the Menu key
// does: the desktop's other key for it, and the one a keyboard without a Menu key has.
#pragma once

class QWidget;

namespace contextmenukey {
// Gives the window the key (a shortcut named "contextMenuKey").
void install(QWidget* window);
} // namespace contextmenukey
