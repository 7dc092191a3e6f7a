// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout, menus, clock, About, and the chapter reader.
#include "support/windows.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "support/click.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

// Qt Test runs each private slot as one test case and calls cleanup after each one. Every test
// builds its own fake platform and data folder, so tests share only the windows that cleanup
// resets.
class TestMain final : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test slot, so a window that one test showed or changed is reset before the
    // next test calls windows() or mainControls().
    void cleanup() { resetWindows(); }
    void loadSetsClockAndTickFollows();
    void captionAndLayout();
    void menus();
    void tabOrderAndFocus();
    void about();
    void chapterList();
    void arrowsLeaveTheListAlone();
    void typingInTheListSelectsNothing();
    void duplicateTitleReachesTheFirst();
    void missingDatabaseStillOpensTheWindow();
};

void TestMain::loadSetsClockAndTickFollows()
{
    // The fake platform supplies the time the window reads and records the beeps and messages
    // shown while this scope lives.
    FakePlatformScope fake;
    DataFolder data;
    // 00:30 on the 12-hour clock reads "12:30 AM". The date text has no space after the comma.
    fake->clock = QDateTime(QDate(1998, 12, 9), QTime(0, 30));
    const MainControls m = mainControls();
    const QLabel* timeLabel = control<QLabel>(m.w, "LblTime");
    const QLabel* dateLabel = control<QLabel>(m.w, "lblDate");
    const QTimer* clock = control<QTimer>(m.w, "Timer1");
    QCOMPARE(timeLabel->text(), QStringLiteral("12:30 AM"));
    QCOMPARE(dateLabel->text(), QStringLiteral("Wednesday,December 09, 1998"));
    QCOMPARE(clock->interval(), 500);
    // The timer is checked before any show(), so the clock labels must be filled when the window
    // is built.
    QVERIFY(clock->isActive()); // runs from creation, before the window is shown

    // A new fake time shows only on the next tick. The label is therefore polled for up to 700 ms,
    // which covers at least one 500 ms interval. 13:05 reads "01:05 PM", with a leading zero.
    fake->clock = QDateTime(QDate(1998, 12, 10), QTime(13, 5));
    QTRY_COMPARE_WITH_TIMEOUT(timeLabel->text(), QStringLiteral("01:05 PM"), 700);
    QCOMPARE(dateLabel->text(), QStringLiteral("Thursday,December 10, 1998"));
    // The date label sizes itself to its text.
    QCOMPARE(dateLabel->width(), dateLabel->sizeHint().width());
}

void TestMain::captionAndLayout()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    const MainControls m = mainControls();
    const QString caption = m.w.windowTitle();
    // The exact length pins the caption's padding, which the two prefix and suffix checks alone
    // would not.
    QCOMPARE(caption.size(), 153);
    QVERIFY(caption.startsWith(QStringLiteral("      Quillmere ")));
    QVERIFY(caption.endsWith(QStringLiteral(" Version 1.1")));
    // The geometries are exact pixel rectangles, so any change to the layout breaks these
    // comparisons.
    QCOMPARE(m.w.centralWidget()->size(), QSize(790, 526));
    QCOMPARE(m.chapterText()->geometry(), QRect(40, 48, 361, 369));
    QCOMPARE(m.notes()->geometry(), QRect(456, 80, 286, 321));
    QCOMPARE(m.button("cmdExit")->geometry(), QRect(672, 472, 89, 33));
    QCOMPARE(m.chapterList()->geometry(), QRect(40, 472, 185, 24));
    QCOMPARE(m.chapterBar()->geometry(), QRect(40, 448, 185, 25));
    QCOMPARE(m.chapterBar()->caption(), QStringLiteral("      Proverbs"));
    QCOMPARE(m.w.centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 128));
    QCOMPARE(m.chapterText()->palette().color(QPalette::Base), QColor(192, 192, 192));
    QCOMPARE(m.chapterText()->palette().color(QPalette::Text), QColor(0, 0, 128));
    QCOMPARE(m.notes()->palette().color(QPalette::Text), QColor(128, 0, 0));
    QCOMPARE(m.notes()->font().pointSizeF(), 12.0);
    QVERIFY(m.notes()->font().bold());
    QCOMPARE(m.button("cmdIntro")->text(), QStringLiteral("&Intro"));
    QCOMPARE(control<QLabel>(m.w, "Label1")->text(), QStringLiteral("To Info Area"));
    QVERIFY(m.chapterText()->isReadOnly());
    QVERIFY(m.chapterTitle()->isReadOnly());
    QVERIFY(!m.notes()->isReadOnly());
    // The list holds 31 items, "Chapter 31" at index 30, while its edit text starts as "Chapters"
    // rather than a chapter title.
    QCOMPARE(m.chapterList()->count(), 31);
    QCOMPARE(m.chapterList()->itemText(30), QStringLiteral("Chapter 31"));
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapters"));
}

void TestMain::menus()
{
    FakePlatformScope fake;
    DataFolder data;
    const MainControls m = mainControls();
    QStringList seen;
    // Each top-level menu becomes one string: separators as an em dash, shortcuts in brackets.
    // Every item must start enabled and unchecked.
    for (QAction* menu : m.w.menuBar()->actions()) {
        QStringList items;
        for (QAction* a : menu->menu()->actions()) {
            QString row = a->isSeparator() ? QStringLiteral("—") : a->text();
            if (!a->shortcut().isEmpty())
                row += QLatin1Char('[') + a->shortcut().toString() + QLatin1Char(']');
            QVERIFY(a->isEnabled());
            QVERIFY(!a->isChecked());
            items << row;
        }
        seen << menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    const QStringList expected = {
        "&File: &New Page, &Open Notes[Ctrl+O], &Save Notes[Ctrl+S], Save &As[F3], &Print[Ctrl+P], —, E&xit[Ctrl+Q]",
        "&Edit: &Copy[Ctrl+C], Cu&t[Ctrl+X], &Paste[Ctrl+V]",
        "F&ormat: &Font[Ctrl+F], &Bold[Ctrl+B]",
        "&Search: Search &Proverbs[Ctrl+Z], Search &Notes, Search &All Chapters[Ctrl+Shift+F]",
        "&Help: &About This Program, &How to Use This Program[F1], —, &Book Shelf, &Real Help",
    };
    QCOMPARE(seen, expected);
}

void TestMain::tabOrderAndFocus()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    const MainControls m = mainControls();
    // Activating the window makes focusWidget() report its focus, which must start in the chapter
    // text.
    QApplication::setActiveWindow(&m.w);
    QCOMPARE(QApplication::focusWidget(), m.chapterText());
    QStringList order;
    QWidget* at = m.chapterText();
    // Eleven steps collect the eleven expected names. Widgets without tab focus or not visible are
    // skipped. A child of the chapter list, such as its edit field, is mapped back to the list, so
    // the walk records it as Combo1.
    for (int i = 0; i < 11; ++i) {
        order << at->objectName();
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(&m.w))
            at = at->nextInFocusChain();
        if (at->parentWidget() == m.chapterList())
            at = m.chapterList();
    }
    QCOMPARE(order, QStringList({"txtProverbs", "txtNotes", "cmdExit", "cmdANnew", "cmdANopen", "cmdANsave",
                                 "cmdANcopy", "cmdANprint", "cmdIntro", "txtTitle", "Combo1"}));
}

void TestMain::about()
{
    FakePlatformScope fake;
    DataFolder data;
    // About must beep exactly once and show a single one-line information box with only OK.
    mainControls().item("mnuHelpAbout")->trigger();
    QCOMPARE(fake->beeps, 1);
    QCOMPARE(fake->messages.size(), 1);
    const ShownMessage& m = fake->messages[0];
    QCOMPARE(m.title, QStringLiteral("About Quillmere"));
    QVERIFY(m.text.startsWith(QStringLiteral("Quillmere")));
    QVERIFY(m.text.endsWith(QStringLiteral("Version 1.1.0")));
    QVERIFY(!m.text.contains(u'\n'));
    QCOMPARE(m.icon, MsgIcon::Information);
    QCOMPARE(m.buttons, MsgButtons::Ok);
}

void TestMain::chapterList()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    const MainControls m = mainControls();
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 1"));
    QVERIFY(m.chapterText()->text().startsWith(QStringLiteral("1 The proverbs of Solomon")));
    // Tests the middle chapter 12, the last chapter 31, and back to the first. Index is the
    // chapter number minus one. activated is emitted by hand because setCurrentIndex alone does
    // not emit it. The record position must match the index.
    for (int c : {12, 31, 1}) {
        m.chapterList()->setCurrentIndex(c - 1);
        emit m.chapterList()->activated(c - 1);
        QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter %1").arg(c));
        QCOMPARE(m.chapterBar()->recordset()->position(), c - 1);
    }
    // Arrow keys in the list select a chapter too.
    m.chapterList()->setFocus();
    // Down from Chapter 1 both selects Chapter 2 and loads its text.
    QTest::keyClick(m.chapterList(), Qt::Key_Down);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 2"));
    QVERIFY(m.chapterText()->text().startsWith(QStringLiteral("1 My son, if thou wilt receive my words")));
}

void TestMain::arrowsLeaveTheListAlone()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    const MainControls m = mainControls();
    m.chapterList()->setCurrentIndex(30);
    emit m.chapterList()->activated(30);
    // The bar's buttons are squares as wide as the bar is high: first, then previous from the
    // left; last, then next from the right. With the 25-pixel height of captionAndLayout,
    // "previous" is clicked at x = 25 + 12 = 37.
    const int h = m.chapterBar()->height();
    clickAt(m.chapterBar(), QPoint(h + h / 2, h / 2)); // previous
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 30"));
    // Moving with the bar changes the shown chapter but leaves the list's text at "Chapter 31".
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapter 31"));
    clickAt(m.chapterBar(), QPoint(m.chapterBar()->width() - h / 2, h / 2)); // last
    // Next from the last record stays at chapter 31.
    clickAt(m.chapterBar(), QPoint(m.chapterBar()->width() - h - h / 2, h / 2)); // next
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 31"));
    clickAt(m.chapterBar(), QPoint(h / 2, h / 2)); // first
    // Previous from the first record stays at chapter 1. A click on the caption in the middle
    // moves nothing.
    clickAt(m.chapterBar(), QPoint(h + h / 2, h / 2)); // previous
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 1"));
    clickAt(m.chapterBar(), QPoint(m.chapterBar()->width() / 2, h / 2)); // caption
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 1"));
}

void TestMain::typingInTheListSelectsNothing()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    const MainControls m = mainControls();
    QApplication::setActiveWindow(&m.w);
    m.chapterList()->setFocus();
    // Typing a title and pressing Return changes only the edit text. The chapter stays at 1.
    m.chapterList()->lineEdit()->selectAll();
    QTest::keyClicks(m.chapterList()->lineEdit(), QStringLiteral("Chapter 5"));
    QTest::keyClick(m.chapterList()->lineEdit(), Qt::Key_Return);
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapter 5"));
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 1"));
    m.chapterText()->setFocus(); // leaving the edit field selects nothing either
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 1"));
    // The chapter text cannot be changed, only selected.
    m.chapterText()->setFocus();
    // Typing and Delete leave the read-only text as it was, but Shift+End still selects.
    QTest::keyClicks(m.chapterText(), QStringLiteral("zz"));
    QTest::keyClick(m.chapterText(), Qt::Key_Delete);
    QVERIFY(m.chapterText()->text().startsWith(QStringLiteral("1 The proverbs")));
    QTest::keyClick(m.chapterText(), Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(m.chapterText()->selLength() > 0);
}

void TestMain::duplicateTitleReachesTheFirst()
{
    FakePlatformScope fake;
    // With an empty list the folder starts with no files, so the test writes its own pad.mdb.
    DataFolder data(QStringList{});
    {
        // The connection is named "dup" and kept in its own block, so db and q are gone before
        // removeDatabase runs. Qt warns if a connection is still in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dup"));
        db.setDatabaseName(data.file(QStringLiteral("pad.mdb")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE pad (title TEXT, chapter TEXT)")));
        // Two rows share the title "Chapter 2", with different text.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO pad VALUES ('Chapter 1','one'),('Chapter 2','first two'),"
                                      "('Chapter 2','second two')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dup"));
    const MainControls m = mainControls();
    // moveLast lands on the second "Chapter 2" row. Choosing Chapter 2 from the list (index 1)
    // must then reach the first row with that title.
    m.chapterBar()->recordset()->moveLast();
    QCOMPARE(m.chapterText()->text(), QStringLiteral("second two"));
    m.chapterList()->setCurrentIndex(1);
    emit m.chapterList()->activated(1);
    QCOMPARE(m.chapterText()->text(), QStringLiteral("first two"));
}

void TestMain::missingDatabaseStillOpensTheWindow()
{
    FakePlatformScope fake;
    // With no pad.mdb the window still opens. One message names the file, the chapter text stays
    // empty, and choosing chapter 5 shows no title.
    DataFolder data(QStringList{});
    windows().main().show();
    QVERIFY(windows().main().isVisible());
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(fake->messages[0].text.contains(QStringLiteral("pad.mdb")));
    QCOMPARE(mainControls().chapterText()->text(), QString());
    mainControls().chapterList()->setCurrentIndex(4);
    emit mainControls().chapterList()->activated(4);
    QCOMPARE(mainControls().chapterTitle()->text(), QString());
    // The folder stays empty, so failing to open the database created no file.
    QCOMPARE(data.entries(), QStringList());
}

// QTEST_MAIN supplies main(). The moc include follows because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
