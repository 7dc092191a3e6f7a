// SPDX-License-Identifier: GPL-3.0-or-later
// The text search of the find dialogs: a table of texts, carets and search texts, and
// the search held against a plain one, and the search of bytes against the search of
// text. Logic only: no application, no widget.
#include "search/bytesearch.h"
#include "search/textsearch.h"
#include "storage/cp1252.h"

#include <QRandomGenerator>
#include <QTest>

class TestTextSearch final : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void emptySearchTextDoesNothing();
    void indexOfAgreesWithPlainSearch();
    void everyCharacterIsFoundByItsUpperCase();
    void byteSearchAgreesWithTextSearch();
};

void TestTextSearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("expectStart");
    QTest::addColumn<int>("expectLength");
    QTest::addColumn<QString>("message"); // empty: none shown

    QTest::newRow("ignore case finds a capitalised word") << "The Wisdom of old" << 0 << "wisdom" << true << 4 << 6 << "";
    QTest::newRow("ignore case finds an upper-case word") << "HEAR WISDOM" << 0 << "wisdom" << true << 5 << 6 << "";
    QTest::newRow("upper-case search text finds lower case") << "get wisdom" << 0 << "WISDOM" << true << 4 << 6 << "";
    QTest::newRow("ignore case beyond ASCII") << "Ärger and ÿ" << 0 << "ärger AND Ÿ" << true << 0 << 11 << "";
    QTest::newRow("case kept misses a capitalised word") << "The Wisdom" << 0 << "wisdom" << false << 10 << 0 << "wisdom not found";
    QTest::newRow("case kept passes over a capitalised word") << "Wisdom and wisdom" << 0 << "wisdom" << false << 11 << 6 << "";
    QTest::newRow("message in upper case when ignoring case") << "folly" << 0 << "Wisdom" << true << 5 << 0 << "WISDOM not found";
    QTest::newRow("hit ending at the end of the text") << "seek wisdom" << 0 << "wisdom" << true << 5 << 6 << "";
    QTest::newRow("whole text is the hit") << "wisdom" << 0 << "wisdom" << false << 0 << 6 << "";
    QTest::newRow("search text longer than the rest") << "the wisdom" << 7 << "dom and" << true << 10 << 0 << "DOM AND not found";
    QTest::newRow("search text longer than the text") << "wis" << 0 << "wisdom" << false << 3 << 0 << "wisdom not found";
    QTest::newRow("empty target") << "" << 0 << "a" << false << 0 << 0 << "a not found";
    QTest::newRow("hit before the caret is not searched") << "wisdom and folly" << 5 << "wisdom" << true << 16 << 0 << "WISDOM not found";
    QTest::newRow("caret in the middle finds the next hit") << "wisdom and wisdom" << 1 << "wisdom" << true << 11 << 6 << "";
    QTest::newRow("caret on a hit finds it again") << "get wisdom, get wisdom" << 4 << "wisdom" << true << 4 << 6 << "";
    QTest::newRow("caret at the end fails though the text occurs") << "wisdom" << 6 << "wisdom" << true << 6 << 0 << "WISDOM not found";
    QTest::newRow("caret past the end counts as the end") << "wisdom" << 40 << "wisdom" << false << 6 << 0 << "wisdom not found";
    QTest::newRow("trailing space only where the text has it") << "wisdom, wisdom is" << 0 << "wisdom " << false << 8 << 7 << "";
    QTest::newRow("trailing space missing at the end") << "get wisdom" << 0 << "wisdom " << false << 10 << 0 << "wisdom  not found";
    QTest::newRow("a lone space is a search text") << "a b" << 0 << " " << false << 1 << 1 << "";
    QTest::newRow("line breaks count two before a hit") << "one\r\ntwo\r\nthree" << 0 << "Three" << true << 10 << 5 << "";
    QTest::newRow("hit across a line break") << "the end\r\nNext line" << 0 << "END\r\nNEXT" << true << 4 << 9 << "";
    QTest::newRow("caret between CR and LF") << "a\r\nb\r\nb" << 2 << "\nb" << false << 2 << 2 << "";

    const QString far = QString(40000, u'a') + QStringLiteral("Wisdom");
    QTest::newRow("hit past 32767") << far << 0 << "wisdom" << true << 40000 << 6 << "";
    const QString twice = QString(33000, u'x') + QStringLiteral("wisdom") + QString(2000, u'x') + QStringLiteral("wisdom");
    QTest::newRow("caret past 32767") << twice << 33001 << "wisdom" << false << 35006 << 6 << "";
    QTest::newRow("failure past 65535 ends at the end") << QString(70000, u'y') << 0 << "wisdom" << true << 70000 << 0 << "WISDOM not found";

    // Upper case one character for one: ß has no single upper-case letter and stays,
    // so positions after it do not shift and STRASSE is not STRAßE.
    QTest::newRow("positions after ß do not shift") << "große Weisheit" << 0 << "weisheit" << true << 6 << 8 << "";
    QTest::newRow("ß matches ß") << "GROßE" << 0 << "große" << true << 0 << 5 << "";
    QTest::newRow("ß is not SS") << "Straße" << 0 << "STRASSE" << true << 6 << 0 << "STRASSE not found";
    QTest::newRow("message keeps ß") << "folly" << 0 << "straße" << true << 5 << 0 << "STRAßE not found";
    // Two letters beyond ASCII upper-case into ASCII: the skip must not pass over them.
    QTest::newRow("dotless i is an I") << QStringLiteral(u"b\u0131b") << 0 << "BIB" << true << 0 << 3 << "";
    QTest::newRow("long s is an S") << QStringLiteral(u"x\u017Fx") << 0 << "xsx" << true << 0 << 3 << "";
    QTest::newRow("kelvin sign is no K") << QStringLiteral(u"\u212Aeep") << 0 << "keep" << true << 4 << 0 << "KEEP not found";
    // The skip looks for a rare digit and a letter of either case together, sixteen
    // places at a time: each keeps its own way of folding case.
    QTest::newRow("rare digit beside a letter in the other case")
        << "Solomon's wisdom is told in the book of 1 Kings, chapters three and four." << 0 << "1 kings" << true
        << 40 << 7 << "";
    QTest::newRow("rare letter in the other case beside a full stop")
        << "The daughter of Zion. Out of Zion shall go forth the law." << 0 << "zion." << true << 16 << 5 << "";

    // Near-misses at every other position, where a skip-and-compare search would
    // compare the whole search text again and again.
    const QString nearMisses = QStringLiteral("ab").repeated(3000);
    const QString longAb = QStringLiteral("ab").repeated(20) + u'b';
    QTest::newRow("near-misses, then the hit") << nearMisses + QStringLiteral("abb") << 3 << longAb << false
                                              << 5962 << 41 << "";
    QTest::newRow("near-misses ignoring case") << nearMisses.toUpper() + QStringLiteral("abb") << 3 << longAb << true
                                              << 5962 << 41 << "";
    QTest::newRow("near-misses, no hit") << nearMisses << 0 << longAb << true << 6000 << 0
                                        << longAb.toUpper() + QStringLiteral(" not found");

    QTest::newRow("letter beyond 16 bits folds as one") << QStringLiteral(u"x\U00010428y") << 0
                                                        << QStringLiteral(u"\U00010400") << true << 1 << 2 << "";
}

void TestTextSearch::find()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(QString, search);
    QFETCH(bool, ignoreCase);
    QFETCH(int, expectStart);
    QFETCH(int, expectLength);
    QFETCH(QString, message);

    const auto r = textsearch::find(text, selStart, search, ignoreCase);
    QVERIFY(r.has_value());
    QCOMPARE(r->selStart, qsizetype(expectStart));
    QCOMPARE(r->selLength, qsizetype(expectLength));
    QCOMPARE(r->notFound, !message.isEmpty());
    if (r->notFound)
        QCOMPARE(r->message, message);
}

void TestTextSearch::emptySearchTextDoesNothing()
{
    QVERIFY(!textsearch::find(u"wisdom", 2, u"", true).has_value());
    QVERIFY(!textsearch::find(u"", 0, u"", false).has_value());
}

void TestTextSearch::indexOfAgreesWithPlainSearch()
{
    // Texts over two letters are full of repeats and near-misses, where a
    // matcher's fall-back table goes wrong if it can.
    QRandomGenerator rng(1998);
    auto word = [&](int maxLength) {
        QString s;
        for (int i = int(rng.bounded(maxLength + 1)); i > 0; --i)
            s += rng.bounded(2) ? u'a' : u'b';
        return s;
    };
    for (int round = 0; round < 5000; ++round) {
        const QString haystack = word(14);
        const QString needle = word(5);
        const int from = int(rng.bounded(haystack.size() + 2));
        const qsizetype expect = needle.isEmpty() ? (from <= haystack.size() ? from : -1)
                                                  : QStringView(haystack).indexOf(needle, from);
        if (textsearch::indexOf(haystack, needle, from) != expect)
            QFAIL(qPrintable(QStringLiteral("'%1' in '%2' from %3").arg(needle, haystack).arg(from)));
    }
}

void TestTextSearch::everyCharacterIsFoundByItsUpperCase()
{
    // The search skips on a few characters of the search text: whatever a
    // character of the text upper-cases to, it must not be skipped over.
    for (char16_t u = 1; u != 0; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        const QString text = QStringLiteral("-") + QChar(u);
        const QString upper = textsearch::upperCase(text.sliced(1));
        const auto r = textsearch::find(text, 1, upper, true);
        if (!r || r->selStart != 1 || r->selLength != 1)
            QFAIL(qPrintable(QStringLiteral("U+%1 not found as %2").arg(int(u), 4, 16, QChar(u'0')).arg(upper)));
    }
}

void TestTextSearch::byteSearchAgreesWithTextSearch()
{
    // The search over a text held one byte a character against the search over the
    // same text as characters: every byte of the set, few letters so that hits and
    // near-misses are many, search texts cut from the text or made of characters
    // the bytes cannot hold.
    QRandomGenerator rng(1252);
    const QByteArray common = "aAsS \r\n\xB5\xDF\xFF\x9F\x9A\x8A?";
    const QString foreign[] = {QStringLiteral("\u039C"), QStringLiteral("\u0131"), QStringLiteral("\u017F"),
                               QStringLiteral("\U00010400"), QStringLiteral("\u2029")};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        for (int i = int(rng.bounded(24)); i > 0; --i)
            bytes += rng.bounded(4) ? common[rng.bounded(int(common.size()))] : char(rng.bounded(256));
        const QString text = cp1252::decode(bytes);
        QString needle = text.mid(rng.bounded(int(text.size()) + 1), 1 + rng.bounded(4));
        if (rng.bounded(2))
            needle = rng.bounded(2) ? needle.toUpper() : needle.toLower();
        if (needle.isEmpty() || rng.bounded(8) == 0)
            needle.insert(rng.bounded(int(needle.size()) + 1), foreign[rng.bounded(int(std::size(foreign)))]);
        const bool ignoreCase = rng.bounded(2);
        const int from = int(rng.bounded(int(text.size()) + 2));
        const auto got = bytesearch::find(bytes, from, needle, ignoreCase);
        const auto want = textsearch::find(text, from, needle, ignoreCase);
        QVERIFY(got && want);
        if (got->selStart != want->selStart || got->selLength != want->selLength || got->message != want->message)
            QFAIL(qPrintable(QStringLiteral("'%1' in '%2' from %3: %4, not %5")
                                 .arg(needle, text).arg(from).arg(got->selStart).arg(want->selStart)));
    }
    QVERIFY(!bytesearch::find("wisdom", 0, u"", true).has_value());
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
