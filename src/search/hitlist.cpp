// SPDX-License-Identifier: GPL-3.0-or-later
#include "hitlist.h"

#include "platform/platform.h"
#include "search/hitdelegate.h"
#include "search/hitlistmodel.h"

#include <QKeyEvent>
#include <algorithm>

HitList::HitList(QWidget* parent)
    : QListView(parent)
    , m_model(new HitListModel(this))
{
    setModel(m_model);
    setItemDelegate(new HitDelegate(m_model, this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // one row measured for all: the list fills at once
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
}

QString HitList::selectedLines() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows << i.row();
    if (rows.isEmpty() && currentIndex().isValid())
        rows << currentIndex().row(); // a hit chosen by the keyboard is current, not always selected
    std::sort(rows.begin(), rows.end()); // selected in any order, copied in the book's
    QStringList lines;
    for (int row : rows)
        lines << m_model->copyLine(row);
    return lines.join(QLatin1String("\r\n"));
}

void HitList::showRow(int row)
{
    // setCurrentIndex() alone would add the row to the rows already selected.
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void HitList::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) {
        const QString lines = selectedLines();
        if (!lines.isEmpty())
            platform().setClipboardText(lines);
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}
