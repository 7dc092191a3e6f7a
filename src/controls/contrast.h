// SPDX-License-Identifier: GPL-3.0-or-later
// How far one colour stands out from another, reckoned as accessibility checkers do:
// the relative luminance of each sRGB colour, and the ratio of the lighter to the
// darker (each plus 0.05), from 1 (the same) to 21 (black on white).
#pragma once

#include <QColor>
#include <initializer_list>

namespace contrast {
// What a line or shape needs to be told from what lies around it.
inline constexpr double enough = 3.0;

double ratio(const QColor& a, const QColor& b);
// The first candidate that stands out enough from the background; when none does,
// the one that stands out most.
QColor firstLegible(const QColor& background, std::initializer_list<QColor> candidates);
} // namespace contrast
