// SPDX-License-Identifier: GPL-3.0-or-later
// What Save writes for one character as the text box shows it, worked out from the
// code page's chart apart from the program's encoder: a paragraph break (U+2029, or
// LF) is CR LF, a control picture (U+2400 plus the code, U+2421 for DEL) its control
// character, and any other character its byte, or '?' outside the set (a surrogate
// among them).
#pragma once

#include "cp1252chart.h"

#include <QByteArray>

namespace savedchart {
inline QByteArray bytesOf(char16_t shown)
{
    if (shown == u'\n' || shown == 0x2029)
        return QByteArrayLiteral("\r\n");
    const char16_t held = shown >= 0x2400 && shown < 0x2420 ? char16_t(shown - 0x2400)
        : shown == 0x2421                                   ? char16_t(0x7F)
                                                            : shown;
    const int b = cp1252chart::byteOf(held);
    return QByteArray(1, b < 0 ? '?' : char(b));
}
} // namespace savedchart
