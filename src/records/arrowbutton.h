// SPDX-License-Identifier: GPL-3.0-or-later
// One arrow of a record bar: a button that a screen reader can find and press, drawn
// as a raised bevel with a triangle (and a bar for the first and last record) in the
// bar's text colour. It takes no Tab stop: the keyboard reaches the same move through
// the arrow's key, from anywhere in the window, which its tooltip names.
#pragma once

#include <QAbstractButton>

class ArrowButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum Arrow { First, Previous, Next, Last };
    ArrowButton(Arrow arrow, QWidget* parent);

    Arrow arrow() const { return m_arrow; }
    // Alt+Home, Alt+Left, Alt+Right, Alt+End: no box of the program uses them.
    static QKeySequence key(Arrow arrow);
    // The colour the arrows are drawn in on a bar with this palette.
    static QColor arrowColour(const QPalette& bar);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Arrow m_arrow;
};
