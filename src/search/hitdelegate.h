// SPDX-License-Identifier: GPL-3.0-or-later
// Paints a row of the book search's list: the reference and the verse, wrapped over
// a fixed number of lines, its matching words in bold and the search's colour.
#pragma once

#include <QStyledItemDelegate>

class HitListModel;

class HitDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int lines = 3; // every row as high, so the list lays out at once

    HitDelegate(const HitListModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const HitListModel* m_model;
};
