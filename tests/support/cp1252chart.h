// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 as the code page's chart lists it, kept apart from the program's
// codec: the tests and the fuzzers hold the codec against it, and tst_cp1252 checks
// it against the C library's own converter (iconv, CP1252). The five bytes the
// chart leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls
// of the same number, so that every byte reads and writes back.
#pragma once

namespace cp1252chart {
inline constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

inline constexpr char16_t charOf(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
}

// The byte of a character, searched byte by byte; -1 outside the set.
inline constexpr int byteOf(char16_t c)
{
    for (int b = 0; b < 256; ++b) {
        if (charOf(static_cast<unsigned char>(b)) == c)
            return b;
    }
    return -1;
}
} // namespace cp1252chart
