// SPDX-License-Identifier: GPL-3.0-or-later
// Verses like a verse: the other verses of the book ranked by the words they share
// with it. A word rare in the book counts for more than a common one, words such as
// "the", "and" and "of" count for nothing, and two counted words that follow each
// other in both verses count again, so a saying the book repeats ranks its twin first.
#pragma once

#include "search/versesearch.h"

#include <QStringView>
#include <vector>

namespace likeverses {

// A word that counts for nothing ("the", "and", "of", "thou", …), given in upper case.
bool isStopWord(QStringView upperWord);

struct Like {
    int verse = 0;      // index into VerseSearch::verses()
    double score = 0;   // from 0 (nothing shared) to 1 (the same counted words in the same order)
    QVarLengthArray<versesearch::Span, 4> shared; // the words it shares with the asked verse, in its text
};

class LikeVerses final {
public:
    // Reads every verse of the book once.
    explicit LikeVerses(const versesearch::VerseSearch& book);

    // The `most` verses most like `verse`, best first (equal scores in book order),
    // each sharing at least one counted word with it; never the verse itself.
    std::vector<Like> like(int verse, int most) const;

    // The list that shows them: the verse itself first, the whole of it marked, then
    // the `most` verses most like it with the words they share marked. Empty for no verse.
    std::vector<versesearch::Hit> list(int verse, int most) const;

    int verseCount() const { return int(m_words.size()); }

private:
    struct Word {
        int id;                   // the same for the same word, in any case, with or without 's
        versesearch::Span span;   // where it stands in its verse
    };
    std::vector<std::vector<Word>> m_words;    // each verse's counted words, in order
    // Each verse's features, sorted: a counted word, or two that follow each other
    // once the others are left out, each once.
    std::vector<std::vector<int>> m_features;
    std::vector<std::vector<int>> m_postings;  // for each feature the verses that hold it
    std::vector<double> m_weight;              // each feature's weight: its rarity, squared
    std::vector<double> m_norm;                // each verse's length as a vector of weights
    std::vector<qsizetype> m_lengths;          // each verse's length in characters
};

} // namespace likeverses
