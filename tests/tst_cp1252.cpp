// SPDX-License-Identifier: GPL-3.0-or-later
// The notes' 8-bit character set and the bytes a save writes: every byte decoded,
// every character encoded or narrowed to '?', checked against the chart and the C
// library's converter.
#include "controls/exacttext.h"
#include "storage/cp1252.h"
#include "storage/shownbytes.h"
#include "support/cp1252chart.h"
#include "support/savedchart.h"

#include <QScopeGuard>
#include <QTest>

#include <iconv.h>

class TestCp1252 final : public QObject {
    Q_OBJECT
private slots:
    void codecMapsEveryByte_data();
    void codecMapsEveryByte();
    void chartAgreesWithIconv();
    void codecEncodesWhatItCan_data();
    void codecEncodesWhatItCan();
    void savedBytesOfEveryCharacterAnywhere();
};

void TestCp1252::codecMapsEveryByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    for (int b = 0; b < 256; ++b)
        QTest::addRow("0x%02X", b) << b << int(cp1252chart::charOf(uchar(b)));
}

void TestCp1252::chartAgreesWithIconv()
{
    // The C library's converter, an outside source for the chart the tests use;
    // it refuses the five bytes the code page leaves undefined.
    const iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    QVERIFY(cd != iconv_t(-1));
    auto close = qScopeGuard([&] { iconv_close(cd); });
    QList<int> undefined;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char16_t out[2] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            undefined << b;
            QCOMPARE(int(cp1252chart::charOf(uchar(b))), b);
            continue;
        }
        QCOMPARE(sizeof out - outLeft, sizeof(char16_t));
        QCOMPARE(int(cp1252chart::charOf(uchar(b))), int(out[0]));
    }
    QCOMPARE(undefined, (QList<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

void TestCp1252::codecMapsEveryByte()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray one(1, char(byte));
    const QString decoded = cp1252::decode(one);
    QCOMPARE(decoded, QString(QChar(char16_t(unicode))));
    // Open shows the character in the box, Save writes it back with the closing CR LF.
    QCOMPARE(shownbytes::encode(exacttext::toDisplay(decoded)), one + "\r\n");
}

void TestCp1252::codecEncodesWhatItCan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Latin-1 and the table") << QStringLiteral("é€\u201D\u00A0ÿ") << QByteArray("\xE9\x80\x94\xA0\xFF");
    QTest::newRow("C1 control outside the table") << QStringLiteral("\u0080\u009F") << QByteArray("??");
    QTest::newRow("beyond the set") << QStringLiteral("Ā ж \u2500") << QByteArray("? ? ?");
    QTest::newRow("surrogate pair is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestCp1252::codecEncodesWhatItCan()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto saved = [](const QString& notes) { return shownbytes::encode(exacttext::toDisplay(notes)); };
    QCOMPARE(saved(text), bytes + "\r\n");
    QCOMPARE(cp1252::narrow(text), cp1252::decode(bytes));
    QCOMPARE(saved(cp1252::narrow(text)), bytes + "\r\n");
}

// Save copies runs of plain characters sixteen at a time and the rest one by one:
// every character, at every place in and around such a run, against the chart.
void TestCp1252::savedBytesOfEveryCharacterAnywhere()
{
    const QString run(40, u'x');
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        const QByteArray one = savedchart::bytesOf(char16_t(u));
        for (const int at : {0, 1, 7, 8, 15, 16, 17, 31, 39}) {
            QString shown = run;
            shown[at] = c;
            const QByteArray want = QByteArray(at, 'x') + one + QByteArray(39 - at, 'x') + "\r\n";
            if (shownbytes::encode(shown) != want)
                QFAIL(qPrintable(QStringLiteral("U+%1 at %2").arg(u, 4, 16, QChar(u'0')).arg(at)));
        }
    }
}

QTEST_GUILESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
