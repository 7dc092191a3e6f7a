// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a row of the book search's list: the reference and the verse, wrapped over
// a fixed number of lines, its matching words in bold and the search's colour. A
// verse too long for them is shortened where its matching words stay in view.
#pragma once

#include <QStyledItemDelegate>

class HitListModel;
class QTextLayout;

class HitDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int lines = 3; // every row as high, so the list lays out at once

    HitDelegate(const HitListModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row's text as painted, an ellipsis where text is left out.
    QString shownText(const QStyleOptionViewItem& option, int row) const;

private:
    // Lays the row out over the lines; returns where the shown text ends.
    qsizetype layOutRow(QTextLayout& layout, const QStyleOptionViewItem& option, int row) const;

    const HitListModel* m_model;
};
