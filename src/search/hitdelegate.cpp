// SPDX-License-Identifier: GPL-3.0-or-later
#include "hitdelegate.h"

#include "controls/style.h"
#include "search/hitlistmodel.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int margin = 3;
}

HitDelegate::HitDelegate(const HitListModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QSize HitDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), lines * option.fontMetrics.lineSpacing() + 2 * margin};
}

void HitDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text.clear(); // the panel and the focus only: the text is laid out below
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);

    QFont bold = option.font;
    bold.setBold(true);
    QList<QTextLayout::FormatRange> formats;
    for (const versesearch::Span& s : m_model->rowSpans(index.row())) {
        QTextCharFormat f;
        f.setFont(bold);
        if (!selected)
            f.setForeground(colors::darkRed);
        formats.append({int(s.start), int(s.length), f});
    }

    const QString row = m_model->rowText(index.row());
    QTextLayout layout(row, option.font);
    layout.setFormats(formats);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    const QRect area = option.rect.adjusted(margin, margin, -margin, -margin);
    const QString ellipsis = QStringLiteral("\u2026");
    const qreal ellipsisWidth = option.fontMetrics.horizontalAdvance(ellipsis);
    qreal y = 0;
    bool cut = false;
    layout.beginLayout();
    for (int n = 0; n < lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        if (n == lines - 1 && line.textStart() + line.textLength() < row.size()) {
            // The last line that fits makes room for the mark that more follows.
            line.setLineWidth(area.width() - ellipsisWidth);
            cut = true;
        }
        line.setPosition({0, y});
        y += line.height();
    }
    layout.endLayout();

    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(text);
    layout.draw(painter, area.topLeft());
    if (cut) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        painter->drawText(QPointF(area.left() + last.naturalTextWidth(), area.top() + last.y() + last.ascent()), ellipsis);
    }
    painter->restore();
}
