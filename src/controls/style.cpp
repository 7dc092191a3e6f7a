// SPDX-License-Identifier: GPL-3.0-or-later
#include "style.h"

#include <QPalette>
#include <QWidget>

// Any face other than the two bitmap faces is asked for by name, with Liberation Serif after it
// when that face is missing. The size is in points and may be fractional, as 9.75 is.
QFont fonts::font(const QString& designFace, double points, int weight, bool italic)
{
    QFont f;
    if (designFace == QLatin1String("System") || designFace == QLatin1String("MS Sans Serif"))
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    else
        f.setFamilies({designFace, QStringLiteral("Liberation Serif")});
    f.setPointSizeF(points);
    // The weight goes straight into QFont::Weight, whose scale is the design's: 400 normal, 700
    // bold.
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

void setColors(QWidget* w, const QColor& background, const QColor& text)
{
    // The background goes to Window and Base, so frames and text areas both take it. The Button
    // role is left alone, so buttons keep their face.
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base})
        p.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Text roles only: the background and its fill stay as they were.
void setTextColor(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    w->setPalette(p);
}
