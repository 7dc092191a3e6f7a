// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of references: one pass over the text, looking further only where a
// word starts with P or a number starts.
#include "references.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace references {

namespace {
// Verses of each chapter of the King James text.
constexpr std::array<int, 31> verseCounts = {33, 22, 35, 27, 23, 35, 27, 36, 18, 32, 31, 28, 25, 35, 33, 33,
                                             28, 24, 29, 30, 31, 29, 35, 34, 28, 28, 27, 28, 27, 33, 31};

using namespace std::string_view_literals;

// Names and usual short forms of the other books of the Bible, and the last word of
// the names of more than one word ("Song of Solomon"), sorted. Short forms that are
// also English words ("is", "am", "ex") are left out, so that "it is 3:5" stays a
// reference.
constexpr std::string_view otherBooks[] = {
    "acts"sv, "amos"sv, "cant"sv, "canticles"sv, "chr"sv, "chron"sv, "chronicles"sv, "col"sv, "colossians"sv,
    "cor"sv, "corinthians"sv, "dan"sv, "daniel"sv, "deut"sv, "deuteronomy"sv, "dn"sv, "dt"sv, "ecc"sv, "eccl"sv,
    "eccles"sv, "ecclesiastes"sv, "eph"sv, "ephes"sv, "ephesians"sv, "est"sv, "esth"sv, "esther"sv, "exo"sv,
    "exod"sv, "exodus"sv, "eze"sv, "ezek"sv, "ezekiel"sv, "ezk"sv, "ezr"sv, "ezra"sv, "gal"sv, "galatians"sv,
    "gen"sv, "genesis"sv, "gn"sv, "hab"sv, "habakkuk"sv, "hag"sv, "haggai"sv, "hb"sv, "heb"sv, "hebrews"sv, "hg"sv,
    "hos"sv, "hosea"sv, "isa"sv, "isaiah"sv, "james"sv, "jas"sv, "jb"sv, "jdg"sv, "jer"sv, "jeremiah"sv, "jg"sv,
    "jhn"sv, "jl"sv, "jn"sv, "jnh"sv, "job"sv, "joel"sv, "john"sv, "jonah"sv, "jos"sv, "josh"sv, "joshua"sv, "jr"sv,
    "jude"sv, "judg"sv, "judges"sv, "kgs"sv, "kings"sv, "lam"sv, "lamentations"sv, "lev"sv, "leviticus"sv, "lk"sv,
    "luke"sv, "lv"sv, "mal"sv, "malachi"sv, "mark"sv, "matt"sv, "matthew"sv, "mic"sv, "micah"sv, "mk"sv, "ml"sv,
    "mt"sv, "nah"sv, "nahum"sv, "nb"sv, "neh"sv, "nehemiah"sv, "nm"sv, "num"sv, "numbers"sv, "obad"sv, "obadiah"sv,
    "pet"sv, "peter"sv, "phil"sv, "philem"sv, "philemon"sv, "philippians"sv, "phm"sv, "php"sv, "ps"sv, "psa"sv,
    "psalm"sv, "psalms"sv, "pss"sv, "qoh"sv, "rev"sv, "revelation"sv, "rm"sv, "rom"sv, "romans"sv, "rth"sv,
    "ruth"sv, "rv"sv, "sam"sv, "samuel"sv, "sm"sv, "solomon"sv, "song"sv, "songs"sv, "thes"sv, "thess"sv,
    "thessalonians"sv, "tim"sv, "timothy"sv, "tit"sv, "titus"sv, "zc"sv, "zec"sv, "zech"sv, "zechariah"sv, "zep"sv,
    "zeph"sv, "zephaniah"sv, "zp"sv,
};
static_assert(std::ranges::is_sorted(otherBooks));
constexpr size_t longestBook = 13;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

bool isDash(QChar c)
{
    return c == u'-' || c == u'\u2013';
}

bool isWordCode(char32_t c)
{
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// A letter, digit or mark starts at `at` (a surrogate pair is one character).
bool wordAt(QStringView t, qsizetype at)
{
    if (at >= t.size())
        return false;
    const QChar c = t[at];
    if (c.isHighSurrogate() && at + 1 < t.size() && t[at + 1].isLowSurrogate())
        return isWordCode(QChar::surrogateToUcs4(c, t[at + 1]));
    return !c.isSurrogate() && isWordCode(c.unicode());
}

// A letter, digit or mark ends just before `at`.
bool wordBefore(QStringView t, qsizetype at)
{
    if (at == 0)
        return false;
    const QChar c = t[at - 1];
    if (c.isLowSurrogate() && at >= 2 && t[at - 2].isHighSurrogate())
        return isWordCode(QChar::surrogateToUcs4(t[at - 2], c));
    return !c.isSurrogate() && isWordCode(c.unicode());
}

// The ASCII letters from `begin` to `end` in lower case, when they fit.
bool lowerCase(QStringView t, qsizetype begin, qsizetype end, std::array<char, longestBook>& out, size_t& length)
{
    if (end - begin > qsizetype(out.size()))
        return false;
    length = size_t(end - begin);
    for (size_t i = 0; i < length; ++i)
        out[i] = char(t[begin + qsizetype(i)].unicode() | 0x20);
    return true;
}

// A number without a leading zero, of at most two digits, from `at`; -1 otherwise.
// `end` is set past all the digits there.
int numberAt(QStringView t, qsizetype at, qsizetype& end)
{
    end = at;
    while (end < t.size() && isDigit(t[end]))
        ++end;
    if (end == at || end - at > 2 || t[at] == u'0')
        return -1;
    int n = 0;
    for (qsizetype i = at; i < end; ++i)
        n = n * 10 + (t[i].unicode() - u'0');
    return n;
}

// Past the name of the book and what follows it, when a name starts at `at`; else `at`.
qsizetype afterOwnName(QStringView t, qsizetype at)
{
    qsizetype end = at;
    while (end < t.size() && isAsciiLetter(t[end]))
        ++end;
    std::array<char, longestBook> word;
    size_t length = 0;
    if (!lowerCase(t, at, end, word, length))
        return at;
    const std::string_view name(word.data(), length);
    if (name != "proverbs"sv && name != "prov"sv && name != "prv"sv && name != "pr"sv)
        return at;
    const qsizetype wordEnd = end;
    if (end < t.size() && t[end] == u'.')
        ++end;
    while (end < t.size() && isBlank(t[end]))
        ++end;
    return end == wordEnd ? at : end;
}

// The name of another book just before `at`, past blanks and a full stop.
bool otherBookBefore(QStringView t, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && isBlank(t[end - 1]))
        --end;
    if (end == at)
        return false;
    if (end > 0 && t[end - 1] == u'.')
        --end;
    qsizetype begin = end;
    while (begin > 0 && isAsciiLetter(t[begin - 1]))
        --begin;
    std::array<char, longestBook> word;
    size_t length = 0;
    return begin < end && !wordBefore(t, begin) && lowerCase(t, begin, end, word, length)
        && std::ranges::binary_search(otherBooks, std::string_view(word.data(), length));
}

// The reference that starts at `at`, if one does.
bool referenceAt(QStringView t, qsizetype at, Reference& r)
{
    const qsizetype numberStart = isDigit(t[at]) ? at : afterOwnName(t, at);
    const bool named = numberStart != at;
    if (!named && (at > 0 && QStringView(u":-\u2013./").contains(t[at - 1])))
        return false;
    qsizetype end;
    r.chapter = numberAt(t, numberStart, end);
    if (r.chapter < 1 || r.chapter > int(verseCounts.size()))
        return false;
    r.firstVerse = r.lastVerse = 0;
    if (end + 1 < t.size() && t[end] == u':' && isDigit(t[end + 1])) {
        r.firstVerse = r.lastVerse = numberAt(t, end + 1, end);
        if (end + 1 < t.size() && isDash(t[end]) && isDigit(t[end + 1]))
            r.lastVerse = numberAt(t, end + 1, end);
        const int count = versesIn(r.chapter);
        if (r.firstVerse < 1 || r.firstVerse > count || r.lastVerse < r.firstVerse || r.lastVerse > count)
            return false;
    } else if (!named) {
        return false;
    }
    if (wordAt(t, end))
        return false;
    if (end + 1 < t.size() && QStringView(u":-\u2013./").contains(t[end]) && isDigit(t[end + 1]))
        return false;
    if (!named && otherBookBefore(t, at))
        return false;
    r.position = at;
    r.length = end - at;
    return true;
}
} // namespace

int versesIn(int chapter)
{
    return chapter >= 1 && chapter <= int(verseCounts.size()) ? verseCounts[size_t(chapter - 1)] : 0;
}

QList<Reference> find(QStringView text)
{
    QList<Reference> found;
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Every reference starts with a digit or with the P of a name.
        const char16_t c = units[i];
        if (char16_t(c - u'0') > 9 && (c | 0x20) != u'p') {
            ++i;
            continue;
        }
        Reference r;
        if (!wordBefore(text, i) && referenceAt(text, i, r)) {
            found.append(r);
            i += r.length;
        } else {
            ++i;
        }
    }
    return found;
}

QString name(const Reference& r)
{
    QString s = QStringLiteral("Proverbs %1").arg(r.chapter);
    if (r.firstVerse > 0)
        s += QStringLiteral(":%1").arg(r.firstVerse);
    if (r.lastVerse > r.firstVerse)
        s += QStringLiteral("-%1").arg(r.lastVerse);
    return s;
}

} // namespace references
