// SPDX-License-Identifier: GPL-3.0-or-later
#include "databar.h"

#include "arrowbutton.h"
#include "controls/programtitle.h"
#include "controls/textbox.h"
#include "platform/platform.h"
#include "recordsource.h"

#include <QPainter>
#include <QShortcut>

DataBar::DataBar(const QString& fileName, const QString& table, const QStringList& fields,
                 QWidget* parent)
    : QWidget(parent)
    , m_source(new RecordSource(fileName, table, fields, this))
{
    connect(m_source, &RecordSource::currentChanged, this, &DataBar::refresh);
    setFocusPolicy(Qt::NoFocus);
    // An arrow moves the record as it goes down, and so does a press from assistive
    // technology. Its key does the same from anywhere in the window while the bar is shown.
    const std::pair<ArrowButton::Arrow, void (RecordSource::*)()> arrows[] = {
        {ArrowButton::First, &RecordSource::moveFirst}, {ArrowButton::Previous, &RecordSource::movePrevious},
        {ArrowButton::Next, &RecordSource::moveNext}, {ArrowButton::Last, &RecordSource::moveLast}};
    for (const auto& [arrow, move] : arrows) {
        m_arrows[arrow] = new ArrowButton(arrow, this);
        connect(m_arrows[arrow], &ArrowButton::pressed, m_source, move);
        auto* key = new QShortcut(ArrowButton::key(arrow), m_arrows[arrow], m_source, move, Qt::WindowShortcut);
        key->setObjectName(m_arrows[arrow]->objectName() + QStringLiteral("Key"));
    }
}

void DataBar::bind(TextBox* box, const QString& field)
{
    m_bound.append({box, field});
}

void DataBar::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

QString DataBar::caption() const
{
    return m_caption;
}

void DataBar::open()
{
    const QString error = m_source->open();
    if (!error.isEmpty())
        platform().messageBox(error, programTitle(), MsgIcon::Warning, MsgButtons::Ok);
}

void DataBar::refresh()
{
    for (const auto& [box, field] : m_bound)
        box->setText(m_source->value(field));
}

QRect DataBar::arrowRect(int arrow) const
{
    const int w = qMin(height(), width() / 6);
    switch (arrow) {
    case ArrowButton::First: return QRect(0, 0, w, height());
    case ArrowButton::Previous: return QRect(w, 0, w, height());
    case ArrowButton::Next: return QRect(width() - 2 * w, 0, w, height());
    case ArrowButton::Last: return QRect(width() - w, 0, w, height());
    }
    return {};
}

void DataBar::resizeEvent(QResizeEvent*)
{
    for (ArrowButton* b : m_arrows)
        b->setGeometry(arrowRect(b->arrow()));
}

void DataBar::paintEvent(QPaintEvent*)
{
    // The arrows draw themselves over this.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const QRect previous = arrowRect(ArrowButton::Previous);
    const QRect next = arrowRect(ArrowButton::Next);
    const QRect text(previous.right() + 1, 0, next.left() - previous.right() - 1, height());
    p.drawText(text.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
