// SPDX-License-Identifier: GPL-3.0-or-later
// The record source: criteria, table order, arrows, find-first and bad data.
#include "controls/contrast.h"
#include "controls/exacttext.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "records/arrowbutton.h"
#include "records/criterion.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sys/stat.h>

namespace {
// Writes a small table (field names, then rows) into a new SQLite file in the given
// text encoding; false, with the reason in the log, when it could not.
[[nodiscard]] bool makeTable(const QString& file, const QString& table, const QStringList& fields,
                             const QList<QStringList>& rows, const QString& encoding = QStringLiteral("UTF-8"))
{
    // Stays false unless the encoding, the table and every row are all made.
    bool made = false;
    {
        // A named connection keeps the default connection untouched. The inner block ends every
        // QSqlDatabase handle before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            made = q.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding))
                && q.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, fields.join(u',')));
            for (const QStringList& r : rows) {
                // Builds one "?" placeholder per field. Each row then binds its values by
                // position.
                q.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
                              .arg(table, QStringList(fields.size(), QStringLiteral("?")).join(u',')));
                for (int i = 0; i < r.size(); ++i)
                    q.bindValue(i, r[i]);
                // After the first failure, the && stops any later row from being inserted.
                made = made && q.exec();
            }
            // The warning shows the last error of the query, whichever step failed.
            if (!made)
                qWarning("%s: %s", qPrintable(file), qPrintable(q.lastError().text()));
            db.close();
        }
    }
    // Runs after the block, when no handle to the "fixture" connection is left.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return made;
}
} // namespace

class TestRecords final : public QObject {
    Q_OBJECT
private slots:
    void valuesReadAsStored_data();
    void valuesReadAsStored();
    void arrowsStopAtTheEnds();
    void findFirstTakesTheFirstInTableOrder();
    void badData_data();
    void badData();
    void fieldTooLongBlanksOnlyItself_data();
    void fieldTooLongBlanksOnlyItself();
    void emptyTableGivesEmptyBoxes();
    void builtChapterDatabase();
    void arrowsFollowThePalette_data();
    void arrowsFollowThePalette();
};

void TestRecords::valuesReadAsStored_data()
{
    QTest::addColumn<QString>("encoding");
    // The source always asks for "pad". The "PAD" row checks that the lookup ignores case, as
    // SQLite does.
    QTest::addColumn<QString>("table"); // as the file stores its name; the source asks for "pad"
    QTest::newRow("UTF-8 file") << "UTF-8" << "pad";
    QTest::newRow("UTF-16 file") << "UTF-16le" << "pad";
    // Names in SQLite are the same in any case.
    QTest::newRow("table stored as PAD") << "UTF-8" << "PAD";
}

void TestRecords::valuesReadAsStored()
{
    QFETCH(QString, encoding);
    QFETCH(QString, table);
    DataFolder folder(QStringList{});
    // Text of every width in UTF-8 and UTF-16, line breaks, a number the column's
    // type turns into an integer, and a paragraph as long as a box shows.
    const QList<QStringList> rows = {{QStringLiteral("Chapter 1"), QStringLiteral("1 The proverbs\r\n2 To know"), "7"},
                                     {QStringLiteral("\u00c9t\u00e9 \u2014 \u201cwisdom\u201d \U0001F4D6"), QString(), "-12"},
                                     {QString(u'\t'), QStringLiteral("a\u00a0b\rc\nd"), "0"},
                                     {QStringLiteral("long"), "a\r\n" + QString(exacttext::paragraphLimit, u'w') + "\r\nb", "1"}};
    // The "n" column is declared INTEGER, so "-12" is stored as a number. The comparison below
    // expects it back as the same text.
    QVERIFY(makeTable(folder.file(QStringLiteral("t.mdb")), table, {"title", "chapter", "n INTEGER"}, rows, encoding));
    RecordSource rs(QStringLiteral("t.mdb"), QStringLiteral("pad"), {"title", "chapter", "n"});
    // open() returns an empty string when it succeeds and a message when it does not.
    QCOMPARE(rs.open(), QString());
    // Every inserted row is counted, the one with the empty chapter and the long paragraph
    // included.
    QCOMPARE(rs.recordCount(), rows.size());
    for (const QStringList& row : rows) {
        QCOMPARE(rs.value(QStringLiteral("title")), row[0]);
        QCOMPARE(rs.value(QStringLiteral("chapter")), row[1]);
        QCOMPARE(rs.value(QStringLiteral("n")), row[2]);
        rs.moveNext();
    }
}

void TestRecords::arrowsStopAtTheEnds()
{
    DataFolder folder(QStringList{});
    QVERIFY(makeTable(folder.file(QStringLiteral("t.mdb")), QStringLiteral("pad"), {"title", "chapter"},
              {{"one", "1"}, {"two", "2"}, {"three", "3"}}));
    RecordSource rs(QStringLiteral("t.mdb"), QStringLiteral("pad"), {"title", "chapter"});
    QCOMPARE(rs.open(), QString());
    // Field names given to value() match in any case.
    QCOMPARE(rs.value(QStringLiteral("TITLE")), QStringLiteral("one"));
    // movePrevious on the first record leaves it in place.
    rs.movePrevious();
    QCOMPARE(rs.value(QStringLiteral("title")), QStringLiteral("one"));
    rs.moveLast();
    QCOMPARE(rs.value(QStringLiteral("title")), QStringLiteral("three"));
    // moveNext on the last record leaves it in place as well.
    rs.moveNext();
    QCOMPARE(rs.value(QStringLiteral("title")), QStringLiteral("three"));
    rs.movePrevious();
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("2"));
    rs.moveFirst();
    // Positions count from 0.
    QCOMPARE(rs.position(), 0);
}

void TestRecords::findFirstTakesTheFirstInTableOrder()
{
    DataFolder folder(QStringList{});
    QVERIFY(makeTable(folder.file(QStringLiteral("t.mdb")), QStringLiteral("pad"), {"title", "chapter"},
              {{"Chapter 1", "a"}, {"Chapter 2", "b"}, {"Chapter 2", "c"}, {"O'Brien", "d"}}));
    RecordSource rs(QStringLiteral("t.mdb"), QStringLiteral("pad"), {"title", "chapter"});
    QCOMPARE(rs.open(), QString());
    rs.moveLast();
    // The search starts from the last record yet lands on "b". The first match in table order
    // wins, wherever the current record is.
    QVERIFY(rs.findFirst(QStringLiteral("Title='Chapter 2'")));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("b"));
    // Criterion::build produces a criterion that matches a value holding a single quote.
    QVERIFY(rs.findFirst(Criterion::build(QStringLiteral("Title"), QStringLiteral("O'Brien"))));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("d"));
    // No match, a malformed criterion or an unknown field: the record stays.
    QVERIFY(!rs.findFirst(QStringLiteral("Title='Chapter 9'")));
    // Only a single field-equals-quoted-value form is accepted, so a criterion with an OR in it
    // finds nothing.
    QVERIFY(!rs.findFirst(QStringLiteral("Title='a' OR '1'='1'")));
    QVERIFY(!rs.findFirst(QStringLiteral("Nothing='d'")));
    // The value must equal the field exactly: no other case, no extra space.
    QVERIFY(!rs.findFirst(QStringLiteral("Title='chapter 1'")));
    QVERIFY(!rs.findFirst(QStringLiteral("Title='Chapter 1 '")));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("d"));
    // Field names match in any case.
    QVERIFY(rs.findFirst(QStringLiteral("TITLE='Chapter 1'")));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("a"));
    // By field and value, the value is taken as it is: a quote needs no doubling,
    // and text in the form of a criterion is only text.
    QVERIFY(rs.findFirstEqual(QStringLiteral("title"), QStringLiteral("O'Brien")));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("d"));
    // findFirstEqual compares the text as given. The doubled quote therefore looks for two quote
    // characters and matches nothing.
    QVERIFY(!rs.findFirstEqual(QStringLiteral("Title"), QStringLiteral("O''Brien")));
    QVERIFY(!rs.findFirstEqual(QStringLiteral("Title"), QStringLiteral("Title='Chapter 1'")));
    QVERIFY(!rs.findFirstEqual(QStringLiteral("Nothing"), QStringLiteral("a")));
    QCOMPARE(rs.value(QStringLiteral("chapter")), QStringLiteral("d"));
}

void TestRecords::badData_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("expected"); // part of the message
    // Each kind prepares pad.mdb differently; the message must contain the expected part.
    QTest::newRow("missing file") << QByteArray("missing") << "was not found";
    QTest::newRow("not a database") << QByteArray("garbage") << "is not a readable database";
    QTest::newRow("empty file") << QByteArray("empty") << "has no table";
    QTest::newRow("missing table") << QByteArray("notable") << "has no table \"pad\"";
    QTest::newRow("missing field") << QByteArray("nofield") << "has no field \"chapter\"";
    // Named through a symbolic link, as a user may set the folder up.
    QTest::newRow("link to a folder") << QByteArray("folder") << "is a folder, not a database file";
    QTest::newRow("link to a pipe") << QByteArray("pipe") << "is a named pipe, not a database file";
    QTest::newRow("link to a device") << QByteArray("device") << "is a device, not a database file";
    QTest::newRow("link to nothing") << QByteArray("dangling") << "was not found";
}

void TestRecords::badData()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, expected);
    // The fake platform collects the messages the bar shows, so they can be counted and read.
    FakePlatformScope fake;
    DataFolder folder(QStringList{});
    const QString file = folder.file(QStringLiteral("pad.mdb"));
    if (kind == "garbage")
        folder.write(QStringLiteral("pad.mdb"), QByteArray(4096, 'x'));
    else if (kind == "empty")
        folder.write(QStringLiteral("pad.mdb"), QByteArray());
    else if (kind == "notable")
        QVERIFY(makeTable(file, QStringLiteral("other"), {"title"}, {{"x"}}));
    else if (kind == "nofield")
        QVERIFY(makeTable(file, QStringLiteral("pad"), {"title"}, {{"x"}}));
    else if (kind == "folder")
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("target")) && QFile::link(QStringLiteral("target"), file));
    else if (kind == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("target"))).constData(), 0644) == 0
                && QFile::link(QStringLiteral("target"), file));
    else if (kind == "device")
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
    else if (kind == "dangling")
        QVERIFY(QFile::link(QStringLiteral("gone.mdb"), file));
    // Only a file of ours is made read-only and read back; never what a link names.
    const bool regular = QFileInfo(file).isFile() && !QFileInfo(file).isSymLink();
    // Removing write permission lets the byte comparison at the end catch any change made while
    // opening.
    if (regular)
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QStringList before = folder.entries();
    QByteArray bytesBefore;
    // The bytes are kept only for a regular file that could be read. Otherwise bytesBefore stays
    // empty and the last comparison is skipped.
    if (QFile f(file); regular && f.open(QIODevice::ReadOnly))
        bytesBefore = f.readAll();

    TextBox title, chapter;
    DataBar bar(QStringLiteral("pad.mdb"), QStringLiteral("pad"), {"title", "chapter"});
    bar.bind(&title, QStringLiteral("title"));
    bar.bind(&chapter, QStringLiteral("chapter"));
    // Opening bad data must show exactly one message and leave both bound boxes empty.
    bar.open();

    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].title, QStringLiteral("Quillmere"));
    QVERIFY2(fake->messages[0].text.contains(QStringLiteral("pad.mdb")), qPrintable(fake->messages[0].text));
    QVERIFY2(fake->messages[0].text.contains(expected), qPrintable(fake->messages[0].text));
    QCOMPARE(title.text(), QString());
    QCOMPARE(chapter.text(), QString());
    // The arrows do nothing, and nothing in the folder was created or changed.
    bar.recordset()->moveNext();
    bar.recordset()->moveLast();
    // A source that failed to open sits at position -1, and the arrows leave it there.
    QCOMPARE(bar.recordset()->position(), -1);
    // Comparing the folder's entries shows that no file, journal or other leftover was created.
    QCOMPARE(folder.entries(), before);
    if (QFile f(file); regular && f.open(QIODevice::ReadOnly))
        QCOMPARE(f.readAll(), bytesBefore);
}

// Shown, 10 MiB in one line would hold the window up for seconds: a field with a
// paragraph over the limit is shown empty and named, and every other field of the
// table, of its own record too, is shown as stored.
void TestRecords::fieldTooLongBlanksOnlyItself_data()
{
    QTest::addColumn<QList<QStringList>>("rows"); // title, chapter
    QTest::addColumn<QStringList>("message");     // parts of the one message
    // 10485760 characters, the count the first row's message names.
    const QString tooLong(10 * 1024 * 1024, u'w');
    const QString limit(exacttext::paragraphLimit, u'w');
    const QString crlf = QStringLiteral("\r\n");
    // Only record 2's chapter is too long. Records 1 and 3, and record 2's title, are still shown
    // as stored.
    QTest::newRow("one field") << QList<QStringList>{{"Chapter 1", "short\r\nlines"}, {"Chapter 2", tooLong}, {"Chapter 3", "three"}}
                               << QStringList{"holds a paragraph of 10485760 characters in field \"chapter\" of record 2",
                                              "shown empty"};
    // The limit plus one "w" makes a paragraph of 65537 characters, one past the limit, which
    // record 1 shows blank. Record 2's paragraph is exactly at the limit and is shown, so only one
    // field is named.
    QTest::newRow("a paragraph among short ones") << QList<QStringList>{{"Chapter 1", "a" + crlf + limit + "w" + crlf + "b"}, {"Chapter 2", limit}}
                                                  << QStringList{"holds a paragraph of 65537 characters in field \"chapter\" of record 1"};
    // The first long field, in table order, is named in full. The other long field is only
    // counted.
    QTest::newRow("two fields") << QList<QStringList>{{"Chapter 1", "one"}, {tooLong, "two"}, {"Chapter 3", tooLong + "w"}}
                                << QStringList{"in field \"title\" of record 2", "One more field is too long"};
    // Three fields are too long: record 1's title is named and the other two are counted.
    QTest::newRow("three fields") << QList<QStringList>{{tooLong, tooLong}, {"Chapter 2", tooLong}}
                                  << QStringList{"in field \"title\" of record 1", "2 more fields are too long"};
}

void TestRecords::fieldTooLongBlanksOnlyItself()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, message);
    FakePlatformScope fake;
    DataFolder folder(QStringList{});
    QVERIFY(makeTable(folder.file(QStringLiteral("pad.mdb")), QStringLiteral("pad"), {"title", "chapter"}, rows));
    TextBox title, chapter;
    DataBar bar(QStringLiteral("pad.mdb"), QStringLiteral("pad"), {"title", "chapter"});
    bar.bind(&title, QStringLiteral("title"));
    bar.bind(&chapter, QStringLiteral("chapter"));
    bar.open();

    QCOMPARE(fake->messages.size(), 1);
    const QString text = fake->messages[0].text;
    QVERIFY2(text.contains(QStringLiteral("pad.mdb")), qPrintable(text));
    for (const QString& part : message)
        QVERIFY2(text.contains(part), qPrintable(text));
    QCOMPARE(bar.recordset()->recordCount(), rows.size());
    for (const QStringList& row : rows) {
        // Follows the rule under test: a field whose longest paragraph is over the limit is shown
        // empty, any other field exactly as stored.
        const auto shown = [](const QString& stored) {
            return exacttext::longestParagraph(stored) > exacttext::paragraphLimit ? QString() : stored;
        };
        QCOMPARE(title.text(), shown(row[0]));
        QCOMPARE(chapter.text(), shown(row[1]));
        bar.recordset()->moveNext();
    }
    // Moving through every record adds no message; the one message comes from open().
    QCOMPARE(fake->messages.size(), 1);
}

void TestRecords::emptyTableGivesEmptyBoxes()
{
    FakePlatformScope fake;
    DataFolder folder(QStringList{});
    // The table is created with no rows.
    QVERIFY(makeTable(folder.file(QStringLiteral("pinfo.mdb")), QStringLiteral("pinfo"), {"pinfo"}, {}));
    TextBox box;
    // The old text shows that opening an empty table clears the box rather than leaving it as it
    // was.
    box.setText(QStringLiteral("old"));
    DataBar bar(QStringLiteral("pinfo.mdb"), QStringLiteral("pinfo"), {"pinfo"});
    bar.bind(&box, QStringLiteral("pinfo"));
    bar.open();
    bar.recordset()->moveFirst();
    // An empty table is not treated as bad data, so no message is shown.
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(box.text(), QString());
}

void TestRecords::builtChapterDatabase()
{
    DataFolder folder;
    RecordSource rs(QStringLiteral("pad.mdb"), QStringLiteral("pad"), {"title", "chapter"});
    QCOMPARE(rs.open(), QString());
    // One record for each chapter.
    QCOMPARE(rs.recordCount(), 31);
    qsizetype verses = 0;
    for (int c = 1; c <= 31; ++c) {
        QVERIFY(rs.findFirst(QStringLiteral("Title='Chapter %1'").arg(c)));
        // Chapter c sits at position c - 1, so table order is chapter order.
        QCOMPARE(rs.position(), c - 1);
        const QString text = rs.value(QStringLiteral("chapter"));
        // Verses are joined by CRLF with none after the last, so split yields exactly one entry
        // per verse.
        QVERIFY(!text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (int v = 0; v < lines.size(); ++v)
            QVERIFY(lines[v].startsWith(QStringLiteral("%1 ").arg(v + 1)));
        // Any LF not preceded by a CR fails this check.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
        verses += lines.size();
    }
    QCOMPARE(verses, 915); // the verses of Proverbs in the King James text
    rs.moveFirst();
    QVERIFY(rs.value(QStringLiteral("chapter")).startsWith(QStringLiteral("1 The proverbs of Solomon the son of David")));
}

void TestRecords::arrowsFollowThePalette_data()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("desktop palette") << "desktop";
    QTest::newRow("dark palette") << "dark";
    QTest::newRow("high-contrast style sheet") << "style sheet";
}

void TestRecords::arrowsFollowThePalette()
{
    // The arrows of a bar designed in dark red on teal, as the chapter bar is.
    QFETCH(QString, look);
    // The desktop palette is saved first, so the guard can put it back even when a check returns
    // early.
    const QPalette desktop = QApplication::palette();
    auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(desktop);
    });
    if (look == QLatin1String("dark")) {
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(53, 53, 53));
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    } else if (look == QLatin1String("style sheet")) {
        qApp->setStyleSheet(QStringLiteral("QWidget { background-color: black; color: white; }"));
    }
    DataBar bar(QStringLiteral("pad.mdb"), QStringLiteral("pad"), {QStringLiteral("title")});
    // Teal is given first and dark red second, as the comment above describes dark red on teal.
    setColors(&bar, colors::teal, colors::darkRed);
    bar.resize(185, 25);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const QList<ArrowButton*> arrows = bar.findChildren<ArrowButton*>();
    // The bar has four arrow buttons, and each one is checked.
    QCOMPARE(arrows.size(), 4);
    for (ArrowButton* arrow : arrows) {
        // The middle of the triangle against the face above it.
        const QImage drawn = arrow->grab().toImage();
        // The centre of the button is taken to fall inside the triangle, and row 3 to lie in the
        // plain face above it.
        const QColor shape = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
        const QColor face = drawn.pixelColor(drawn.width() / 2, 3);
        QVERIFY2(contrast::ratio(shape, face) >= contrast::enough,
                 qPrintable(QStringLiteral("%1 on %2").arg(shape.name(), face.name())));
        if (look == QLatin1String("desktop"))
            QCOMPARE(shape, colors::darkRed); // the designed colour where it shows
    }
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
