// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the whole book: every verse of the chapters that holds the typed
// words where words begin, in book order, with the places of the matching words.
// Plain logic over the chapter texts; the window that lists the hits uses it.
#pragma once

#include <QList>
#include <QVarLengthArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace versesearch {

// A record of the chapter table: its title ("Chapter 3") and its text, one verse a
// line ("5 Trust in the LORD …"), lines separated by CR LF.
struct Chapter {
    QString title;
    QString text;
};

struct Verse {
    int chapter = 0;        // the number in the chapter's title
    int number = 0;         // the number at the start of its line
    QString title;          // the chapter's title, as the chapter list names it
    qsizetype inChapter = 0; // where the verse's words start in the chapter text
    qsizetype at = 0;       // where they start in the book's text (VerseSearch::text)
    qsizetype length = 0;
};

// Characters of a verse's text: from `start`, `length` of them.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

struct Hit {
    int verse = 0;     // index into VerseSearch::verses()
    QVarLengthArray<Span, 4> spans; // the matching words, in order, none touching another
};

enum class Mode {
    AllWords, // every typed word begins a word of the verse, in any order
    Phrase,   // the typed words, one space between, begin at the start of a word
};

// The verses of one chapter text: each line that starts with a verse number (ASCII
// digits, at most nine) and one space; the rest of the line is the verse. A line
// break is CR LF, a lone CR or a lone LF. `inChapter` and `length` are set.
std::vector<Verse> splitVerses(QStringView chapterText);

// "Chapter 12" gives 12; anything else 0.
int chapterNumber(QStringView title);

// A letter, digit or mark, or an apostrophe between two of them ("father's" is one word).
bool isWordCharacter(QStringView text, qsizetype at);

class VerseSearch final {
public:
    VerseSearch() = default;
    // The chapters whose titles name a number, in the order of those numbers.
    explicit VerseSearch(const QList<Chapter>& chapters);

    const std::vector<Verse>& verses() const { return m_verses; }
    QStringView text(const Verse& v) const { return QStringView(m_text).sliced(v.at, v.length); }
    // The index of verse `number` of chapter `chapter` in verses(), or -1.
    int indexOf(int chapter, int number) const;

    // The verses that hold the typed words, in book order. Ignoring case compares
    // both sides in upper case as the find dialogs do; ’ and ' are one character.
    // Words are parted by white space, and a phrase's runs of it are one space;
    // typed text without any other character finds nothing.
    std::vector<Hit> find(QStringView typed, Mode mode, bool ignoreCase) const;

private:
    // A place where a word begins, and the end of its verse.
    struct WordStart {
        qsizetype at;
        qsizetype wordEnd;
        qsizetype verseEnd;
        int verse;
    };
    // The places where the typed text begins a word: one range of the sorted starts.
    std::pair<const WordStart*, const WordStart*> startsOf(QStringView token, bool ignoreCase) const;
    qsizetype matchEnd(const WordStart& start, qsizetype length) const;

    QString m_text;  // every verse's text, each followed by a line feed
    QString m_plain; // the same as compared: a typographic apostrophe made straight
    QString m_upper; // that in upper case, character for character
    std::vector<Verse> m_verses;
    // Every word start, sorted by the text that follows it up to its verse's end,
    // as it stands and in upper case.
    std::vector<WordStart> m_exact;
    std::vector<WordStart> m_folded;
};

} // namespace versesearch
