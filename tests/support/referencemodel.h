// SPDX-License-Identifier: GPL-3.0-or-later
// A slow model of the recogniser of references, written apart from it: the text is
// first drawn as ASCII, a character a unit (letters in lower case, every other letter,
// digit or mark as "W", the no-break space as a space, the en dash as "-", anything
// else as "#"), then regular expressions are tried at every place of that drawing.
// Shared by the tests and the fuzzer.
#pragma once

#include "search/references.h"

#include <QRegularExpression>
#include <QString>

namespace referencemodel {

inline QString drawing(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            out += QChar::isLetterOrNumber(c) || QChar::isMark(c) ? "WW" : "##";
            ++i;
        } else if (u < 0x80) {
            out += QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
        } else if (u == 0x00A0) {
            out += u' ';
        } else if (u == 0x2013) {
            out += u'-';
        } else {
            out += !s[i].isSurrogate() && (s[i].isLetterOrNumber() || s[i].isMark()) ? u'W' : u'#';
        }
    }
    return out;
}

inline bool isWord(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'W';
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "5", not "05" nor "123"; 0 otherwise.
inline int number(const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 2 || digits[0] == u'0')
        return 0;
    return digits.toInt();
}

inline QList<references::Reference> find(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "((proverbs|prov|prv|pr)(\\.[ \\t]*|[ \\t]+))?([0-9]+)(:([0-9]+)(-([0-9]+))?)?"));
    // Another book's name, whole, then blanks up to the end.
    static const QRegularExpression otherBook(QStringLiteral(
        "(?<![a-z0-9W])(genesis|gen|gn|exodus|exod|exo|leviticus|lev|lv|numbers|num|nm|nb|deuteronomy|deut|dt|"
        "joshua|josh|jos|judges|judg|jdg|jg|ruth|rth|samuel|sam|sm|kings|kgs|chronicles|chron|chr|ezra|ezr|"
        "nehemiah|neh|esther|esth|est|job|jb|psalms|psalm|ps|pss|psa|ecclesiastes|eccles|eccl|ecc|qoh|song|"
        "songs|solomon|canticles|cant|isaiah|isa|jeremiah|jer|jr|lamentations|lam|ezekiel|ezek|eze|ezk|daniel|"
        "dan|dn|hosea|hos|joel|jl|amos|obadiah|obad|jonah|jnh|micah|mic|nahum|nah|habakkuk|hab|hb|zephaniah|"
        "zeph|zep|zp|haggai|hag|hg|zechariah|zech|zec|zc|malachi|mal|ml|matthew|matt|mt|mark|mk|luke|lk|john|"
        "jn|jhn|acts|romans|rom|rm|corinthians|cor|galatians|gal|ephesians|eph|ephes|philippians|phil|php|"
        "colossians|col|thessalonians|thess|thes|timothy|tim|titus|tit|philemon|philem|phm|hebrews|heb|james|"
        "jas|peter|pet|jude|revelation|rev|rv)\\.?[ \\t]+\\z"));
    static const QString beforeNumbers = QStringLiteral(":-./");

    const QString d = drawing(text);
    QList<references::Reference> out;
    qsizetype p = 0;
    while (p < d.size()) {
        const bool candidate = !(p > 0 && isWord(d[p - 1]));
        const QRegularExpressionMatch m = candidate
            ? form.match(d, p, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
            : QRegularExpressionMatch();
        if (!m.hasMatch()) {
            ++p;
            continue;
        }
        const bool named = m.hasCaptured(1);
        const bool withVerse = m.hasCaptured(5);
        const qsizetype end = m.capturedEnd(0);
        const int chapter = number(m.captured(4));
        const int first = withVerse ? number(m.captured(6)) : 0;
        const int last = m.hasCaptured(8) ? number(m.captured(8)) : first;
        const int verses = references::versesIn(chapter);
        bool ok = verses > 0 && (named || withVerse);
        if (withVerse)
            ok = ok && first >= 1 && last >= first && last <= verses;
        if (end < d.size() && isWord(d[end]))
            ok = false;
        if (end + 1 < d.size() && beforeNumbers.contains(d[end]) && isDigit(d[end + 1]))
            ok = false;
        if (!named && p > 0 && beforeNumbers.contains(d[p - 1]))
            ok = false;
        if (!named && ok && otherBook.match(QStringView(d).first(p)).hasMatch())
            ok = false;
        if (!ok) {
            ++p;
            continue;
        }
        out.append({p, end - p, chapter, first, last});
        p = end;
    }
    return out;
}

} // namespace referencemodel
