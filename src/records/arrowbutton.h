// One arrow of a record bar: a button that a screen reader can find and press, drawn
// as a raised bevel with a black triangle (and a bar for the first and last record).
// It takes no Tab stop: the bar's arrows are reached by the mouse and by assistive
// technology.
#pragma once

#include <QAbstractButton>

class ArrowButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum Arrow { First, Previous, Next, Last };
    ArrowButton(Arrow arrow, QWidget* parent);

    Arrow arrow() const { return m_arrow; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Arrow m_arrow;
};
