// SPDX-License-Identifier: GPL-3.0-or-later
#include "arrowbutton.h"

#include "controls/contrast.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace {
QString nameOf(ArrowButton::Arrow a)
{
    switch (a) {
    case ArrowButton::First: return ArrowButton::tr("First record");
    case ArrowButton::Previous: return ArrowButton::tr("Previous record");
    case ArrowButton::Next: return ArrowButton::tr("Next record");
    case ArrowButton::Last: return ArrowButton::tr("Last record");
    }
    return {};
}
} // namespace

ArrowButton::ArrowButton(Arrow arrow, QWidget* parent)
    : QAbstractButton(parent)
    , m_arrow(arrow)
{
    setObjectName(QStringLiteral("arrow") + QString::number(int(arrow)));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(nameOf(arrow));
    setToolTip(QStringLiteral("%1 (%2)").arg(nameOf(arrow), key(arrow).toString(QKeySequence::NativeText)));
}

QKeySequence ArrowButton::key(Arrow arrow)
{
    switch (arrow) {
    case First: return Qt::ALT | Qt::Key_Home;
    case Previous: return Qt::ALT | Qt::Key_Left;
    case Next: return Qt::ALT | Qt::Key_Right;
    case Last: return Qt::ALT | Qt::Key_End;
    }
    return {};
}

QColor ArrowButton::arrowColour(const QPalette& bar)
{
    // The bar's text colour (the designed one, else the palette's), as long as it shows
    // on the button face: a dark palette or a style sheet may darken the face under a
    // designed dark red. Then the desktop's button text, then plain black or white.
    const QColor face = bar.color(QPalette::Button);
    return contrast::firstLegible(face, {bar.color(QPalette::ButtonText),
                                         QApplication::palette().color(QPalette::ButtonText),
                                         QColor(Qt::black), QColor(Qt::white)});
}

void ArrowButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QWidget* bar = parentWidget();
    QStyleOptionButton opt;
    opt.initFrom(bar); // the bar's look: no hover or focus of the arrow's own
    opt.rect = rect();
    opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, bar);
    // A triangle, with a bar before it for the first and last record.
    const QPointF c = QRectF(rect()).center();
    const qreal s = height() / 5.0;
    const bool right = m_arrow == Next || m_arrow == Last;
    const qreal dir = right ? 1 : -1;
    QPainterPath tri;
    tri.moveTo(c.x() + dir * s, c.y());
    tri.lineTo(c.x() - dir * s, c.y() - s);
    tri.lineTo(c.x() - dir * s, c.y() + s);
    tri.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = arrowColour(bar->palette());
    p.fillPath(tri, colour);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_arrow == First || m_arrow == Last)
        p.fillRect(QRectF(c.x() + dir * s, c.y() - s, dir * 2, 2 * s).normalized(), colour);
    // The bar's border runs over the arrows.
    p.setPen(bar->palette().color(QPalette::Dark));
    p.drawRect(QRect(-pos(), bar->size()).adjusted(0, 0, -1, -1));
}
