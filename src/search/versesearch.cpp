// SPDX-License-Identifier: GPL-3.0-or-later
#include "versesearch.h"

#include "textsearch.h"

#include <algorithm>
#include <string_view>

namespace versesearch {

namespace {
// The character that starts at `at` (a surrogate pair is one), or the lone unit.
char32_t characterAt(QStringView t, qsizetype at)
{
    const QChar c = t[at];
    if (c.isHighSurrogate() && at + 1 < t.size() && t[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, t[at + 1]);
    return c.unicode();
}

// Where the character that ends just before `at` starts.
qsizetype characterBefore(QStringView t, qsizetype at)
{
    if (at >= 2 && t[at - 1].isLowSurrogate() && t[at - 2].isHighSurrogate())
        return at - 2;
    return at - 1;
}

qsizetype width(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

bool isLetterLike(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool isApostrophe(char32_t c)
{
    return c == u'\'' || c == u'\u2019';
}

// A word begins at `at`: a letter there, and no part of a word before it.
bool beginsWord(QStringView t, qsizetype at)
{
    if (at > 0 && t[at].isLowSurrogate() && t[at - 1].isHighSurrogate())
        return false; // the second half of a character
    if (!isLetterLike(characterAt(t, at)))
        return false;
    return at == 0 || !isWordCharacter(t, characterBefore(t, at));
}

std::u16string_view units(QStringView t)
{
    return {t.utf16(), size_t(t.size())};
}

// < 0: the text sorts before every text that starts with the token; 0: it starts
// with the token; > 0: it sorts after them.
int comparePrefix(std::u16string_view text, std::u16string_view token)
{
    const std::u16string_view head = text.substr(0, token.size());
    const int c = head.compare(token.substr(0, head.size()));
    if (c != 0)
        return c;
    return head.size() == token.size() ? 0 : -1;
}

// Both apostrophes compare as the straight one. (No copy when there is no other.)
QString straightApostrophes(QString text)
{
    if (text.contains(u'\u2019'))
        text.replace(u'\u2019', u'\'');
    return text;
}

// The typed words: parted by white space, each once.
QList<QStringView> wordsOf(QStringView typed)
{
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < typed.size()) {
        while (i < typed.size() && typed[i].isSpace())
            ++i;
        const qsizetype begin = i;
        while (i < typed.size() && !typed[i].isSpace())
            ++i;
        if (i > begin)
            words << typed.sliced(begin, i - begin);
    }
    return words;
}
} // namespace

bool isWordCharacter(QStringView text, qsizetype at)
{
    const char32_t c = characterAt(text, at);
    if (isLetterLike(c))
        return true;
    if (!isApostrophe(c) || at == 0 || at + 1 >= text.size())
        return false;
    return isLetterLike(characterAt(text, characterBefore(text, at))) && isLetterLike(characterAt(text, at + 1));
}

int chapterNumber(QStringView title)
{
    const QLatin1String prefix("Chapter ");
    if (!title.startsWith(prefix))
        return 0;
    const QStringView digits = title.sliced(prefix.size());
    if (digits.isEmpty() || digits.size() > 9 || digits.front() == u'0')
        return 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return digits.toInt();
}

std::vector<Verse> splitVerses(QStringView chapterText)
{
    std::vector<Verse> verses;
    const qsizetype n = chapterText.size();
    qsizetype line = 0;
    while (line <= n) {
        qsizetype end = line;
        while (end < n && chapterText[end] != u'\r' && chapterText[end] != u'\n')
            ++end;
        qsizetype digits = line;
        while (digits < end && digits - line < 10 && chapterText[digits] >= u'0' && chapterText[digits] <= u'9')
            ++digits;
        const qsizetype count = digits - line;
        if (count >= 1 && count <= 9 && digits < end && chapterText[digits] == u' ') {
            Verse v;
            v.number = chapterText.sliced(line, count).toInt();
            v.inChapter = digits + 1;
            v.length = end - v.inChapter;
            verses.push_back(v);
        }
        if (end == n)
            break;
        line = end + (chapterText[end] == u'\r' && end + 1 < n && chapterText[end + 1] == u'\n' ? 2 : 1);
    }
    return verses;
}

VerseSearch::VerseSearch(const QList<Chapter>& chapters)
{
    std::vector<std::pair<int, const Chapter*>> numbered;
    for (const Chapter& c : chapters) {
        if (const int number = chapterNumber(c.title))
            numbered.emplace_back(number, &c);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [number, chapter] : numbered) {
        for (Verse v : splitVerses(chapter->text)) {
            v.chapter = number;
            v.title = chapter->title;
            v.at = m_text.size();
            m_text += QStringView(chapter->text).sliced(v.inChapter, v.length);
            m_text += u'\n'; // no word goes on past it
            m_verses.push_back(v);
        }
    }
    m_plain = straightApostrophes(m_text);
    m_upper = textsearch::upperCase(m_plain);

    for (int i = 0; i < int(m_verses.size()); ++i) {
        const Verse& v = m_verses[size_t(i)];
        const QStringView verse = text(v);
        for (qsizetype p = 0; p < verse.size(); ++p) {
            if (!beginsWord(verse, p))
                continue;
            qsizetype end = p;
            while (end < verse.size() && isWordCharacter(verse, end))
                end += width(characterAt(verse, end));
            m_exact.push_back({v.at + p, v.at + end, v.at + v.length, i});
        }
    }
    m_folded = m_exact;
    const auto sortBy = [](const QString& text) {
        return [t = units(text)](const WordStart& a, const WordStart& b) {
            return t.substr(size_t(a.at), size_t(a.verseEnd - a.at)) < t.substr(size_t(b.at), size_t(b.verseEnd - b.at));
        };
    };
    std::sort(m_exact.begin(), m_exact.end(), sortBy(m_plain));
    std::sort(m_folded.begin(), m_folded.end(), sortBy(m_upper));
}

int VerseSearch::indexOf(int chapter, int number) const
{
    const auto at = std::find_if(m_verses.begin(), m_verses.end(),
                                 [&](const Verse& v) { return v.chapter == chapter && v.number == number; });
    return at == m_verses.end() ? -1 : int(at - m_verses.begin());
}

std::pair<const VerseSearch::WordStart*, const VerseSearch::WordStart*>
VerseSearch::startsOf(QStringView token, bool ignoreCase) const
{
    const std::vector<WordStart>& starts = ignoreCase ? m_folded : m_exact;
    const std::u16string_view t = units(ignoreCase ? QStringView(m_upper) : QStringView(m_plain));
    const std::u16string_view wanted = units(token);
    // A comparison reads no further than the verse's end, however long the token.
    const auto order = [&](const WordStart& s) {
        return comparePrefix(t.substr(size_t(s.at), size_t(s.verseEnd - s.at)), wanted);
    };
    const WordStart* first = starts.data();
    const WordStart* last = first + starts.size();
    const WordStart* begin = std::partition_point(first, last, [&](const WordStart& s) { return order(s) < 0; });
    const WordStart* end = std::partition_point(begin, last, [&](const WordStart& s) { return order(s) == 0; });
    return {begin, end};
}

qsizetype VerseSearch::matchEnd(const WordStart& start, qsizetype length) const
{
    // A match covers the typed text and, where it stops inside a word or at its
    // end, the rest of that word: "wis" marks "wisdom".
    qsizetype end = start.at + length;
    if (end <= start.wordEnd)
        return start.wordEnd; // within the first word, as most typed words are
    const QStringView verse = QStringView(m_text).first(start.verseEnd);
    if (end < start.verseEnd && verse[end].isLowSurrogate() && verse[end - 1].isHighSurrogate())
        ++end; // the typed text stopped inside a character
    if (!isWordCharacter(verse, characterBefore(verse, end)))
        return end;
    while (end < start.verseEnd && isWordCharacter(verse, end))
        end += width(characterAt(verse, end));
    return end;
}

std::vector<Hit> VerseSearch::find(QStringView typedAsIs, Mode mode, bool ignoreCase) const
{
    // What is typed or pasted reads as words: a phrase's runs of white space (tabs,
    // no-break spaces, line breaks) are one space, with none at either end.
    const QString typed = straightApostrophes(
        mode == Mode::Phrase ? typedAsIs.toString().simplified() : typedAsIs.toString());
    QList<QStringView> tokens;
    if (mode == Mode::AllWords)
        tokens = wordsOf(typed);
    else if (!typed.isEmpty())
        tokens << typed;
    if (tokens.isEmpty())
        return {};

    QList<QString> folded; // the tokens as compared, each once
    for (QStringView t : tokens)
        folded << (ignoreCase ? textsearch::upperCase(t) : t.toString());
    std::sort(folded.begin(), folded.end());
    folded.erase(std::unique(folded.begin(), folded.end()), folded.end());

    // How many of the tokens each verse holds; the last token counted for it.
    std::vector<std::pair<int, int>> held(m_verses.size(), {0, -1});
    struct Match {
        const WordStart* start;
        qsizetype length;
    };
    std::vector<Match> matches;
    for (int k = 0; k < folded.size(); ++k) {
        const auto [begin, end] = startsOf(folded[k], ignoreCase);
        if (begin == end)
            return {}; // a word that no verse holds
        matches.reserve(matches.size() + size_t(end - begin));
        for (const WordStart* s = begin; s != end; ++s) {
            auto& [count, lastToken] = held[size_t(s->verse)];
            if (lastToken != k) {
                lastToken = k;
                ++count;
            }
            matches.push_back({s, folded[k].size()});
        }
    }

    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.start->at < b.start->at; });
    std::vector<Hit> hits;
    const int wanted = int(folded.size());
    qsizetype spanEnd = 0; // where the last span of the current hit ends, in the book's text
    for (const Match& m : matches) {
        // Verses lie in the book's text in book order, so the matches come verse by verse.
        const int verse = m.start->verse;
        if (held[size_t(verse)].first != wanted)
            continue;
        if (hits.empty() || hits.back().verse != verse) {
            hits.push_back({verse, {}});
            spanEnd = -1;
        }
        const qsizetype at = m.start->at;
        const qsizetype end = matchEnd(*m.start, m.length);
        Hit& hit = hits.back();
        const qsizetype verseAt = m_verses[size_t(verse)].at;
        if (!hit.spans.isEmpty() && at <= spanEnd) {
            if (end > spanEnd) {
                hit.spans.back().length = end - verseAt - hit.spans.back().start;
                spanEnd = end;
            }
        } else {
            hit.spans.append({at - verseAt, end - at});
            spanEnd = end;
        }
    }
    return hits;
}

} // namespace versesearch
