// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu shortcuts act whatever box has the focus: text widgets
// would otherwise claim Ctrl+C, Ctrl+V, Ctrl+Z … for themselves. The keys a box
// leaves alone are read from the menus of its window, so they cannot drift apart.
#pragma once

class QEvent;
class QWidget;

namespace shortcuts {
// True for a ShortcutOverride whose key is the shortcut of a menu item of the
// box's window. A window without menus leaves every key to its boxes.
bool isMenuShortcut(const QEvent* e, const QWidget* box);
// Makes a widget leave those keys to the menus. An editable combo box passes its
// keys straight to its edit field: the filter belongs on the combo box itself.
void yieldToMenus(QWidget* widget);
} // namespace shortcuts
