// SPDX-License-Identifier: GPL-3.0-or-later
// A left click at a point of a window's control, delivered to whatever child
// control lies there, as a real click would be.
#pragma once

#include <QTest>
#include <QWidget>

inline void clickAt(QWidget* w, QPoint p)
{
    QWidget* at = w->childAt(p);
    QTest::mouseClick(at ? at : w, Qt::LeftButton, {}, at ? at->mapFrom(w, p) : p);
}
