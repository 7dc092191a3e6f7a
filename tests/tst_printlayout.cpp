// SPDX-License-Identifier: GPL-3.0-or-later
// The print layout: lines broken to the printer's widths, and the rounding of twips.
// Logic only: no application, no widget.
#include "controls/roundhalfeven.h"
#include "notes/printlayout.h"

#include <QTest>

namespace {
// Gives every character the same width in twips, so a line's raw sum is the character count times
// this width before each addition is rounded.
PrintLayout::Width every(double twips)
{
    // The optional is always filled, so no character in these tests ever lacks a width.
    return [twips](QChar) { return std::optional<double>(twips); };
}
} // namespace

class TestPrintLayout final : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void layout_data();
    void layout();
    void truncateLineMovesBack();
};

void TestPrintLayout::roundHalfEven_data()
{
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half down to even") << 2.5 << 2.0;
    QTest::newRow("half up to even") << 3.5 << 4.0;
    QTest::newRow("zero and a half") << 0.5 << 0.0;
    QTest::newRow("just under a half") << 2.4999 << 2.0;
    QTest::newRow("just over a half") << 2.5001 << 3.0;
    // 11520.5 lies halfway between 11520 and 11521 and goes to the even 11520. That is the line
    // width the layout rows fill with eight 1440-twip characters.
    QTest::newRow("at the limit") << 11520.5 << 11520.0;
    QTest::newRow("whole") << 7.0 << 7.0;
}

void TestPrintLayout::roundHalfEven()
{
    QFETCH(double, sum);
    QFETCH(double, rounded);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::roundHalfEven(sum), rounded);
}

void TestPrintLayout::layout_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<double>("width"); // twips, every character alike
    // When false, the layout is expected to fail and printText is not compared.
    QTest::addColumn<bool>("laidOut");
    QTest::addColumn<QString>("printText");

    // With 1440-twip characters eight fill a line.
    QTest::newRow("second word wraps") << "aaa bbbbb cc" << 1440.0 << true << "aaa \rbbbbb cc";
    QTest::newRow("exactly 11520 at the end") << "abcdefgh" << 1440.0 << true << "abcdefgh";
    QTest::newRow("exactly 11520 before Enter") << "abcdefgh\r\nabcdefg" << 1440.0 << true << "abcdefgh\r\nabcdefg";
    // "aaa bbbb" sums to exactly 11520 and fits, so the overflow comes at the space after it. That
    // space is not taken as the break: the line still breaks after "aaa ".
    QTest::newRow("overflowing space is no break") << "aaa bbbb cc" << 1440.0 << true << "aaa \rbbbb cc";
    QTest::newRow("line already ends in a space") << "aaaaaaa bb" << 1440.0 << true << "aaaaaaa \rbb";
    QTest::newRow("trailing spaces stay") << "aaa     bbb" << 1440.0 << true << "aaa     \rbbb";
    QTest::newRow("no space") << "abcdefghi" << 1440.0 << false << "";
    QTest::newRow("word too long for its own line") << "a bcdefghij" << 1440.0 << false << "";
    // A tab or a lone LF does not count as a break point. The nine characters then have nowhere to
    // break, and the layout fails.
    QTest::newRow("tab is no break") << "aaa\tbbbbb" << 1440.0 << false << "";
    QTest::newRow("lone LF is no break") << "aaa\nbbbbb" << 1440.0 << false << "";
    QTest::newRow("line ends kept") << "ab\r\ncd" << 1440.0 << true << "ab\r\ncd";
    QTest::newRow("empty line kept") << "a\r\n\r\nb\r\n" << 1440.0 << true << "a\r\n\r\nb\r\n";
    // The LF is measured as a character of the new line. LF plus "abc defgh" makes ten characters,
    // past the eight that fit, so the line breaks after "abc ".
    QTest::newRow("LF after CR is measured") << "ab\r\nabc defgh" << 1440.0 << true << "ab\r\nabc \rdefgh";
    QTest::newRow("LF after CR can overflow") << "ab\r\nabcdefgh" << 1440.0 << false << "";
    QTest::newRow("empty notes") << "" << 1440.0 << true << "";
    // Sums round halves to even: 1440.5 adds 1440 (eight fit), 1047.5 adds 1048
    // (the eleventh overflows), 1440.6 adds 1441.
    QTest::newRow("half twips round down to even") << "abcdefgh" << 1440.5 << true << "abcdefgh";
    // Ten characters add up to 10480. The eleventh brings the sum to 11528, past 11520, so the
    // line breaks after "abcd ".
    QTest::newRow("half twips round up to even") << "abcd efghij" << 1047.5 << true << "abcd \refghij";
    // At 1441 per character even eight sum to 11528, so the nine characters break after "abcd ".
    QTest::newRow("over half rounds up") << "abcd efgh" << 1440.6 << true << "abcd \refgh";
    QTest::newRow("width beyond the counter") << "a" << 40000.0 << false << "";
    // The 16-bit counters: 32766 characters lay out, 32767 do not.
    QTest::newRow("32766 characters") << QString(32766, u'a') << 0.0 << true << QString(32766, u'a');
    QTest::newRow("32767 characters") << QString(32767, u'a') << 0.0 << false << "";
    QTest::newRow("40000 characters") << QString(40000, u'a') << 0.0 << false << "";
}

void TestPrintLayout::layout()
{
    QFETCH(QString, notes);
    QFETCH(double, width);
    QFETCH(bool, laidOut);
    QFETCH(QString, printText);
    PrintLayout layout;
    // Pre-filled, so a passing row shows that reformatDoc replaces printText rather than appending
    // to it.
    layout.printText = QStringLiteral("left from before");
    QCOMPARE(layout.reformatDoc(notes, every(width)), laidOut);
    if (laidOut) {
        QCOMPARE(layout.printText, printText);
        QCOMPARE(layout.lineText, QString());
    }
}

void TestPrintLayout::truncateLineMovesBack()
{
    // "aaa bbbbb cc" at its break: "aaa bbbb" taken, the ninth character overflows.
    PrintLayout layout;
    // Sets the state as it stands mid-layout: eight characters taken into lineText, and textPos on
    // the ninth, the one that overflowed.
    layout.lineText = QStringLiteral("aaa bbbb");
    layout.lineLen = 8;
    layout.textPos = 9;
    QVERIFY(layout.truncateLine());
    // truncateLine cuts back to just after the last space and adds a CR. Both lineLen and textPos
    // then land on 5, so "bbbb" is read again for the next line.
    QCOMPARE(layout.lineText, QStringLiteral("aaa \r"));
    QCOMPARE(int(layout.lineLen), 5);
    QCOMPARE(int(layout.textPos), 5);
    // placeLine moves the finished line into printText and leaves lineText empty.
    layout.placeLine();
    QCOMPARE(layout.printText, QStringLiteral("aaa \r"));
    QCOMPARE(layout.lineText, QString());

    layout.lineText = QStringLiteral("abc");
    layout.lineLen = 3;
    // With no space in the line there is nothing to cut back to, and truncateLine reports failure.
    QVERIFY(!layout.truncateLine());
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
