// SPDX-License-Identifier: GPL-3.0-or-later
// Where a tool window goes beside the window it serves, covering none of that window's working parts.
#pragma once

#include <QList>
#include <QRect>

namespace placement {

// A place for a window of `size` within `screen` that covers none of `kept`, and of
// those the one that covers least of `owner` and lies nearest it: beside it where
// the screen has room. With no such place, the one that covers least of `kept`.
QRect besideKeptClear(QSize size, const QRect& screen, const QRect& owner, const QList<QRect>& kept);

} // namespace placement
