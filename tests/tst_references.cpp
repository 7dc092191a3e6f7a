// SPDX-License-Identifier: GPL-3.0-or-later
// The recogniser of references: a table of texts, each drawn with its references
// bracketed, held against the recogniser and its slow model; the verse counts against
// the chapter database.
#include "support/datafolder.h"
#include "support/referencemodel.h"
#include "records/recordsource.h"
#include "search/references.h"
#include "search/versesearch.h"

#include <QDir>
#include <QTest>

namespace {
// The text with each reference bracketed and what it names after a bar:
// "see [Prov 3:5-6|3:5-6]", "[Proverbs 3|3]".
QString drawn(const QString& text, const QList<references::Reference>& found)
{
    QString out;
    qsizetype from = 0;
    for (const references::Reference& r : found) {
        out += text.mid(from, r.position - from);
        QString names = QString::number(r.chapter);
        // A firstVerse of 0 stands for a chapter alone, so only the chapter number goes after the
        // bar, as in "[Proverbs 3|3]".
        if (r.firstVerse > 0)
            names += QStringLiteral(":%1").arg(r.firstVerse);
        // A range of one such as "3:5-5" has lastVerse equal to firstVerse, so it is drawn "3:5".
        // The dash part appears only when the range really spans more than one verse.
        if (r.lastVerse > r.firstVerse)
            names += QStringLiteral("-%1").arg(r.lastVerse);
        // The bracket holds the matched span exactly as written, so its spacing, full stops and
        // case can be checked against the input.
        out += u'[' + text.mid(r.position, r.length) + u'|' + names + u']';
        // The copying assumes found is in ascending position order and that no two references
        // overlap. For example, "see 3:5." with one reference at position 4, length 3, copies "see
        // ", appends "[3:5|3:5]", then the ".".
        from = r.position + r.length;
    }
    // With nothing found, the whole text comes back unchanged. So a row whose expected drawing
    // equals its text asserts that nothing is recognised.
    return out + text.mid(from);
}
} // namespace

class TestReferences : public QObject {
    Q_OBJECT
private slots:
    void recognises_data();
    void recognises();
    void countsAreTheBooks();
    void names();
};

void TestReferences::recognises_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const QString& text, const QString& expected) {
        QTest::newRow(name) << text << expected;
    };
    // The forms of the name.
    row("full name", "Proverbs 3:5", "[Proverbs 3:5|3:5]");
    row("prov", "see Prov 16:25", "see [Prov 16:25|16:25]");
    row("prov full stop", "Prov. 3:5", "[Prov. 3:5|3:5]");
    row("full stop no space", "Prov.3:5", "[Prov.3:5|3:5]");
    row("pr", "Pr 3:5", "[Pr 3:5|3:5]");
    row("pr full stop", "Pr. 3:5", "[Pr. 3:5|3:5]");
    row("prv", "Prv 3:5", "[Prv 3:5|3:5]");
    row("tab and no-break space", "Prov\t3:5 Prov\u00A03:6", "[Prov\t3:5|3:5] [Prov\u00A03:6|3:6]");
    row("many spaces", "Proverbs   3:5", "[Proverbs   3:5|3:5]");
    // Nothing at all is taken here, not even the bare "3:5", because a letter touches it, as in
    // the "letters touching" row.
    row("name touching the number", "Proverbs3:5", "Proverbs3:5");
    // A longer word is not taken as the name, yet the chapter and verse after the blank still
    // count as a bare reference.
    row("longer word", "Proverbial 3:5 Provs 4:2", "Proverbial [3:5|3:5] Provs [4:2|4:2]");
    row("name inside a word", "approv 3:5", "approv [3:5|3:5]");
    // Case.
    row("upper case", "PROVERBS 3:5", "[PROVERBS 3:5|3:5]");
    row("lower case", "proverbs 3:5", "[proverbs 3:5|3:5]");
    row("mixed case", "pRoV. 3:5 pRv 1:1", "[pRoV. 3:5|3:5] [pRv 1:1|1:1]");
    // Ranges.
    row("range", "Proverbs 3:5-6", "[Proverbs 3:5-6|3:5-6]");
    row("en dash range", "3:5\u20136", "[3:5\u20136|3:5-6]");
    row("range of one", "Prov 3:5-5", "[Prov 3:5-5|3:5]");
    row("range to the last verse", "3:34-35", "[3:34-35|3:34-35]");
    // A range ending beyond the chapter's verse count rejects the whole reference rather than
    // clipping it. Row 73 shows that 3:35 exists.
    row("range past the chapter", "3:35-36 Prov 3:5-99", "3:35-36 Prov 3:5-99");
    row("range backwards", "Prov 3:6-5", "Prov 3:6-5");
    // When a dash has no digit after it, the verse is still taken and the dash is left outside the
    // reference.
    row("dash without a number", "3:5- and 3:5-x", "[3:5|3:5]- and [3:5|3:5]-x");
    row("range then another", "3:5-6-7", "3:5-6-7");
    // A chapter alone.
    row("chapter alone", "Proverbs 3 and Prov 31.", "[Proverbs 3|3] and [Prov 31|31].");
    row("chapter then colon", "Proverbs 3: wisdom", "[Proverbs 3|3]: wisdom");
    // Chapter ranges are not recognised, unlike verse ranges.
    row("chapter range", "Proverbs 3-4", "Proverbs 3-4");
    row("chapter out of the book", "Proverbs 32 Proverbs 0", "Proverbs 32 Proverbs 0");
    row("bare number", "chapter 3 verse 5", "chapter 3 verse 5");
    // Bare chapter and verse.
    row("bare", "see 3:5.", "see [3:5|3:5].");
    row("last verse of the book", "31:31", "[31:31|31:31]");
    row("first verse", "1:1", "[1:1|1:1]");
    // Out of range.
    row("chapter past the book", "Proverbs 32:1 and 32:1", "Proverbs 32:1 and 32:1");
    row("verse past the chapter", "3:99 3:36 Prov 31:32", "3:99 3:36 Prov 31:32");
    row("zeros", "0:1 3:0 Prov 0:5", "0:1 3:0 Prov 0:5");
    // Leading zeros reject the reference rather than being read as the same numbers.
    row("leading zeros", "03:5 3:05", "03:5 3:05");
    row("long numbers", "003:5 3:005 1000:1", "003:5 3:005 1000:1");
    // Other books.
    row("another book", "John 3:16", "John 3:16");
    row("another book numbered", "1 John 3:16 and 2 Kings 2:23", "1 John 3:16 and 2 Kings 2:23");
    row("another book shortened", "Ps. 23:1, Rom 3:23, Jas\t1:5", "Ps. 23:1, Rom 3:23, Jas\t1:5");
    row("another book in capitals", "ROMANS 3:23", "ROMANS 3:23");
    row("book of more than one word", "Song of Solomon 2:1", "Song of Solomon 2:1");
    // "Johnny" is no book, so its numbers count as a bare reference. After a known other book, as
    // in "John 3:16", the numbers are left alone.
    row("a word like a book", "Johnny 3:16 is 3:5", "Johnny [3:16|3:16] is [3:5|3:5]");
    row("named after another book", "John 3:16; Prov 3:16", "John 3:16; [Prov 3:16|3:16]");
    // Punctuation beside.
    row("brackets", "(Prov 3:5)", "([Prov 3:5|3:5])");
    row("quotation marks", "\u201CProv 3:5\u201D", "\u201C[Prov 3:5|3:5]\u201D");
    row("comma list", "Prov 3:5,6", "[Prov 3:5|3:5],6");
    row("semicolon", "Prov 3:5;Prov 4:2", "[Prov 3:5|3:5];[Prov 4:2|4:2]");
    row("full stop after", "Proverbs 3:5.", "[Proverbs 3:5|3:5].");
    row("a second colon", "3:5:7 10:30:15", "3:5:7 10:30:15");
    row("decimal", "3:5.6 1.3:5 2/3:5", "3:5.6 1.3:5 2/3:5");
    row("letters touching", "x3:5 3:5x 10:30am", "x3:5 3:5x 10:30am");
    row("letter beyond ASCII", "\u00E93:5 3:5\u00E9", "\u00E93:5 3:5\u00E9");
    row("digit beyond ASCII", "\u0663:5 3:5\u0663", "\u0663:5 3:5\u0663");
    // A letter outside the Basic Multilingual Plane blocks the match just as "x" does. The emoji
    // and the lone surrogate in the next rows are not letters, so the match still stands.
    row("letter in a surrogate pair", "\U0001D400" "3:5", "\U0001D400" "3:5");
    row("emoji beside", "\U0001F600" "3:5", "\U0001F600" "[3:5|3:5]");
    row("lone surrogate beside", QString(QChar(0xD801)) + "3:5", QString(QChar(0xD801)) + "[3:5|3:5]");
    // Line ends and line breaks.
    row("at a line end", "see Prov 3:5\r\nnext 4:2\r\n", "see [Prov 3:5|3:5]\r\nnext [4:2|4:2]\r\n");
    row("lone line feed", "Prov 3:5\n3:6", "[Prov 3:5|3:5]\n[3:6|3:6]");
    // A line break between the name and the numbers drops the name, but the numbers are still
    // taken as bare.
    row("name then line break", "Proverbs\r\n3:5", "Proverbs\r\n[3:5|3:5]");
    // A break after the colon leaves only the chapter recognised, like "Proverbs 3: wisdom".
    row("break inside the numbers", "Prov 3:\r\n5", "[Prov 3|3]:\r\n5");
    row("other book then line break", "John\r\n3:16", "John\r\n[3:16|3:16]");
    row("other book, blank, lone line feed", "Ps \n3:5", "Ps \n[3:5|3:5]");
    row("empty", "", "");
}

void TestReferences::recognises()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The recogniser and the slow model must give the same drawing for every row.
    QCOMPARE(drawn(text, references::find(text)), expected);
    QCOMPARE(drawn(text, referencemodel::find(text)), expected);
}

// The table of verse counts is the chapter database's.
void TestReferences::countsAreTheBooks()
{
    // Opens the pad table of the built pad.mdb with its title and chapter columns. open() returns
    // an empty string on success.
    RecordSource records(QDir(DataFolder::builtDatabases()).filePath(QStringLiteral("pad.mdb")), QStringLiteral("pad"),
                         {QStringLiteral("title"), QStringLiteral("chapter")});
    QCOMPARE(records.open(), QString());
    const QStringList titles = records.values(QStringLiteral("title"));
    const QStringList texts = records.values(QStringLiteral("chapter"));
    // Each of the 31 rows is one chapter of Proverbs.
    QCOMPARE(titles.size(), 31);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const int chapter = versesearch::chapterNumber(titles[i]);
        const std::vector<versesearch::Verse> verses = versesearch::splitVerses(texts[i]);
        // The verse-count table must match the verses split from each chapter's text. The last
        // verse's number must equal the count, so numbering runs without gaps.
        QCOMPARE(references::versesIn(chapter), int(verses.size()));
        QCOMPARE(verses.back().number, int(verses.size()));
    }
    // Chapters outside 1 to 31 have no verses; this is what the "zeros" and "chapter past the
    // book" rows rely on.
    QCOMPARE(references::versesIn(0), 0);
    QCOMPARE(references::versesIn(32), 0);
}

void TestReferences::names()
{
    // Lowercase short names, a chapter alone and a bare reference are all named with the full book
    // name.
    const QString text = QStringLiteral("pr 3:5-6 and prov. 4 then 5:1");
    const QList<references::Reference> found = references::find(text);
    QCOMPARE(found.size(), 3);
    QCOMPARE(references::name(found[0]), QStringLiteral("Proverbs 3:5-6"));
    QCOMPARE(references::name(found[1]), QStringLiteral("Proverbs 4"));
    QCOMPARE(references::name(found[2]), QStringLiteral("Proverbs 5:1"));
}

QTEST_GUILESS_MAIN(TestReferences)
#include "tst_references.moc"
