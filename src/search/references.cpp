// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of references: one pass over the text, looking further only where a
// word starts with P or a number starts.
#include "references.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <iterator>

namespace references {

namespace {
// Verses of each chapter of the King James text.
constexpr std::array<int, 31> verseCounts = {33, 22, 35, 27, 23, 35, 27, 36, 18, 32, 31, 28, 25, 35, 33, 33,
                                             28, 24, 29, 30, 31, 29, 35, 34, 28, 28, 27, 28, 27, 33, 31};

constexpr QLatin1StringView ownNames[] = {QLatin1StringView("proverbs"), QLatin1StringView("prov"),
                                          QLatin1StringView("prv"), QLatin1StringView("pr")};

// Names and usual short forms of the other books of the Bible, and the last word of
// the names of more than one word ("Song of Solomon"). Short forms that are also
// English words ("is", "am", "ex") are left out, so that "it is 3:5" stays a reference.
constexpr QLatin1StringView otherBooks[] = {
    QLatin1StringView("genesis"), QLatin1StringView("gen"), QLatin1StringView("gn"),
    QLatin1StringView("exodus"), QLatin1StringView("exod"), QLatin1StringView("exo"),
    QLatin1StringView("leviticus"), QLatin1StringView("lev"), QLatin1StringView("lv"),
    QLatin1StringView("numbers"), QLatin1StringView("num"), QLatin1StringView("nm"), QLatin1StringView("nb"),
    QLatin1StringView("deuteronomy"), QLatin1StringView("deut"), QLatin1StringView("dt"),
    QLatin1StringView("joshua"), QLatin1StringView("josh"), QLatin1StringView("jos"),
    QLatin1StringView("judges"), QLatin1StringView("judg"), QLatin1StringView("jdg"), QLatin1StringView("jg"),
    QLatin1StringView("ruth"), QLatin1StringView("rth"),
    QLatin1StringView("samuel"), QLatin1StringView("sam"), QLatin1StringView("sm"),
    QLatin1StringView("kings"), QLatin1StringView("kgs"),
    QLatin1StringView("chronicles"), QLatin1StringView("chron"), QLatin1StringView("chr"),
    QLatin1StringView("ezra"), QLatin1StringView("ezr"),
    QLatin1StringView("nehemiah"), QLatin1StringView("neh"),
    QLatin1StringView("esther"), QLatin1StringView("esth"), QLatin1StringView("est"),
    QLatin1StringView("job"), QLatin1StringView("jb"),
    QLatin1StringView("psalms"), QLatin1StringView("psalm"), QLatin1StringView("ps"), QLatin1StringView("pss"),
    QLatin1StringView("psa"),
    QLatin1StringView("ecclesiastes"), QLatin1StringView("eccles"), QLatin1StringView("eccl"),
    QLatin1StringView("ecc"), QLatin1StringView("qoh"),
    QLatin1StringView("song"), QLatin1StringView("songs"), QLatin1StringView("solomon"),
    QLatin1StringView("canticles"), QLatin1StringView("cant"),
    QLatin1StringView("isaiah"), QLatin1StringView("isa"),
    QLatin1StringView("jeremiah"), QLatin1StringView("jer"), QLatin1StringView("jr"),
    QLatin1StringView("lamentations"), QLatin1StringView("lam"),
    QLatin1StringView("ezekiel"), QLatin1StringView("ezek"), QLatin1StringView("eze"), QLatin1StringView("ezk"),
    QLatin1StringView("daniel"), QLatin1StringView("dan"), QLatin1StringView("dn"),
    QLatin1StringView("hosea"), QLatin1StringView("hos"),
    QLatin1StringView("joel"), QLatin1StringView("jl"),
    QLatin1StringView("amos"),
    QLatin1StringView("obadiah"), QLatin1StringView("obad"),
    QLatin1StringView("jonah"), QLatin1StringView("jnh"),
    QLatin1StringView("micah"), QLatin1StringView("mic"),
    QLatin1StringView("nahum"), QLatin1StringView("nah"),
    QLatin1StringView("habakkuk"), QLatin1StringView("hab"), QLatin1StringView("hb"),
    QLatin1StringView("zephaniah"), QLatin1StringView("zeph"), QLatin1StringView("zep"), QLatin1StringView("zp"),
    QLatin1StringView("haggai"), QLatin1StringView("hag"), QLatin1StringView("hg"),
    QLatin1StringView("zechariah"), QLatin1StringView("zech"), QLatin1StringView("zec"), QLatin1StringView("zc"),
    QLatin1StringView("malachi"), QLatin1StringView("mal"), QLatin1StringView("ml"),
    QLatin1StringView("matthew"), QLatin1StringView("matt"), QLatin1StringView("mt"),
    QLatin1StringView("mark"), QLatin1StringView("mk"),
    QLatin1StringView("luke"), QLatin1StringView("lk"),
    QLatin1StringView("john"), QLatin1StringView("jn"), QLatin1StringView("jhn"),
    QLatin1StringView("acts"),
    QLatin1StringView("romans"), QLatin1StringView("rom"), QLatin1StringView("rm"),
    QLatin1StringView("corinthians"), QLatin1StringView("cor"),
    QLatin1StringView("galatians"), QLatin1StringView("gal"),
    QLatin1StringView("ephesians"), QLatin1StringView("eph"), QLatin1StringView("ephes"),
    QLatin1StringView("philippians"), QLatin1StringView("phil"), QLatin1StringView("php"),
    QLatin1StringView("colossians"), QLatin1StringView("col"),
    QLatin1StringView("thessalonians"), QLatin1StringView("thess"), QLatin1StringView("thes"),
    QLatin1StringView("timothy"), QLatin1StringView("tim"),
    QLatin1StringView("titus"), QLatin1StringView("tit"),
    QLatin1StringView("philemon"), QLatin1StringView("philem"), QLatin1StringView("phm"),
    QLatin1StringView("hebrews"), QLatin1StringView("heb"),
    QLatin1StringView("james"), QLatin1StringView("jas"),
    QLatin1StringView("peter"), QLatin1StringView("pet"),
    QLatin1StringView("jude"),
    QLatin1StringView("revelation"), QLatin1StringView("rev"), QLatin1StringView("rv"),
};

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

template<size_t N>
bool isOneOf(QStringView word, const QLatin1StringView (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
                       [word](QLatin1StringView n) { return word.compare(n, Qt::CaseInsensitive) == 0; });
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
    if (!isOneOf(t.sliced(at, end - at), ownNames))
        return at;
    const qsizetype word = end;
    if (end < t.size() && t[end] == u'.')
        ++end;
    while (end < t.size() && isBlank(t[end]))
        ++end;
    return end == word ? at : end;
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
    return begin < end && !wordBefore(t, begin) && isOneOf(t.sliced(begin, end - begin), otherBooks);
}

// The reference that starts at `at`, if one does.
bool referenceAt(QStringView t, qsizetype at, Reference& r)
{
    const qsizetype numberStart = afterOwnName(t, at);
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
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        Reference r;
        if ((isDigit(c) || c == u'p' || c == u'P') && !wordBefore(text, i) && referenceAt(text, i, r)) {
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
