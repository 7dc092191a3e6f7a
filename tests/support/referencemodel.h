// SPDX-License-Identifier: GPL-3.0-or-later
// A slow model of the recogniser of references, written apart from it: the text is
// first drawn as ASCII, a character a unit (letters in lower case, every other letter,
// digit or mark as "W", the no-break space as a space, the en dash as "-", anything
// else as "#"), then regular expressions are tried at every place of that drawing.
// Shared by the tests and the fuzzer.
#pragma once

#include "search/references.h"

#include <QString>
#include <regex>
#include <string>

namespace referencemodel {

inline std::string drawing(const QString& s)
{
    std::string out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            out += QChar::isLetterOrNumber(c) || QChar::isMark(c) ? "WW" : "##";
            ++i;
        } else if (u < 0x80) {
            out += char(u >= 'A' && u <= 'Z' ? u + 32 : u);
        } else if (u == 0x00A0) {
            out += ' ';
        } else if (u == 0x2013) {
            out += '-';
        } else {
            out += !s[i].isSurrogate() && (s[i].isLetterOrNumber() || s[i].isMark()) ? 'W' : '#';
        }
    }
    return out;
}

inline bool isWord(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == 'W';
}

// "5", not "05" nor "123"; 0 otherwise.
inline int number(const std::string& digits)
{
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return 0;
    return std::stoi(digits);
}

inline QList<references::Reference> find(const QString& text)
{
    static const std::regex form(
        "((proverbs|prov|prv|pr)(\\.[ \\t]*|[ \\t]+))?([0-9]+)(:([0-9]+)(-([0-9]+))?)?");
    static const std::regex otherBook(
        "(^|[^a-z0-9W])(genesis|gen|gn|exodus|exod|exo|leviticus|lev|lv|numbers|num|nm|nb|deuteronomy|deut|dt|"
        "joshua|josh|jos|judges|judg|jdg|jg|ruth|rth|samuel|sam|sm|kings|kgs|chronicles|chron|chr|ezra|ezr|"
        "nehemiah|neh|esther|esth|est|job|jb|psalms|psalm|ps|pss|psa|ecclesiastes|eccles|eccl|ecc|qoh|song|"
        "songs|solomon|canticles|cant|isaiah|isa|jeremiah|jer|jr|lamentations|lam|ezekiel|ezek|eze|ezk|daniel|"
        "dan|dn|hosea|hos|joel|jl|amos|obadiah|obad|jonah|jnh|micah|mic|nahum|nah|habakkuk|hab|hb|zephaniah|"
        "zeph|zep|zp|haggai|hag|hg|zechariah|zech|zec|zc|malachi|mal|ml|matthew|matt|mt|mark|mk|luke|lk|john|"
        "jn|jhn|acts|romans|rom|rm|corinthians|cor|galatians|gal|ephesians|eph|ephes|philippians|phil|php|"
        "colossians|col|thessalonians|thess|thes|timothy|tim|titus|tit|philemon|philem|phm|hebrews|heb|james|"
        "jas|peter|pet|jude|revelation|rev|rv)\\.?[ \\t]+$");
    static const std::string beforeNumbers = ":-./";

    const std::string d = drawing(text);
    QList<references::Reference> out;
    size_t p = 0;
    while (p < d.size()) {
        std::smatch m;
        const bool candidate = !(p > 0 && isWord(d[p - 1]));
        if (!candidate
            || !std::regex_search(d.cbegin() + std::ptrdiff_t(p), d.cend(), m, form, std::regex_constants::match_continuous)) {
            ++p;
            continue;
        }
        const bool named = m[1].matched;
        const size_t end = p + size_t(m.length(0));
        const int chapter = number(m[4].str());
        const int first = m[6].matched ? number(m[6].str()) : 0;
        const int last = m[8].matched ? number(m[8].str()) : first;
        const int verses = references::versesIn(chapter);
        bool ok = verses > 0 && (named || m[5].matched);
        if (m[5].matched)
            ok = ok && first >= 1 && last >= first && last <= verses;
        if (end < d.size() && isWord(d[end]))
            ok = false;
        if (end + 1 < d.size() && beforeNumbers.find(d[end]) != std::string::npos && d[end + 1] >= '0' && d[end + 1] <= '9')
            ok = false;
        if (!named && p > 0 && beforeNumbers.find(d[p - 1]) != std::string::npos)
            ok = false;
        if (!named && ok && std::regex_search(d.substr(0, p), otherBook))
            ok = false;
        if (!ok) {
            ++p;
            continue;
        }
        out.append({qsizetype(p), qsizetype(end - p), chapter, first, last});
        p = end;
    }
    return out;
}

} // namespace referencemodel
