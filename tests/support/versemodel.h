// SPDX-License-Identifier: GPL-3.0-or-later
// A slow model of the search of the whole book, written apart from the program's:
// each chapter text is cut into its lines, each verse line into number and text,
// each verse into characters (a surrogate pair is one), and every typed word is
// tried at every character that begins a word. Shared by the tests and the fuzzer.
// (No regular expression reads the chapter texts: one fails on a lone surrogate.)
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace versemodel {

struct Chapter {
    QString title;
    QString text;
};

// A hit: "3:5", and the matching places in the verse text, [start, end) in UTF-16 units.
struct Hit {
    QString reference;
    QString title;
    qsizetype inChapter = 0; // where the verse text starts in the chapter text
    QList<std::pair<qsizetype, qsizetype>> spans;
};

// A character of a verse: its code and where its units start.
struct Character {
    char32_t code;
    qsizetype at;
    qsizetype units;
};

inline QList<Character> charactersOf(const QString& s)
{
    QList<Character> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out.append({QChar::surrogateToUcs4(s[i], s[i + 1]), i, 2});
            ++i;
        } else {
            out.append({s[i].unicode(), i, 1});
        }
    }
    return out;
}

// Upper case, one character at a time, keeping the number of units.
inline QString upperEach(const QString& s)
{
    QString out;
    for (const Character& c : charactersOf(s)) {
        const char32_t u = QChar::toUpper(c.code);
        const bool sameUnits = QChar::requiresSurrogates(u) == QChar::requiresSurrogates(c.code) && !QChar::isSurrogate(u);
        if (!sameUnits)
            out += s.mid(c.at, c.units);
        else if (QChar::requiresSurrogates(u))
            out += QChar(QChar::highSurrogate(u)), out += QChar(QChar::lowSurrogate(u));
        else
            out += QChar(char16_t(u)); // (QString::fromUcs4 would drop a U+FEFF as a byte order mark)
    }
    return out;
}

inline bool letterLike(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Whether each character is part of a word: letters, digits and marks, and an
// apostrophe with one of them on either side.
inline std::vector<bool> wordFlags(const QList<Character>& cs)
{
    std::vector<bool> flags(size_t(cs.size()));
    for (qsizetype i = 0; i < cs.size(); ++i) {
        const char32_t c = cs[i].code;
        const bool apostrophe = (c == U'\'' || c == U'\u2019') && i > 0 && i + 1 < cs.size()
            && letterLike(cs[i - 1].code) && letterLike(cs[i + 1].code);
        flags[size_t(i)] = letterLike(c) || apostrophe;
    }
    return flags;
}

// Both apostrophes compare as the straight one.
inline QString straightApostrophes(QString s)
{
    return s.replace(QChar(0x2019), QChar(u'\''));
}

inline QList<Hit> find(QList<Chapter> chapters, const QString& typedAsIs, bool phrase, bool ignoreCase)
{
    const QString typed = straightApostrophes(typedAsIs);
    QStringList words;
    if (phrase) {
        // Runs of white space are one space; none at either end.
        QString phraseText;
        bool space = false;
        for (QChar c : typed) {
            if (c.isSpace()) {
                space = !phraseText.isEmpty();
                continue;
            }
            if (space)
                phraseText += u' ';
            space = false;
            phraseText += c;
        }
        if (!phraseText.isEmpty())
            words << phraseText;
    } else {
        QString word;
        for (QChar c : typed) {
            if (c.isSpace()) {
                if (!word.isEmpty())
                    words << word;
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.isEmpty())
            words << word;
    }
    if (words.isEmpty())
        return {};
    if (ignoreCase) {
        for (QString& w : words)
            w = upperEach(w);
    }

    static const QRegularExpression titleForm(
        QRegularExpression::anchoredPattern(QStringLiteral("Chapter ([1-9][0-9]{0,8})")));
    std::vector<std::pair<int, Chapter>> numbered;
    for (const Chapter& c : chapters) {
        const auto m = titleForm.match(c.title);
        if (m.hasMatch())
            numbered.emplace_back(m.captured(1).toInt(), c);
    }
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<Hit> hits;
    for (const auto& [number, chapter] : numbered) {
        // The lines and where each starts: CR LF, CR and LF each end one.
        QList<std::pair<qsizetype, QString>> lines{{0, QString()}};
        for (qsizetype i = 0; i < chapter.text.size(); ++i) {
            const QChar c = chapter.text[i];
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && chapter.text.mid(i + 1, 1) == QLatin1String("\n"))
                    ++i;
                lines.append({i + 1, QString()});
            } else {
                lines.back().second += c;
            }
        }
        for (const auto& [here, line] : lines) {
            // A verse line: one to nine digits, a space, the verse.
            qsizetype digits = 0;
            while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
                ++digits;
            if (digits < 1 || digits > 9 || line.mid(digits, 1) != QLatin1String(" "))
                continue;
            const QString verse = line.mid(digits + 1);
            const int verseNumber = line.left(digits).toInt();
            const QString compared = straightApostrophes(ignoreCase ? upperEach(verse) : verse);
            const QList<Character> cs = charactersOf(verse);
            const std::vector<bool> inWord = wordFlags(cs);

            QList<std::pair<qsizetype, qsizetype>> found;
            bool all = true;
            for (const QString& w : words) {
                bool any = false;
                for (qsizetype i = 0; i < cs.size(); ++i) {
                    const bool starts = letterLike(cs[i].code) && (i == 0 || !inWord[size_t(i - 1)]);
                    if (!starts || compared.mid(cs[i].at, w.size()) != w)
                        continue;
                    any = true;
                    // The match ends after the typed text, or after the rest of the word it ends in.
                    const qsizetype endUnit = cs[i].at + w.size();
                    qsizetype k = i;
                    while (k < cs.size() && cs[k].at + cs[k].units <= endUnit)
                        ++k; // k: the first character not wholly typed
                    qsizetype end = k < cs.size() ? cs[k].at : verse.size();
                    if (k < cs.size() && cs[k].at < endUnit)
                        end = cs[k].at + cs[k].units, ++k; // typed up to inside it
                    if (k > 0 && inWord[size_t(k - 1)]) {
                        while (k < cs.size() && inWord[size_t(k)])
                            end = cs[k].at + cs[k].units, ++k;
                    }
                    found.append({cs[i].at, end});
                }
                all = all && any;
            }
            if (!all)
                continue;
            std::sort(found.begin(), found.end());
            Hit hit{QStringLiteral("%1:%2").arg(number).arg(verseNumber), chapter.title, here + digits + 1, {}};
            for (const auto& [start, end] : found) {
                if (!hit.spans.isEmpty() && start <= hit.spans.back().second)
                    hit.spans.back().second = std::max(hit.spans.back().second, end);
                else
                    hit.spans.append({start, end});
            }
            hits.append(hit);
        }
    }
    return hits;
}

} // namespace versemodel
