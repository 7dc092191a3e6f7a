// SPDX-License-Identifier: GPL-3.0-or-later
#include "bytesearch.h"

#include "search/textsearch.h"
#include "storage/cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace bytesearch {

namespace {
using Table = std::array<char16_t, 256>;

// The character each byte stands for, upper-cased as textsearch compares it when
// the case is ignored.
const Table& characters(bool ignoreCase)
{
    static const auto make = [](bool up) {
        Table t{};
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::toChar(uchar(b));
            t[size_t(b)] = (up ? textsearch::upperCase(QStringView(&c, 1)).at(0) : c).unicode();
        }
        return t;
    };
    static const Table plain = make(false);
    static const Table upper = make(true);
    return ignoreCase ? upper : plain;
}

// The next position at or after `from` of any of a few bytes, each found by
// memchr and remembered until passed, so every byte of the text is read once.
class Skip {
public:
    Skip(const char* text, qsizetype size, const Table& chars, char16_t wanted)
        : m_text(text), m_size(size)
    {
        for (int b = 0; b < 256; ++b) {
            if (chars[size_t(b)] == wanted)
                m_bytes.push_back({uchar(b), -1});
        }
    }
    qsizetype next(qsizetype from)
    {
        qsizetype best = m_size;
        for (Byte& b : m_bytes) {
            if (b.at < from && b.at != m_size) {
                const void* p = std::memchr(m_text + from, b.byte, size_t(m_size - from));
                b.at = p ? static_cast<const char*>(p) - m_text : m_size;
            }
            best = std::min(best, b.at);
        }
        return best;
    }

private:
    struct Byte {
        uchar byte;
        qsizetype at; // where it was found last, m_size once there is none
    };
    const char* m_text;
    qsizetype m_size;
    std::vector<Byte> m_bytes;
};

// Knuth-Morris-Pratt, as textsearch::indexOf: one pass whatever the texts hold,
// jumping to the next possible first character while nothing is matched.
qsizetype indexOf(QByteArrayView text, qsizetype from, QStringView needle, const Table& chars)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    if (m > n - from)
        return -1;
    const std::vector<qsizetype> border = textsearch::borders(needle);
    const auto* t = reinterpret_cast<const uchar*>(text.data());
    Skip skip(text.data(), n, chars, needle[0].unicode());
    qsizetype k = 0;
    for (qsizetype i = from; i < n; ++i) {
        if (k == 0) {
            i = skip.next(i);
            if (m > n - i)
                return -1;
        }
        const char16_t c = chars[t[i]];
        while (k > 0 && c != needle[k])
            k = border[size_t(k - 1)];
        if (c == needle[k])
            ++k;
        if (k == m)
            return i - m + 1;
    }
    return -1;
}
} // namespace

std::optional<textsearch::Result> find(QByteArrayView text, qsizetype selStart, QStringView searchText,
                                       bool ignoreCase)
{
    if (searchText.isEmpty())
        return std::nullopt;
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, text.size());
    const QString compared = ignoreCase ? textsearch::upperCase(searchText) : searchText.toString();
    return textsearch::resultOf(indexOf(text, start, compared, characters(ignoreCase)), compared, text.size());
}

} // namespace bytesearch
