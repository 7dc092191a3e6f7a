// SPDX-License-Identifier: GPL-3.0-or-later
#include "textsearch.h"

#include "probescan.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace textsearch {

namespace {
// The upper case of the unit at j of the text that starts at `begin`, as upperCase
// gives it: a letter beyond the 16-bit range is one character in two units, and
// a mapping that would change the number of units keeps the character.
char16_t upperAt(const char16_t* t, qsizetype begin, qsizetype end, qsizetype j)
{
    const char16_t c = t[j];
    if (c < 0x80)
        return char16_t(c - (char16_t(c - u'a') < 26 ? 0x20 : 0));
    if (QChar::isHighSurrogate(c) && j + 1 < end && QChar::isLowSurrogate(t[j + 1])) {
        const char32_t u = QChar::toUpper(QChar::surrogateToUcs4(c, t[j + 1]));
        return QChar::requiresSurrogates(u) ? QChar::highSurrogate(u) : c;
    }
    if (QChar::isLowSurrogate(c) && j > begin && QChar::isHighSurrogate(t[j - 1])) {
        const char32_t u = QChar::toUpper(QChar::surrogateToUcs4(t[j - 1], c));
        return QChar::requiresSurrogates(u) ? QChar::lowSurrogate(u) : c;
    }
    const char32_t u = QChar::toUpper(char32_t(c));
    return (QChar::requiresSurrogates(u) || QChar::isSurrogate(u)) ? c : char16_t(u);
}

// Most of any text is ASCII: one branch-free pass, which the compiler vectorises,
// upper-cases a to z and tells whether any other character is there at all.
bool upperAscii(const char16_t* __restrict in, char16_t* __restrict o, qsizetype n)
{
    auto one = [](char16_t c) { return char16_t(c - (char16_t(c - u'a') < 26 ? 0x20 : 0)); };
    constexpr qsizetype block = 16; // a fixed-length inner loop is what gets vectorised
    char16_t seen = 0;
    qsizetype i = 0;
    for (; i + block <= n; i += block) {
        for (qsizetype k = 0; k < block; ++k) {
            seen |= in[i + k];
            o[i + k] = one(in[i + k]);
        }
    }
    for (; i < n; ++i) {
        seen |= in[i];
        o[i] = one(in[i]);
    }
    return seen < 0x80;
}
} // namespace

QString upperCase(QStringView text)
{
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const char16_t* in = text.utf16();
    auto* o = reinterpret_cast<char16_t*>(out.data());

    if (!upperAscii(in, o, n)) {
        for (qsizetype i = 0; i < n; ++i) {
            if (in[i] >= 0x80)
                o[i] = upperAt(in, 0, n, i);
        }
    }
    return out;
}

std::vector<qsizetype> borders(QStringView needle)
{
    const qsizetype m = needle.size();
    std::vector<qsizetype> border(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && needle[i] != needle[k])
            k = border[size_t(k - 1)];
        if (needle[i] == needle[k])
            ++k;
        border[size_t(i)] = k;
    }
    return border;
}

qsizetype indexOf(QStringView haystack, QStringView needle, qsizetype from)
{
    const qsizetype n = haystack.size();
    const qsizetype m = needle.size();
    from = std::max<qsizetype>(from, 0);
    if (m == 0)
        return from <= n ? from : -1;
    if (m > n - from)
        return -1;

    // Knuth-Morris-Pratt: never looks back in the haystack, so a failed search costs
    // one pass whatever repeats the texts hold. While nothing is matched, it jumps
    // straight to the next occurrence of the needle's first character.
    const std::vector<qsizetype> border = borders(needle);

    const QChar first = needle[0];
    qsizetype k = 0;
    for (qsizetype i = from; i < n; ++i) {
        if (k == 0) {
            i = haystack.indexOf(first, i);
            if (i < 0 || m > n - i)
                return -1;
        }
        while (k > 0 && haystack[i] != needle[k])
            k = border[size_t(k - 1)];
        if (haystack[i] == needle[k])
            ++k;
        if (k == m)
            return i - m + 1;
    }
    return -1;
}

namespace {
// The first position at or after `start` where `needle` stands, or -1. Both
// searches skip on the needle's rarest characters and compare only there.
qsizetype findExact(QStringView text, qsizetype start, QStringView needle)
{
    const qsizetype m = needle.size();
    if (m > text.size() - start)
        return -1;
    const char16_t* t = text.utf16();
    const char16_t* wanted = needle.utf16();
    const probescan::Found found = probescan::scan(
        t, start, text.size() - m, *probescan::choose(needle, false), m,
        [&](qsizetype p) { return std::equal(wanted, wanted + m, t + p); });
    return found.gaveUp ? indexOf(text, needle, found.position) : found.position;
}

// The same with the text upper-cased from `start` on, one unit at a time as
// the comparison goes, so no upper-case copy is made unless the skip gives up.
qsizetype findIgnoringCase(QStringView text, qsizetype start, QStringView upperNeedle)
{
    const qsizetype n = text.size();
    const qsizetype m = upperNeedle.size();
    if (m > n - start)
        return -1;
    qsizetype resume = start;
    if (const auto probes = probescan::choose(upperNeedle, true)) {
        const char16_t* t = text.utf16();
        const char16_t* wanted = upperNeedle.utf16();
        const probescan::Found found = probescan::scan(t, start, n - m, *probes, m, [&](qsizetype p) {
            for (qsizetype j = 0; j < m; ++j) {
                if (upperAt(t, start, n, p + j) != wanted[j])
                    return false;
            }
            return true;
        });
        if (!found.gaveUp)
            return found.position;
        resume = found.position;
    }
    // Nothing to skip on, or too many near-misses: upper-case the rest once and
    // match without ever looking back.
    const qsizetype hit = indexOf(upperCase(text.sliced(start)), upperNeedle, resume - start);
    return hit < 0 ? -1 : hit + start;
}
} // namespace

std::optional<Result> find(QStringView text, qsizetype selStart, QStringView searchText, bool ignoreCase)
{
    if (searchText.isEmpty())
        return std::nullopt;

    const qsizetype length = text.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, length);
    const QString compared = ignoreCase ? upperCase(searchText) : searchText.toString();
    const qsizetype hit = ignoreCase ? findIgnoringCase(text, start, compared) : findExact(text, start, compared);
    return resultOf(hit, compared, length);
}

Result resultOf(qsizetype hit, const QString& compared, qsizetype length)
{
    Result r;
    r.message = compared + QCoreApplication::translate("textsearch", " not found");
    if (hit >= 0) {
        r.selStart = hit;
        r.selLength = compared.size();
    } else {
        // The scan ran to the end: the caret stands after the last character.
        r.selStart = length;
        r.selLength = 0;
        r.notFound = true;
    }
    return r;
}

} // namespace textsearch
