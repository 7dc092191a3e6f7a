// SPDX-License-Identifier: GPL-3.0-or-later
#include "enterbutton.h"

#include <QKeyEvent>

EnterButton::EnterButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
}

void EnterButton::keyPressEvent(QKeyEvent* e)
{
    // QPushButton takes Enter only as a default button; a plain one hands it to its
    // window, and only a dialog would press anything then.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && mods == Qt::NoModifier && !isDefault()) {
        click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}
