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
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (int row : rows)
        lines << m_model->copyLine(row);
    // Text for other programs: line feeds.
    return lines.join(u'\n');
}

void HitList::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) {
        if (selectionModel()->hasSelection())
            platform().setClipboardText(selectedLines());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}
