// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusring.h"

#include "contrast.h"
#include "style.h"

#include <QApplication>
#include <QPainter>

FocusRing::FocusRing(QWidget* window)
    : QFocusFrame(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("focusRing"));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focus)
{
    if (!focus || focus->isWindow() || focus->window() != m_window) {
        setWidget(nullptr);
        return;
    }
    // A control that hands its focus to a part of its own (a combo box to its edit
    // field) is ringed as a whole.
    QWidget* control = focus;
    while (control->parentWidget() && !control->parentWidget()->isWindow()
           && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    setWidget(control);
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* e)
{
    const bool handled = QFocusFrame::eventFilter(watched, e);
    // QFocusFrame puts itself under its control; over the neighbours, no part of the
    // ring is hidden where a neighbour comes close.
    if (watched == widget() && (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange))
        raise();
    return handled;
}

QColor FocusRing::colourAround(const QWidget* control)
{
    const QWidget* under = control->parentWidget() ? control->parentWidget() : control;
    return contrast::firstLegible(under->palette().color(under->backgroundRole()), {colors::navy, colors::white});
}

void FocusRing::paintEvent(QPaintEvent*)
{
    // The widget's mask leaves only the ring round the control.
    if (!widget())
        return;
    QPainter p(this);
    p.fillRect(rect(), colourAround(widget()));
}
