// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>
#include <tuple>

namespace placement {

namespace {
qint64 area(const QRect& r)
{
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

qint64 covered(const QRect& place, const QList<QRect>& rects)
{
    qint64 sum = 0;
    for (const QRect& r : rects)
        sum += area(place.intersected(r));
    return sum;
}

// Moved into the screen where it fits, else to the screen's top left.
QRect inside(QRect place, const QRect& screen)
{
    place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() - place.width() + 1)));
    place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() - place.height() + 1)));
    return place;
}
} // namespace

QRect besideKeptClear(QSize size, const QRect& screen, const QRect& owner, const QList<QRect>& kept)
{
    // First beside the owner: on its right, its left, below it, above it.
    QList<QRect> places{QRect(QPoint(owner.right() + 1, owner.top()), size),
                        QRect(QPoint(owner.left() - size.width(), owner.top()), size),
                        QRect(QPoint(owner.left(), owner.bottom() + 1), size),
                        QRect(QPoint(owner.left(), owner.top() - size.height()), size)};
    const qsizetype beside = places.size();
    // Then every place against an edge of the screen, the owner or a kept part,
    // across and down; the best place has an edge of each kind.
    QList<int> xs{screen.left(), screen.right() + 1 - size.width(), owner.left(), owner.right() + 1 - size.width()};
    QList<int> ys{screen.top(), screen.bottom() + 1 - size.height(), owner.top(), owner.bottom() + 1 - size.height()};
    for (const QRect& k : kept) {
        xs << k.left() - size.width() << k.right() + 1;
        ys << k.top() - size.height() << k.bottom() + 1;
    }
    for (int x : xs) {
        for (int y : ys)
            places << QRect(QPoint(x, y), size);
    }

    // Least of the kept parts covered, then of the owner; then the earliest place
    // beside it, else the nearest.
    const QPoint centre = owner.center();
    QRect best;
    std::tuple<qint64, qint64, qint64> bestScore;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QRect place = inside(places[i], screen);
        const QPoint d = place.center() - centre;
        const qint64 order = i < beside ? i : beside + qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        const std::tuple<qint64, qint64, qint64> score{covered(place, kept), area(place.intersected(owner)), order};
        if (i == 0 || score < bestScore) {
            bestScore = score;
            best = place;
        }
    }
    return best;
}

} // namespace placement
