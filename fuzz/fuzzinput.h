// SPDX-License-Identifier: GPL-3.0-or-later
// Turns fuzzer bytes into the inputs of the program's text functions.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace fuzzinput {
// The characters beyond ASCII that the program's text functions treat specially,
// which random 16-bit units would seldom hit: the no-break space; the pictures the
// text box shows control characters as, and Unicode's line and paragraph
// separators; C1 controls, a byte Windows-1252 leaves undefined and characters it
// puts at 0x80 to 0x9F; for the search, letters whose upper case is ASCII (dotless
// ı, long ſ), the Kelvin sign, ß, letters whose upper case lies elsewhere (é, ÿ),
// and the halves of a Deseret letter and of its upper case (U+10428, U+10400).
inline constexpr char16_t special[] = {
    0x00A0, 0x2400, 0x240A, 0x240D, 0x241B, 0x241F, 0x2421, 0x2028, 0x2029,
    0x0080, 0x0081, 0x009F, 0x20AC, 0x201C, 0x2013, 0x0152, 0x017D, 0x0178,
    0x0131, 0x017F, 0x212A, 0x00DF, 0x00E9, 0x00C9, 0x00FF, 0xD801, 0xDC28, 0xDC00,
};

// One character a byte: a byte below 0x80 is that ASCII character, so each of
// them, control characters and punctuation included, comes often; a byte from
// 0x80 to 0xFE is a character of `special`; 0xFF takes the next two bytes as any
// UTF-16 unit at all, so every code can come.
inline QString text(const uint8_t* data, size_t size)
{
    QString out;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (b < 0x80) {
            out.append(QChar(char16_t(b)));
        } else if (b < 0xFF) {
            out.append(QChar(special[(b - 0x80) % std::size(special)]));
        } else if (i + 2 < size) {
            out.append(QChar(char16_t(data[i + 1] | (data[i + 2] << 8))));
            i += 2;
        }
    }
    return out;
}
} // namespace fuzzinput
