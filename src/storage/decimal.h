// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in the headers of the files the program keeps: plain decimal digits, no
// sign, no spaces, no more than the largest value allowed.
#pragma once

#include <QByteArrayView>
#include <optional>

inline std::optional<quint64> decimal(QByteArrayView digits, quint64 largest)
{
    if (digits.isEmpty() || digits.size() > 20)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 digit = quint64(c - '0');
        if (value > (largest - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// A SHA-1 as the headers write it: forty lower-case hexadecimal digits.
inline bool isSha1Hex(QByteArrayView hex)
{
    if (hex.size() != 40)
        return false;
    for (const char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
