// SPDX-License-Identifier: GPL-3.0-or-later
// A window's push button as the design has it: Enter and Space press it while it has
// the focus, in a main window as in a dialog. It is not auto-default, so Enter in a
// text box presses no button unless the window names a default one.
#pragma once

#include <QPushButton>

class EnterButton final : public QPushButton {
    Q_OBJECT
public:
    explicit EnterButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
