// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name, as its window captions and message boxes show it.
#pragma once

#include <QString>

inline QString programTitle()
{
    return QStringLiteral("Quillmere");
}
