// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <cmath>

namespace {
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}
} // namespace

double contrast::ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor contrast::firstLegible(const QColor& background, std::initializer_list<QColor> candidates)
{
    QColor strongest;
    double strongestRatio = 0;
    for (const QColor& c : candidates) {
        const double r = ratio(c, background);
        if (r >= enough)
            return c;
        if (r > strongestRatio) {
            strongest = c;
            strongestRatio = r;
        }
    }
    return strongest;
}
