// SPDX-License-Identifier: GPL-3.0-or-later
#include "likeverses.h"

#include "search/textsearch.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace likeverses {

namespace {
// Words that carry the grammar of a saying, not its matter; sorted.
constexpr std::u16string_view stopWords[] = {
    u"A", u"AN", u"AND", u"ARE", u"ART", u"AS", u"AT", u"BE", u"BEEN", u"BEING", u"BUT", u"BY",
    u"DOTH", u"FOR", u"FROM", u"HATH", u"HE", u"HER", u"HIM", u"HIS", u"I", u"IF", u"IN",
    u"INTO", u"IS", u"IT", u"ITS", u"ME", u"MY", u"NOR", u"NOT", u"O", u"OF", u"ON", u"OR",
    u"SHALL", u"SHALT", u"SHE", u"SO", u"THAN", u"THAT", u"THE", u"THEE", u"THEIR", u"THEM",
    u"THEN", u"THERE", u"THEY", u"THINE", u"THIS", u"THOU", u"THY", u"TO", u"UNTO", u"UPON",
    u"WAS", u"WE", u"WERE", u"WHICH", u"WHO", u"WHOM", u"WILL", u"WITH", u"YE", u"YEA",
    u"YOU", u"YOUR",
};
// isStopWord() searches the table by halves, so an entry out of order fails the build instead of
// being missed.
static_assert(std::is_sorted(std::begin(stopWords), std::end(stopWords)));

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// The words of a verse where they stand, as versesearch parts them.
std::vector<versesearch::Span> wordsOf(QStringView verse)
{
    std::vector<versesearch::Span> words;
    qsizetype p = 0;
    while (p < verse.size()) {
        if (!versesearch::isWordCharacter(verse, p)) {
            ++p;
            continue;
        }
        const qsizetype begin = p;
        while (p < verse.size() && versesearch::isWordCharacter(verse, p))
            p += verse[p].isHighSurrogate() && p + 1 < verse.size() ? 2 : 1;
        words.push_back({begin, p - begin});
    }
    return words;
}

// The word as it is compared: upper case, without a closing 's ("LORD's" is "LORD").
QString comparedForm(QStringView word)
{
    QString upper = textsearch::upperCase(word);
    // More than two characters, so "'S" alone stays; "LORD'S" becomes "LORD".
    if (upper.size() > 2 && upper.endsWith(u'S') && isApostrophe(upper[upper.size() - 2]))
        upper.chop(2);
    return upper;
}
} // namespace

bool isStopWord(QStringView upperWord)
{
    const std::u16string_view word(upperWord.utf16(), size_t(upperWord.size()));
    return std::binary_search(std::begin(stopWords), std::end(stopWords), word);
}

LikeVerses::LikeVerses(const versesearch::VerseSearch& book)
{
    const std::vector<versesearch::Verse>& verses = book.verses();
    QHash<QString, int> wordIds;
    QHash<quint64, int> featureIds;
    // The id of a key, a new one for a key not seen before.
    const auto idOf = [](auto& ids, const auto& key) {
        auto at = ids.constFind(key);
        // Ids go 0, 1, 2 in the order keys are first met, so they index vectors directly.
        if (at == ids.constEnd())
            at = ids.insert(key, int(ids.size()));
        return at.value();
    };
    m_words.resize(verses.size());
    for (size_t v = 0; v < verses.size(); ++v) {
        const QStringView text = book.text(verses[v]);
        m_lengths.push_back(text.size());
        for (const versesearch::Span& s : wordsOf(text)) {
            const QString form = comparedForm(text.sliced(s.start, s.length));
            // Stop words leave no id, so the words either side of one pair up as neighbours.
            if (isStopWord(form))
                continue;
            m_words[v].push_back({idOf(wordIds, form), s});
        }
    }

    // A feature is a word or two words that follow each other once the others are left out.
    for (const std::vector<Word>& words : m_words) {
        std::vector<int> features;
        for (size_t i = 0; i < words.size(); ++i) {
            // Key of a feature: the word's id in the high half, in the low half the next word's
            // id, or all ones for the word alone, which no int id reaches.
            const auto word = quint64(quint32(words[i].id)) << 32;
            features.push_back(idOf(featureIds, word | quint32(-1)));
            if (i + 1 < words.size())
                features.push_back(idOf(featureIds, word | quint32(words[i + 1].id)));
        }
        std::sort(features.begin(), features.end());
        // A feature repeated in a verse counts once, in its postings and its norm.
        features.erase(std::unique(features.begin(), features.end()), features.end());
        m_features.push_back(std::move(features));
    }

    m_postings.resize(size_t(featureIds.size()));
    for (size_t v = 0; v < m_features.size(); ++v) {
        for (int f : m_features[v])
            m_postings[size_t(f)].push_back(int(v));
    }
    // A feature found in few verses tells more: the log of its rarity, squared as in a dot product.
    const double verseCount = double(verses.size());
    m_weight.resize(m_postings.size());
    for (size_t f = 0; f < m_postings.size(); ++f) {
        // No posting list is empty. With 900 verses, a feature in 9 weighs (log 100)² ≈ 21.2; one
        // in every verse weighs 0.
        const double rarity = std::log(verseCount / double(m_postings[f].size()));
        m_weight[f] = rarity * rarity;
    }
    for (const std::vector<int>& features : m_features) {
        double sum = 0;
        for (int f : features)
            sum += m_weight[size_t(f)];
        // The verse's length as a vector of rarities; 0 for a verse with no word or only features
        // found everywhere.
        m_norm.push_back(std::sqrt(sum));
    }
}

std::vector<Like> LikeVerses::like(int verse, int most) const
{
    // A zero norm would divide by zero below; such a verse has no likes.
    if (verse < 0 || verse >= verseCount() || most <= 0 || m_norm[size_t(verse)] == 0)
        return {};
    std::vector<double> shared(m_words.size(), 0.0);
    for (int f : m_features[size_t(verse)]) {
        // shared[v] is the dot product: the weights of the features both verses hold, summed over
        // the asked verse's postings only.
        for (int v : m_postings[size_t(f)])
            shared[size_t(v)] += m_weight[size_t(f)];
    }
    std::vector<Like> likes;
    const double norm = m_norm[size_t(verse)];
    for (size_t v = 0; v < shared.size(); ++v) {
        if (int(v) != verse && shared[v] > 0)
            likes.push_back({int(v), shared[v] / (norm * m_norm[v]), {}});
    }
    // Equal scores keep book order, so the list is the same each time.
    const auto better = [](const Like& a, const Like& b) { return a.score > b.score || (a.score == b.score && a.verse < b.verse); };
    const auto kept = likes.begin() + std::min<qsizetype>(most, qsizetype(likes.size()));
    // Only the `most` best are sorted; the rest are dropped.
    std::partial_sort(likes.begin(), kept, likes.end(), better);
    likes.erase(kept, likes.end());

    QSet<int> asked;
    for (const Word& w : m_words[size_t(verse)])
        asked.insert(w.id);
    // Marks each word of a like verse whose id the asked verse holds, not only words of a shared
    // feature.
    for (Like& l : likes) {
        for (const Word& w : m_words[size_t(l.verse)]) {
            if (asked.contains(w.id))
                l.shared.append(w.span);
        }
    }
    return likes;
}

std::vector<versesearch::Hit> LikeVerses::list(int verse, int most) const
{
    if (verse < 0 || verse >= verseCount())
        return {};
    // First the verse itself, one span over all its text, so it shows wholly bold; its likes
    // follow, best first.
    std::vector<versesearch::Hit> rows{{verse, {{0, m_lengths[size_t(verse)]}}}};
    for (const Like& l : like(verse, most))
        rows.push_back({l.verse, l.shared});
    return rows;
}

} // namespace likeverses
