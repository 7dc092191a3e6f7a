// SPDX-License-Identifier: GPL-3.0-or-later
// References to verses of Proverbs written in plain text ("Prov 3:5", "Proverbs 3",
// "3:5-6"): where they stand in the text and which chapter and verses they name.
// Plain logic; the notes box shows what it finds as links.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace references {

struct Reference {
    qsizetype position = 0; // where its first character stands in the text
    qsizetype length = 0;   // UTF-16 units, from the book's name or the chapter's number
    int chapter = 0;
    int firstVerse = 0; // 0: the chapter alone ("Proverbs 3")
    int lastVerse = 0;  // the same as firstVerse unless a range is written
    friend bool operator==(const Reference&, const Reference&) = default;
};

// How many verses the chapter holds; 0 for a number that is no chapter of the book.
int versesIn(int chapter);

// Every reference in the text, in order, none overlapping another. A reference is
//   [name] chapter [":" verse ["-" or "–" verse]]
// where the name is "Proverbs", "Prov", "Prv" or "Pr" in any case, followed by a
// full stop or by spaces, tabs or no-break spaces (after a full stop these may be
// left out). Without a name the verse must be written ("3:5"), the reference must
// not follow ":", "-", "–", "." or "/", nor the name of another book of the Bible
// ("John 3:16"). Numbers are ASCII digits without a leading zero, and name a chapter
// of the book, verses of that chapter, a range in order. A reference stands alone: no
// letter, digit or mark touches either end, and none of ":-–./" followed by a digit
// comes after it ("3:5:7", "Proverbs 3-4" and "3:5-6-7" are none). Nothing reaches
// across a line break, so a line's references are found from that line alone.
QList<Reference> find(QStringView text);

// How the program writes it: "Proverbs 3:5", "Proverbs 3:5-6", "Proverbs 3".
QString name(const Reference& r);

} // namespace references
