// One arrow of a record bar: a button that a screen reader can find and press, drawn
// as a raised bevel with a black triangle (and a bar for the first and last record).
// It takes no Tab stop: the keyboard reaches the same move through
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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Arrow m_arrow;
};
