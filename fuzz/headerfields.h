// SPDX-License-Identifier: GPL-3.0-or-later
// Fields of the headers the program keeps on disk, read the slow way: a field is
// its bytes as they stand, and a number is judged by its digits alone.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <string>
#include <string_view>

namespace headerfields {

// Digits only, one to twenty of them, no larger than largest (compared as text of
// equal length, leading zeros taken off first).
inline bool isNumberUpTo(const QByteArray& word, unsigned long long largest)
{
    if (word.isEmpty() || word.size() > 20)
        return false;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
    }
    std::string digits = word.toStdString();
    digits.erase(0, digits.find_first_not_of('0'));
    const std::string limit = std::to_string(largest);
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

inline bool isLowerHex40(const QByteArray& word)
{
    if (word.size() != 40)
        return false;
    for (const char c : word) {
        if (std::string_view("0123456789abcdef").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// The position of the first "\n\n" that lies wholly within the first limit bytes.
inline std::optional<qsizetype> firstBlankLine(const QByteArray& bytes, qsizetype limit)
{
    for (qsizetype i = 0; i + 1 < bytes.size() && i + 1 < limit; ++i) {
        if (bytes[i] == '\n' && bytes[i + 1] == '\n')
            return i;
    }
    return std::nullopt;
}

// The header's lines, split at each line feed.
inline QList<QByteArray> lines(const QByteArray& header)
{
    QList<QByteArray> out{QByteArray()};
    for (const char c : header) {
        if (c == '\n')
            out.append(QByteArray());
        else
            out.last().append(c);
    }
    return out;
}

// The words of a field's value, split at each space.
inline QList<QByteArray> words(const QByteArray& value)
{
    return lines(QByteArray(value).replace(' ', '\n'));
}

} // namespace headerfields
