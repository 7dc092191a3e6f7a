// SPDX-License-Identifier: GPL-3.0-or-later
#include "shortcuts.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
// Searches the menu tree depth first: an action matches when any of its own shortcuts equals the
// key, or when its submenu holds a match at any depth.
bool inMenu(const QList<QAction*>& actions, const QKeySequence& key)
{
    for (const QAction* a : actions) {
        if (a->shortcuts().contains(key) || (a->menu() && inMenu(a->menu()->actions(), key)))
            return true;
    }
    return false;
}

class YieldFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Returning true keeps the widget from seeing the ShortcutOverride at all, and ignoring it
        // leaves the key to the shortcut system, so the menu action fires.
        if (shortcuts::isMenuShortcut(e, static_cast<QWidget*>(watched))) {
            e->ignore(); // not overridden: the shortcut runs
            return true;
        }
        return false;
    }
};
} // namespace

bool shortcuts::isMenuShortcut(const QEvent* e, const QWidget* box)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    // Only a menu bar that is a direct child of the box's window is read.
    const auto* bar = box->window()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    // The key and its modifiers form a one-key sequence, so a menu shortcut of several keys never
    // matches.
    return inMenu(bar->actions(), QKeySequence(k->keyCombination()));
}

void shortcuts::yieldToMenus(QWidget* widget)
{
    // The filter is a child of the widget and is deleted with it.
    widget->installEventFilter(new YieldFilter(widget));
}
