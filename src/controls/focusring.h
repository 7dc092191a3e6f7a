// SPDX-License-Identifier: GPL-3.0-or-later
// The focus ring of a window: a ring two pixels wide round the control that has the
// keyboard focus, drawn just outside it and over its neighbours, in the design's navy
// where that stands out 3:1 from what the control lies on, else in white (on the
// introduction's dark red). A QFocusFrame, which assistive technology leaves out of
// the window's controls; it is hidden while the focus is in another window.
#pragma once

#include <QFocusFrame>

class FocusRing final : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* window);

    // The ring's colour round a control.
    static QColor colourAround(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void follow(QWidget* focus);

    QWidget* m_window;
};
