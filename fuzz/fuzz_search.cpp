// The find dialogs' search against the designed scan, position by position:
// take n characters at p (upper-cased one character at a time when ignoring
// case), compare; the first p from the selection start that matches wins.
#include "fuzzinput.h"
#include "search/textsearch.h"

#include <cstdlib>

namespace {
// Upper case a character at a time: a surrogate pair is one character, and a
// mapping that would change the number of units keeps the character.
QString upperEach(const QString& s)
{
    QString out = s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::toUpper(QChar::surrogateToUcs4(s[i], s[i + 1]));
            if (QChar::requiresSurrogates(u)) {
                out[i] = QChar(QChar::highSurrogate(u));
                out[i + 1] = QChar(QChar::lowSurrogate(u));
            }
            ++i;
            continue;
        }
        const char32_t u = QChar::toUpper(char32_t(s[i].unicode()));
        if (!QChar::requiresSurrogates(u) && !QChar::isSurrogate(u))
            out[i] = QChar(char16_t(u));
    }
    return out;
}

// The text is read from the selection start on, so a pair cut by the selection
// start is two lone halves, and one cut by the end of a candidate is still a pair.
textsearch::Result model(const QString& text, qsizetype selStart, const QString& searchText, bool ignoreCase)
{
    const QString wanted = ignoreCase ? upperEach(searchText) : searchText;
    const qsizetype n = wanted.size();
    const qsizetype length = text.size();
    const QString rest = ignoreCase ? upperEach(text.mid(selStart)) : text.mid(selStart);
    for (qsizetype p = selStart; p <= length; ++p) {
        if (rest.mid(p - selStart, n) == wanted) // a selection past the end stops at the end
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
    QString all = fuzzinput::text(data + 3, size - 3);
    // Letters from beyond ASCII that upper-case into it (ı, ſ), and the Kelvin sign,
    // which looks like K and is not.
    for (QChar& c : all) {
        if (c == u'_')
            c = QChar(u'\u0131');
        else if (c == u'1')
            c = QChar(u'\u017F');
        else if (c == u'=')
            c = QChar(u'\u212A');
    }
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
