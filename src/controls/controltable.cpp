// SPDX-License-Identifier: GPL-3.0-or-later
#include "controltable.h"

#include "enterbutton.h"
#include "picture.h"
#include "style.h"
#include "textbox.h"
#include "twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

namespace controltable {

namespace {
QWidget* make(const Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Button: return new EnterButton(parent);
    case Kind::Field:
    case Kind::ReadingBox: {
        auto* box = new TextBox(parent);
        box->setLocked(true);
        if (c.kind == Kind::ReadingBox)
            box->setFocusPolicy(Qt::ClickFocus);
        return box;
    }
    case Kind::Label:
    case Kind::CentredLabel:
    case Kind::Heading: {
        auto* l = new QLabel(parent);
        l->setWordWrap(c.kind != Kind::Heading);
        l->setAlignment((c.kind == Kind::CentredLabel ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    case Kind::Picture: return new Picture(parent);
    case Kind::Frame: return new QGroupBox(parent);
    case Kind::Rule: return new QWidget(parent);
    case Kind::CheckBox: return new QCheckBox(parent);
    case Kind::LineEdit: return new QLineEdit(parent);
    case Kind::Made: break;
    }
    if (!c.make)
        qFatal("%s has no maker", qPrintable(c.name));
    return c.make(parent);
}

void setColours(const Control& c, QWidget* w, QWidget* window)
{
    if (c.kind == Kind::Frame) {
        // The caption takes the text colour; the buttons in the frame keep the window's button text.
        fillBackground(w, c.background);
        setTextColor(w, c.text);
        QPalette p = w->palette();
        p.setColor(QPalette::ButtonText, window->palette().color(QPalette::ButtonText));
        w->setPalette(p);
    } else if (c.background.isValid() && c.text.isValid()) {
        setColors(w, c.background, c.text);
        // A check box or option button paints its button colour by default; its panel
        // is the row it stands in.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            w->setBackgroundRole(QPalette::Window);
    } else if (c.background.isValid()) {
        fillBackground(w, c.background);
    } else if (c.text.isValid()) {
        setTextColor(w, c.text);
    }
}

void setCaption(const Control& c, QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(c.caption);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(c.caption);
    else if (auto* f = qobject_cast<QGroupBox*>(w))
        f->setTitle(c.caption);
    else if (auto* box = qobject_cast<TextBox*>(w))
        box->setText(c.caption);
}
} // namespace

void build(QWidget* window, std::span<const Control> controls)
{
    QHash<QString, QWidget*> made;
    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const Control& c : controls) {
        QWidget* parent = c.parent.isEmpty() ? window : made.value(c.parent);
        if (!parent)
            qFatal("%s lies in %s, which is not made before it", qPrintable(c.name), qPrintable(c.parent));
        // The tests and the accessibility checks find a control by its design name alone.
        if (made.contains(c.name))
            qFatal("%s is named twice in the table of %s", qPrintable(c.name), qPrintable(window->window()->objectName()));
        QWidget* w = make(c, parent);
        w->setObjectName(c.name);
        w->setGeometry(twips::rect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
        setColours(c, w, window);
        if (c.font)
            w->setFont(*c.font);
        if (!c.caption.isEmpty())
            setCaption(c, w);
        if (!c.keep(w))
            qFatal("%s is not of the type of the member that keeps it", qPrintable(c.name));
        made.insert(c.name, w);
        if (c.tab != noTab)
            tabStops.emplace_back(c.tab, w);
    }

    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    if (!tabStops.empty())
        tabStops.front().second->setFocus();
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace controltable
