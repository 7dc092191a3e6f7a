// SPDX-License-Identifier: GPL-3.0-or-later
#include "hitdelegate.h"

#include "controls/style.h"
#include "search/hitlistmodel.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int margin = 3;
const QString ellipsis = QStringLiteral("\u2026");

// The row's text and its matched words, shortened at its start when the words
// would otherwise lie past the lines shown.
struct RowText {
    QString text;
    QList<versesearch::Span> spans;
};

// Lays the text out over the delegate's lines, the last one leaving room for an
// ellipsis when more follows; returns where the shown text ends.
qsizetype layOut(QTextLayout& layout, const QRect& area, qreal ellipsisWidth)
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    const qsizetype size = layout.text().size();
    qreal y = 0;
    qsizetype end = 0;
    layout.beginLayout();
    for (int n = 0; n < HitDelegate::lines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        if (n == HitDelegate::lines - 1 && line.textStart() + line.textLength() < size)
            line.setLineWidth(area.width() - ellipsisWidth); // room for the mark that more follows
        line.setPosition({0, y});
        y += line.height();
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return end;
}

// Where the word before `at` starts (or `at`'s own word, at the text's start).
qsizetype wordBefore(const QString& text, qsizetype at, qsizetype floor)
{
    qsizetype i = at;
    while (i > floor && !text[i - 1].isSpace())
        --i;
    while (i > floor && text[i - 1].isSpace())
        --i;
    while (i > floor && !text[i - 1].isSpace())
        --i;
    return i;
}
} // namespace

HitDelegate::HitDelegate(const HitListModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QSize HitDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), lines * option.fontMetrics.lineSpacing() + 2 * margin};
}

QString HitDelegate::shownText(const QStyleOptionViewItem& option, int row) const
{
    QTextLayout layout;
    const qsizetype end = layOutRow(layout, option, row);
    QString shown = layout.text().left(end);
    if (end < layout.text().size())
        shown += ellipsis;
    return shown;
}

qsizetype HitDelegate::layOutRow(QTextLayout& layout, const QStyleOptionViewItem& option, int row) const
{
    const QRect area = option.rect.adjusted(margin, margin, -margin, -margin);
    const qreal ellipsisWidth = option.fontMetrics.horizontalAdvance(ellipsis);
    const bool selected = option.state & QStyle::State_Selected;
    QFont bold = option.font;
    bold.setBold(true);
    RowText shown{m_model->rowText(row), m_model->rowSpans(row)};
    const auto layOutShown = [&] {
        QList<QTextLayout::FormatRange> formats;
        for (const versesearch::Span& s : shown.spans) {
            QTextCharFormat f;
            f.setFont(bold);
            if (!selected)
                f.setForeground(colors::darkRed);
            formats.append({int(s.start), int(s.length), f});
        }
        layout.setText(shown.text);
        layout.setFormats(formats);
        return layOut(layout, area, ellipsisWidth);
    };

    layout.setFont(option.font);
    const qsizetype end = layOutShown();
    if (shown.spans.isEmpty() || shown.spans.front().start + shown.spans.front().length <= end)
        return end;
    // A long verse whose words lie past the lines shown: the reference, an ellipsis,
    // and the verse from the word before the first match.
    const qsizetype verseStart = shown.text.indexOf(u' ') + 1;
    const qsizetype from = wordBefore(shown.text, shown.spans.front().start, verseStart);
    const QString head = shown.text.left(verseStart) + ellipsis + u' ';
    shown.text = head + shown.text.mid(from);
    for (versesearch::Span& s : shown.spans)
        s.start += head.size() - from;
    return layOutShown();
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

    QTextLayout layout;
    const qsizetype end = layOutRow(layout, option, index.row());
    const QRect area = option.rect.adjusted(margin, margin, -margin, -margin);

    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(text);
    layout.draw(painter, area.topLeft());
    if (end < layout.text().size()) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        painter->drawText(QPointF(area.left() + last.naturalTextWidth(), area.top() + last.y() + last.ascent()), ellipsis);
    }
    painter->restore();
}
