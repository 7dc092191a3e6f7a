// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own words for an errno value, as the notes commands show them.
#pragma once

#include <QString>
#include <cstring>

inline QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}
