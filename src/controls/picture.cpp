// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSvgRenderer>

namespace {
// A picture that opens something is a button to assistive technology; the others
// are graphics with no action.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(Picture* p)
        : QAccessibleWidget(p, QAccessible::Graphic)
    {
    }
    QAccessible::Role role() const override { return pressable() ? QAccessible::Button : QAccessible::Graphic; }
    QStringList actionNames() const override { return pressable() ? QStringList{pressAction()} : QStringList{}; }
    QString localizedActionName(const QString& action) const override
    {
        return action == pressAction() && pressable() ? picture()->opens() : QString();
    }
    QString localizedActionDescription(const QString& action) const override { return localizedActionName(action); }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && pressable())
            picture()->click();
    }

private:
    Picture* picture() const { return static_cast<Picture*>(widget()); }
    bool pressable() const { return !picture()->opens().isEmpty(); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("Picture"))
        return new PictureAccessible(static_cast<Picture*>(object));
    return nullptr;
}
} // namespace

Picture::Picture(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    QAccessible::installFactory(accessibleFor); // once: a second install is ignored
}

void Picture::setOpens(const QString& action, const QKeySequence& key)
{
    m_opens = action;
    if (key.isEmpty())
        return;
    auto* shortcut = new QShortcut(key, this, this, &Picture::click, Qt::WindowShortcut);
    shortcut->setObjectName(objectName() + QStringLiteral("Key"));
    setToolTip(QStringLiteral("%1 (%2)").arg(action, key.toString(QKeySequence::NativeText)));
}

QPixmap Picture::render(const QString& resource, QSize size)
{
    // Icons, pointers and buttons are drawn once at each size and kept: windows
    // come and go and show the same few. The large splash picture is drawn once
    // a run anyway and is not kept.
    static QHash<QString, QPixmap> drawn;
    const bool keep = size.width() <= 64 && size.height() <= 64;
    const QString key = resource + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    if (keep) {
        const auto it = drawn.constFind(key);
        if (it != drawn.cend())
            return *it;
    }
    QSvgRenderer svg(resource);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    p.end();
    if (keep)
        drawn.insert(key, pm);
    return pm;
}

QIcon Picture::icon(const QString& resource)
{
    // Every window carries the same icon: draw it once.
    static QHash<QString, QIcon> drawn;
    auto it = drawn.find(resource);
    if (it == drawn.end()) {
        QIcon icon;
        for (int s : {16, 32, 48, 64})
            icon.addPixmap(render(resource, QSize(s, s)));
        it = drawn.insert(resource, icon);
    }
    return *it;
}

QCursor Picture::pointer(const QString& resource, QPoint hotSpot)
{
    // A pointer costs more to make than its picture to draw (its mask is worked out
    // from the picture), and every window that shows one shows the same.
    static QHash<QString, QCursor> made;
    const QString key = resource + QStringLiteral("@%1,%2").arg(hotSpot.x()).arg(hotSpot.y());
    auto it = made.find(key);
    if (it == made.end())
        it = made.insert(key, QCursor(render(resource, pointerSize), hotSpot.x(), hotSpot.y()));
    return *it;
}

void Picture::setPicture(const QString& resource, QSize natural)
{
    setPixmap(render(resource, natural.isValid() ? natural : size()));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Picture::setPointer(const QString& resource, QPoint hotSpot)
{
    setCursor(pointer(resource, hotSpot));
}

void Picture::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}
