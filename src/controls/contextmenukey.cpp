// SPDX-License-Identifier: GPL-3.0-or-later
#include "contextmenukey.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QShortcut>

namespace {
void openMenuOfFocus(QWidget* window)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window)
        return;
    // An editable combo box keeps the focus while its edit field holds the menu.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    // At the caret, where the Menu key opens it too; else in the middle.
    QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!target->rect().contains(at))
        at = target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &menu);
}
} // namespace

void contextmenukey::install(QWidget* window)
{
    auto* key = new QShortcut(Qt::SHIFT | Qt::Key_F10, window, window, [window] { openMenuOfFocus(window); },
                              Qt::WindowShortcut);
    key->setObjectName(QStringLiteral("contextMenuKey"));
}
