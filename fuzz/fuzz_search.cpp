// SPDX-License-Identifier: GPL-3.0-or-later
// The find dialogs' search against the plain scan, position by position:
// select n characters at p, read them (upper-cased one character at a time when
// ignoring case, a surrogate pair being one character), compare; the first p from
// the selection start that matches wins.
#include "fuzzinput.h"
#include "search/textsearch.h"

#include <cstdlib>

namespace {
// Upper case, one character at a time: a surrogate pair is one character, and a
// character whose upper case takes another number of units stays as it is.
QString upperEach(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, s[i + 1]));
            if (QChar::requiresSurrogates(upper))
                out.append(QChar(QChar::highSurrogate(upper))).append(QChar(QChar::lowSurrogate(upper)));
            else
                out.append(c).append(s[i + 1]);
            ++i;
            continue;
        }
        const char32_t upper = QChar::toUpper(char32_t(c.unicode()));
        out.append(QChar::requiresSurrogates(upper) || QChar::isSurrogate(upper) ? c : QChar(char16_t(upper)));
    }
    return out;
}

textsearch::Result model(const QString& text, qsizetype selStart, const QString& searchText, bool ignoreCase)
{
    const QString wanted = ignoreCase ? upperEach(searchText) : searchText;
    const qsizetype n = wanted.size();
    const qsizetype length = text.size();
    // The scan reads the text from the selection start on, character by character.
    const QString read = ignoreCase ? upperEach(text.mid(selStart)) : text.mid(selStart);
    for (qsizetype p = selStart; p <= length; ++p) {
        if (read.mid(p - selStart, n) == wanted) // a selection past the end stops at the end
            return {p, n, false, {}};
    }
    return {length, 0, true, wanted + QStringLiteral(" not found")};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool ignoreCase = data[1] & 1;
    const QString all = fuzzinput::text(data + 3, size - 3);
    const qsizetype searchLength = qMin<qsizetype>(data[2] % 8, all.size());
    const QString searchText = all.left(searchLength);
    const QString text = all.mid(searchLength);
    const qsizetype selStart = text.isEmpty() ? 0 : data[0] % (text.size() + 1);

    const std::optional<textsearch::Result> got = textsearch::find(text, selStart, searchText, ignoreCase);
    if (searchText.isEmpty()) {
        if (got)
            std::abort(); // an empty search text does nothing
        return 0;
    }
    const textsearch::Result want = model(text, selStart, searchText, ignoreCase);
    if (!got || got->selStart != want.selStart || got->selLength != want.selLength
        || got->notFound != want.notFound || (want.notFound && got->message != want.message))
        std::abort();
    return 0;
}
