// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the whole book: the verse search over the real chapter database,
// held against the slow model, and its window driven through its real widgets.
#include "support/click.h"
#include "support/findallwindow.h"
#include "support/control.h"
#include "support/mainwindow.h"
#include "support/versemodel.h"
#include "controls/exacttext.h"
#include "controls/placement.h"
#include "controls/textbox.h"
#include "controls/twips.h"
#include "records/recordsource.h"
#include "search/frmfind.h"
#include "search/frmfindall.h"
#include "search/hitdelegate.h"
#include "search/hitlist.h"
#include "search/hitlistmodel.h"
#include "search/versesearch.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <memory>
#include <optional>

using versesearch::Mode;

namespace {

// How much of the text from `from` to `to` (display positions on one line) the box
// draws in the highlight colour.
double highlighted(TextBox& box, int from, int to)
{
    // The area runs from one pixel right of the caret at `from` to one pixel left of the caret at
    // `to`, so neither caret line is counted. When `to` is at or before `from` the rectangle has
    // no width, is invalid, and the answer is 0 without grabbing anything.
    QTextCursor at = box.textCursor();
    at.setPosition(from);
    const QRect left = box.cursorRect(at);
    at.setPosition(to);
    const QRect right = box.cursorRect(at);
    const QRect area(left.topRight() + QPoint(1, 0), right.bottomLeft() - QPoint(1, 0));
    if (!area.isValid())
        return 0;
    // Converted to RGB32 so that each pixel() comes back opaque and can be compared exactly with
    // QColor::rgb(). Only pixels of exactly the highlight colour count; glyph pixels and blended
    // glyph edges inside the selection do not.
    const QImage shown = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = box.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lit += shown.pixel(x, y) == highlight;
    // A fraction from 0 to 1 of the area. For example, a 40 by 10 area with 300 lit pixels gives
    // 0.75.
    return double(lit) / (area.width() * area.height());
}

// Whether the box shows its selection, and that alone, while its focus is elsewhere:
// the selected words lie on the highlight colour and the words beside them do not.
// The selection must lie on one line with words on both sides.
QString shownAsChosen(TextBox& box)
{
    // `before` stops one position short of the selection and `after` starts one past it and covers
    // five positions. The pixels where the selection's own edge meets its neighbours therefore
    // fall in neither range.
    const QTextCursor s = box.textCursor();
    const QTextBlock line = s.block();
    const double inside = highlighted(box, s.selectionStart(), s.selectionEnd());
    const double before = highlighted(box, line.position(), s.selectionStart() - 1);
    const double after = highlighted(box, s.selectionEnd() + 1, s.selectionEnd() + 6);
    // More than half rather than all, because the glyphs inside the selection are drawn in another
    // colour over the highlight.
    if (inside > 0.5 && before == 0 && after == 0)
        return QStringLiteral("shown");
    // The failure text carries all three fractions, so a failed QCOMPARE shows how the drawing
    // differed.
    return QStringLiteral("inside %1, before %2, after %3").arg(inside).arg(before).arg(after);
}

} // namespace

// Each test function, and each data row of a data-driven one, runs against a fresh WindowsFixture.
// Windows, the fake platform's beeps, messages and clipboard, and the data files all start anew.
class TestSearchAll final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and row, and cleanup after it. Resetting the
    // optional destroys everything the test made.
    void init() { m_fixture.emplace(); }
    void cleanup() { m_fixture.reset(); }

    // The verse search.
    void queries_data();
    void queries();
    void splitsVersesAtEveryLineBreak();
    void badInputNeverHangs_data();
    void badInputNeverHangs();

    // The window.
    void openedByMenuItemAndKey_data();
    void openedByMenuItemAndKey();
    void placedWhereTheScreenHasRoom_data();
    void placedWhereTheScreenHasRoom();
    void typingFillsTheList();
    void enterShowsTheChapterAndSelectsTheWords();
    void nextAndPreviousHitFromEitherWindow();
    void chosenWordsShowWhileTheListKeepsTheFocus();
    void markGoesWhenTheUserMovesOn_data();
    void markGoesWhenTheUserMovesOn();
    void copyGivesLinesWithReferences();
    void keysChooseOneHitAndCopyIt_data();
    void keysChooseOneHitAndCopyIt();
    void outOfOrderSelectionCopiesInBookOrder();
    void copiedHitsPasteIntoTheNotesOneALine();
    void wordsBoxKeys();
    void escClosesAndTheDesignedWindowsStay();
    void unreadableDatabaseGivesAnEmptyList_data();
    void unreadableDatabaseGivesAnEmptyList();
    void rowsAndCountAreReadable();
    void optionPanelsTakeTheirRowsColours();
    void choosingTellsAScreenReaderTheVerse();
    void longVerseRowShowsItsMatchedWords_data();
    void longVerseRowShowsItsMatchedWords();

private:
    // Valid only between init and cleanup, while the fixture is engaged.
    FakePlatform& fake() { return *m_fixture->fake; }
    std::optional<WindowsFixture> m_fixture;
};

void TestSearchAll::queries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QStringList>("references"); // every one, or the first ones when `count` is more
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstWords"); // selected when the first hit is chosen

    // Words begin where words begin: "ant" is no part of "servant".
    QTest::newRow("word start") << "ant" << false << true << QStringList{"6:6", "30:25"} << 2 << "ant";
    QTest::newRow("longer word") << "ants" << false << true << QStringList{"30:25"} << 1 << "ants";
    // Only the first four of 119 references are listed. The selected text is the whole word
    // "wisdom", not just the typed "wis".
    QTest::newRow("beginning of words") << "wis" << false << true << QStringList{"1:2", "1:3", "1:5", "1:6"} << 119 << "wisdom";
    // Every word, in any order; the phrase only as it stands.
    QTest::newRow("all words") << "answer soft" << false << true << QStringList{"15:1"} << 1 << "soft";
    QTest::newRow("phrase") << "soft answer" << true << true << QStringList{"15:1"} << 1 << "soft answer";
    QTest::newRow("phrase in the other order") << "answer soft" << true << true << QStringList{} << 0 << "";
    // The last word of a phrase may be a word's beginning. The selection still takes the whole
    // word "answer".
    QTest::newRow("phrase, half a word") << "soft ans" << true << true << QStringList{"15:1"} << 1 << "soft answer";
    // Case, folded as the find dialogs fold it.
    QTest::newRow("case ignored") << "lord" << false << true << QStringList{"1:7", "1:29", "2:5", "2:6"} << 87 << "LORD";
    // With case kept, lower-case "lord" finds none of the 87 verses that "LORD" finds.
    QTest::newRow("case kept") << "lord" << false << false << QStringList{} << 0 << "";
    QTest::newRow("case kept, capitals") << "LORD" << false << false << QStringList{"1:7", "1:29", "2:5", "2:6"} << 87 << "LORD";
    QTest::newRow("case kept, capital W") << "Wis" << false << false << QStringList{"1:20", "4:7", "9:1", "10:14"} << 7 << "Wisdom";
    // The last word of a verse stands before a line break; nothing runs on into the next verse.
    QTest::newRow("word before a line break") << "commandments" << false << true << QStringList{"2:1", "3:1", "4:4", "7:1"} << 6 << "commandments";
    // Both rows expect no hit. A phrase cannot span two verses, and all the words of an all-words
    // search must lie in one verse.
    QTest::newRow("phrase across a line break") << "commandments: For length" << true << true << QStringList{} << 0 << "";
    QTest::newRow("words on both sides of a line break") << "commandments length" << false << true << QStringList{} << 0 << "";
    // Punctuation beside a word: found without it, and with it when typed.
    QTest::newRow("word before a semicolon") << "lean heart" << false << true << QStringList{"3:5"} << 1 << "heart";
    // With the semicolon typed, only the 3 verses where "heart" is followed by it remain, and the
    // semicolon is part of the selection.
    QTest::newRow("semicolon typed") << "heart;" << false << true << QStringList{"3:5", "6:25", "19:21"} << 3 << "heart;";
    QTest::newRow("phrase over a comma") << "ant, thou" << true << true << QStringList{"6:6"} << 1 << "ant, thou";
    QTest::newRow("phrase of two words") << "thine heart" << true << true << QStringList{"2:2", "2:10", "3:1", "3:3"} << 19 << "thine heart";
    // An apostrophe is part of its word.
    QTest::newRow("apostrophe inside a word") << "father's" << false << true << QStringList{"4:3", "6:20", "13:1", "15:5"} << 5 << "father's";
    // "fathers" does not find "father's": the apostrophe is not skipped.
    QTest::newRow("no apostrophe typed") << "fathers" << false << true << QStringList{"17:6", "19:14", "22:28"} << 3 << "fathers";
    // What is typed or pasted reads as words: white space of any kind and length is one
    // space, none at either end, and a typographic apostrophe is a straight one.
    QTest::newRow("phrase over spaces, a tab and line breaks")
        << QStringLiteral("\r\n soft\u00a0 \t answer  \n") << true << true << QStringList{"15:1"} << 1 << "soft answer";
    // Case is kept here. U+2028 still counts as white space, and "soft answer" in 15:1 is already
    // lower case.
    QTest::newRow("phrase over a line separator") << QStringLiteral("soft\u2028answer") << true << false << QStringList{"15:1"} << 1 << "soft answer";
    QTest::newRow("typographic apostrophe") << QStringLiteral("father\u2019s") << false << true << QStringList{"4:3", "6:20", "13:1", "15:5"} << 5 << "father's";
    QTest::newRow("typographic apostrophe, phrase") << QStringLiteral("father\u2019s instruction") << true << true << QStringList{"13:1", "15:5"} << 2 << "father's instruction";
    QTest::newRow("no hit") << "zebra" << false << true << QStringList{} << 0 << "";
    QTest::newRow("one word missing") << "soft zebra" << false << true << QStringList{} << 0 << "";
    // White space alone is no words at all and finds nothing.
    QTest::newRow("only spaces") << "   " << false << true << QStringList{} << 0 << "";
    // The row with the most hits, 670, so every part of both searches is exercised on a large
    // result.
    QTest::newRow("most hits") << "the" << false << true << QStringList{"1:1", "1:2", "1:3", "1:4"} << 670 << "The";
}

void TestSearchAll::queries()
{
    QFETCH(QString, typed);
    QFETCH(bool, phrase);
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, references);
    QFETCH(int, count);
    QFETCH(QString, firstWords);

    const QList<versemodel::Chapter> chapters = chapterRecords();
    // The chapter database holds 31 chapter records. Every count in the data rows rests on that.
    QCOMPARE(chapters.size(), 31);
    const versesearch::VerseSearch search(forSearch(chapters));
    // The phrase column chooses Mode::Phrase and otherwise Mode::AllWords. The model takes the
    // same choice as a bool.
    const std::vector<versesearch::Hit> hits = search.find(typed, phrase ? Mode::Phrase : Mode::AllWords, ignoreCase);
    const QList<versemodel::Hit> model = versemodel::find(chapters, typed, phrase, ignoreCase);

    QStringList got;
    for (const versesearch::Hit& h : hits) {
        // Hit::verse indexes verses(), and each Verse gives its chapter and verse number for the
        // "c:v" reference.
        const versesearch::Verse& v = search.verses()[size_t(h.verse)];
        got << QStringLiteral("%1:%2").arg(v.chapter).arg(v.number);
    }
    QStringList modelled;
    for (const versemodel::Hit& h : model)
        modelled << h.reference;
    // The two searches must agree before the expected count and leading references are checked. A
    // failing row then shows whether the search or the data is wrong.
    QCOMPARE(got, modelled);
    QCOMPARE(got.size(), count);
    // mid(0, n) keeps the comparison to the listed leading references when the count is larger.
    QCOMPARE(got.mid(0, references.size()), references);

    // The matching places agree with the model, and the first is the text the window selects.
    for (qsizetype i = 0; i < model.size(); ++i) {
        QList<std::pair<qsizetype, qsizetype>> spans;
        for (const versesearch::Span& s : hits[size_t(i)].spans)
            spans.append({s.start, s.start + s.length});
        QCOMPARE(spans, model[i].spans);
    }
    if (!hits.empty()) {
        const versesearch::Verse& v = search.verses()[size_t(hits[0].verse)];
        const versesearch::Span first = hits[0].spans.front();
        // Chapter numbers start at 1, while the list index starts at 0. The span's start is added
        // to the verse's offset in its chapter to reach the chapter text.
        const QString& text = chapters[v.chapter - 1].text;
        QCOMPARE(text.mid(v.inChapter + first.start, first.length), firstWords);
    }
}

void TestSearchAll::splitsVersesAtEveryLineBreak()
{
    // CR LF, a lone CR and a lone LF each end a line; a line without a verse number is no verse.
    const QString text = QStringLiteral("1 ant one\r\n2 ant two\r3 ant three\nheading ant\n4x ant\n5  ant five");
    // Both records hold the same text. Only the one titled "Chapter 2" yields verses, so a record
    // whose title gives no chapter number contributes none.
    const versesearch::VerseSearch search({{QStringLiteral("Chapter 2"), text}, {QStringLiteral("Title"), text}});
    const std::vector<versesearch::Hit> hits = search.find(u"ant", Mode::AllWords, true);
    QStringList got;
    for (const versesearch::Hit& h : hits) {
        const versesearch::Verse& v = search.verses()[size_t(h.verse)];
        // The verse's range starts at its number and stops before the line break. The printed text
        // is therefore "1 ant one" with no CR or LF.
        got << QStringLiteral("%1:%2 %3").arg(v.chapter).arg(v.number).arg(text.mid(v.inChapter, v.length));
    }
    QCOMPARE(got, (QStringList{"2:1 ant one", "2:2 ant two", "2:3 ant three", "2:5  ant five"}));
}

void TestSearchAll::badInputNeverHangs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("phrase");
    // Control characters around an ordinary word, in both modes. They must not stop "the" from
    // being looked for.
    QTest::newRow("control characters") << QStringLiteral("\x01\x07\x1b the\t\r\n") << false;
    QTest::newRow("control characters, phrase") << QStringLiteral("the\x01") << true;
    const char16_t units[] = {0xFFFF, 0xD800, 0xDC00, 0xDC00, 0x00DF, 0x212A, 0x017F};
    // Raw 16-bit code units copied straight into QChars, with no check that they form valid
    // UTF-16, so the search meets text that no chapter holds.
    QTest::newRow("16-bit characters") << QString(reinterpret_cast<const QChar*>(units), qsizetype(std::size(units))) << false;
    QTest::newRow("100 000-character word") << QString(100000, u'a') << false;
    // 25000 copies of "the " make a 100 000-character phrase. The trailing space folds away.
    QTest::newRow("100 000-character phrase") << QStringLiteral("the ").repeated(25000) << true;
    // 100 000 characters of one-letter words, all the same word.
    QTest::newRow("50 000 short words") << QStringLiteral("t ").repeated(50000) << false;
}

void TestSearchAll::badInputNeverHangs()
{
    QFETCH(QString, typed);
    QFETCH(bool, phrase);
    // Each word is looked for once, and no comparison reads past its verse: the
    // model's answer comes from the same chapters.
    const QList<versemodel::Chapter> chapters = chapterRecords();
    const versesearch::VerseSearch search(forSearch(chapters));
    // Every row is run both with case folded and with case kept.
    for (bool ignoreCase : {true, false}) {
        const auto hits = search.find(typed, phrase ? Mode::Phrase : Mode::AllWords, ignoreCase);
        // For the row of 50 000 "t" words, the search must give the same verses as a single "t".
        // In an all-words search a repeated word adds no condition. Every other row asks the model
        // for the typed text itself.
        const qsizetype expected = typed.size() > 1000 && typed.startsWith(u't') && !phrase
            ? versemodel::find(chapters, QStringLiteral("t"), false, ignoreCase).size()
            : versemodel::find(chapters, typed, phrase, ignoreCase).size();
        QCOMPARE(qsizetype(hits.size()), expected);
    }
}

void TestSearchAll::openedByMenuItemAndKey_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu item") << "menu";
    QTest::newRow("key in the chapter text") << "txtProverbs";
    QTest::newRow("key in the notes") << "txtNotes";
}

void TestSearchAll::openedByMenuItemAndKey()
{
    QFETCH(QString, how);
    windows().main().show();
    const MainControls m = mainControls();
    QVERIFY(activeNow(m.w));
    // The item is found by object name, and its caption, shortcut and place in the Search menu are
    // checked before it is used.
    QAction* item = m.item("mnuSearchAll");
    QCOMPARE(item->text(), QStringLiteral("Search &All Chapters"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    const QList<QAction*> searchItems = control<QMenu>(m.w, "mnuSearch")->actions();
    QCOMPARE(searchItems.size(), 3);
    // Search All Chapters is the third and last of the three Search menu items.
    QCOMPARE(searchItems[2], item);

    if (how == u"menu") {
        item->trigger();
    } else {
        // The data row names the widget that takes the focus before the shortcut is pressed.
        QWidget* box = m.w.findChild<QWidget*>(how);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        // The notes stay empty for either starting widget. The Ctrl+Shift+F key press was taken as
        // the shortcut and not as text.
        QCOMPARE(m.notes()->text(), QString()); // the key typed nothing
    }
    FrmFindAll& w = windows().findAll().get();
    QVERIFY(w.isVisible());
    QVERIFY(activeNow(w));
    const FindAllControls c{w};
    // On opening, the focus is in the words box, ready for typing.
    QCOMPARE(QApplication::focusWidget(), c.words());
    QVERIFY(!w.isModal());
    QCOMPARE(fake().beeps, 0);

    // Its place: on the screen, never over the chapter text, fixed, and kept above the main window.
    QCOMPARE(w.size(), twips::size(5520, 6000));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    const QRect chapter(m.chapterText()->mapToGlobal(QPoint(0, 0)), m.chapterText()->size());
    QVERIFY2(!w.frameGeometry().intersects(chapter), "the window covers the chapter text");
    // The transient parent ties the window to the main window, so it stays above it without being
    // modal.
    QCOMPARE(w.windowHandle()->transientParent(), m.w.windowHandle());

    // Its controls, and the tab order: words, list, options, Close.
    QVERIFY(c.ignoreCase()->isChecked());
    QVERIFY(c.allWords()->isChecked());
    QVERIFY(!c.phrase()->isChecked());
    QCOMPARE(c.count()->text(), QString());
    QVERIFY(!c.count()->isVisible());
    QCOMPARE(c.list()->model()->rowCount(), 0);
    QStringList order;
    // The focus chain is followed from the words box, keeping only named tab stops in this window.
    // The walk stops once six have been collected.
    for (QWidget* f = c.words(); order.size() < 6; f = f->nextInFocusChain()) {
        if (f->focusPolicy() & Qt::TabFocus && !f->objectName().isEmpty() && f->window() == &w)
            order << f->objectName();
    }
    QCOMPARE(order, (QStringList{"txtFindAll", "lstHits", "chkFindAll", "optAllWords", "optPhrase", "cmdCloseAll"}));
    // Opening this window must not create the Find in Proverbs dialog as a side effect.
    QVERIFY(!windows().findInProverbs().isCreated());
}

void TestSearchAll::placedWhereTheScreenHasRoom_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("place");
    // The main window's chapter text and notes, placed as in the owner at (0, 0).
    const QRect wide(0, 0, 1920, 1080);
    // The owner ends at x = 800 and there are 1120 pixels to its right, so the window goes beside
    // it at (800, 0).
    QTest::newRow("room on the right") << wide << QRect(0, 0, 800, 600) << QRect(800, 0, 370, 400);
    // To the owner's right there are 0 pixels, so the window goes to its left: 1120 − 370 = 750.
    QTest::newRow("room on the left") << wide << QRect(1120, 0, 800, 600) << QRect(750, 0, 370, 400);
    // Only 224 pixels are left to the right of a 1024-wide screen, fewer than the 370 needed, so
    // the window goes below the owner at y = 600.
    QTest::newRow("room below") << QRect(0, 0, 1024, 1080) << QRect(0, 0, 800, 600) << QRect(0, 600, 370, 400);
    // There is no room to the right or below, so the window goes above: 480 − 400 = 80.
    QTest::newRow("room above") << QRect(0, 0, 1024, 1080) << QRect(0, 480, 800, 600) << QRect(0, 80, 370, 400);
    // The screen has negative coordinates. The window ends at the owner's left edge: −800 − 370 =
    // −1170.
    QTest::newRow("a second screen to the left") << QRect(-1280, 0, 1280, 1024) << QRect(-800, 0, 800, 600)
                                                 << QRect(-1170, 0, 370, 400);
    // No room: over the least of them, here the last lines of the chapter text.
    QTest::newRow("no room") << QRect(0, 0, 800, 800) << QRect(0, 0, 800, 600) << QRect(80, 400, 370, 400);
}

void TestSearchAll::placedWhereTheScreenHasRoom()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, owner);
    QFETCH(QRect, place);
    const QPoint at = owner.topLeft();
    // The chapter text and the notes, given relative to the owner's top-left corner and moved with
    // it, so every row's owner keeps them in the same place.
    const QList<QRect> kept{QRect(40, 90, 360, 370).translated(at), QRect(450, 50, 300, 420).translated(at)};
    // The window size, the screen, the owner and the areas to keep clear go in, and the window's
    // rectangle comes out.
    QCOMPARE(placement::besideKeptClear({370, 400}, screen, owner, kept), place);
}

void TestSearchAll::typingFillsTheList()
{
    const FindAllControls c = openFindAll();
    // Keys typed one by one refill the list after each key, with no button to press.
    QTest::keyClicks(c.words(), QStringLiteral("an"));
    const int an = c.list()->model()->rowCount();
    QVERIFY(an > 2);
    QTest::keyClick(c.words(), Qt::Key_T);
    QCOMPARE(c.rows(), (QStringList{"6:6", "30:25"}));
    // The count names verses and chapters and uses the singular for one, as the next check shows.
    QCOMPARE(c.count()->text(), QStringLiteral("2 verses in 2 chapters"));
    QVERIFY(c.count()->isVisible());
    QTest::keyClick(c.words(), Qt::Key_S);
    QCOMPARE(c.rows(), QStringList{"30:25"});
    QCOMPARE(c.count()->text(), QStringLiteral("1 verse in 1 chapter"));
    // The row text is the reference, a space and the whole verse.
    QCOMPARE(c.list()->model()->index(0, 0).data().toString(),
             QStringLiteral("30:25 The ants are a people not strong, yet they prepare their meat in the summer;"));
    // The words now read "ants zebra", and in an all-words search the one missing word empties the
    // list.
    QTest::keyClicks(c.words(), QStringLiteral(" zebra"));
    QCOMPARE(c.rows(), QStringList{});
    QCOMPARE(c.count()->text(), QStringLiteral("No verse holds these words"));
    c.words()->clear();
    QCOMPARE(c.rows(), QStringList{});
    // Emptying the box shows no message and hides the label.
    QCOMPARE(c.count()->text(), QString()); // nothing typed: no message
    QVERIFY(!c.count()->isVisible());

    // The options take effect at once.
    QTest::keyClicks(c.words(), QStringLiteral("answer soft"));
    QCOMPARE(c.rows(), QStringList{"15:1"});
    // Switching to Phrase searches again at once for "answer soft", which stands in that order
    // nowhere.
    c.phrase()->click();
    QCOMPARE(c.count()->text(), QStringLiteral("No verse holds these words"));
    // setText refreshes the list as typing does. With case ignored, "a soft answer" matches "A
    // soft answer" in 15:1.
    c.words()->setText(QStringLiteral("a soft answer"));
    QCOMPARE(c.rows(), QStringList{"15:1"});
    c.allWords()->click();
    c.words()->setText(QStringLiteral("lord"));
    QCOMPARE(c.list()->model()->rowCount(), 87);
    // With case kept, the lower-case "lord" that just gave 87 rows gives none.
    c.ignoreCase()->click();
    QCOMPARE(c.count()->text(), QStringLiteral("No verse holds these words"));
}

void TestSearchAll::enterShowsTheChapterAndSelectsTheWords()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    c.phrase()->click();
    QTest::keyClicks(c.words(), QStringLiteral("soft answer"));
    // Tab goes from the words to the list, and Down then makes the only row current.
    QTest::keyClick(c.words(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.list());
    QTest::keyClick(c.list(), Qt::Key_Down);
    QTest::keyClick(c.list(), Qt::Key_Return);

    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 15"));
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapter 15"));
    // The chapter list and the record bar both count from 0, so Chapter 15 is position 14 in each.
    QCOMPARE(m.chapterList()->currentIndex(), 14);
    QCOMPARE(m.chapterBar()->recordset()->position(), 14);
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("soft answer"));
    QVERIFY(m.chapterText()->text().startsWith(QStringLiteral("1 A soft answer turneth away wrath")));
    // Return shows the hit without taking the focus from the list, so Down and Return can step
    // through the hits.
    QCOMPARE(QApplication::focusWidget(), c.list()); // Down then Enter walks the hits
    QVERIFY(c.w.isVisible());

    // A verse far down the chapter is scrolled into view.
    c.allWords()->click();
    c.words()->setText(QStringLiteral("clothing honour"));
    QCOMPARE(c.rows(), QStringList{"31:25"});
    c.list()->setFocus();
    // The current row is set directly, then the keypad's Enter is used, and it chooses the hit as
    // Return does.
    c.list()->setCurrentIndex(c.list()->model()->index(0, 0));
    QTest::keyClick(c.list(), Qt::Key_Enter);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 31"));
    // With all-words matches out of order in the text, the selection runs from the first matched
    // word to the last in the verse.
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("honour are her clothing")); // the first word to the last
    const QRect caret = m.chapterText()->cursorRect();
    QVERIFY(m.chapterText()->viewport()->rect().contains(caret));
    // 31:25 lies far enough down that the chapter text must scroll for the caret to be seen.
    QVERIFY(m.chapterText()->verticalScrollBar()->value() > 0);
    QCOMPARE(fake().messages.size(), 0);
}

void TestSearchAll::nextAndPreviousHitFromEitherWindow()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    QTest::keyClicks(c.words(), QStringLiteral("ant"));
    // Ctrl+G with no current hit goes to the first one and makes row 0 current.
    QTest::keyClick(c.words(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("ant"));
    QCOMPARE(c.list()->currentIndex().row(), 0);
    QCOMPARE(c.words()->text(), QStringLiteral("ant")); // the key typed nothing
    QTest::keyClick(c.list(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 30"));
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("ants"));
    // At the last hit there is no next one: the key beeps and the current row stays at 1.
    QTest::keyClick(c.list(), Qt::Key_G, Qt::ControlModifier); // past the last hit
    QCOMPARE(fake().beeps, 1);
    QCOMPARE(c.list()->currentIndex().row(), 1);

    // From the main window, wherever its focus is: the notes take no control character.
    windows().main().show();
    QVERIFY(activeNow(m.w));
    m.notes()->setFocus();
    // Ctrl+Shift+G from the main window's notes goes to the previous hit, with no beep. The focus
    // stays in the notes and nothing is typed into them.
    QTest::keyClick(m.notes(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
    QCOMPARE(c.list()->currentIndex().row(), 0);
    QCOMPARE(m.notes()->text(), QString());
    QCOMPARE(fake().beeps, 1);
    QCOMPARE(QApplication::focusWidget(), m.notes());

    // With the window closed the keys are the notes' again: refused with a beep.
    c.close()->click();
    // With the window closed, Ctrl+G reaches the notes. The notes refuse it with a beep and the
    // chapter stays at 6.
    QTest::keyClick(m.notes(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(fake().beeps, 2);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
}

void TestSearchAll::chosenWordsShowWhileTheListKeepsTheFocus()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    TextBox& box = *m.chapterText();
    c.phrase()->click();
    QTest::keyClicks(c.words(), QStringLiteral("soft answer"));
    c.list()->setFocus();
    c.list()->setCurrentIndex(c.list()->model()->index(0, 0));
    QTest::keyClick(c.list(), Qt::Key_Return);
    QCOMPARE(box.selText(), QStringLiteral("soft answer"));
    QCOMPARE(QApplication::focusWidget(), c.list());
    // The list keeps the focus, and the chapter text, though unfocused, is marked and draws its
    // selection.
    QVERIFY(!box.hasFocus());
    QVERIFY(box.isMarked());
    QCOMPARE(shownAsChosen(box), QStringLiteral("shown"));
    // If highlight and base colours were the same, shownAsChosen could not tell the selection from
    // the text around it.
    QVERIFY(box.palette().color(QPalette::Active, QPalette::Highlight) != box.palette().color(QPalette::Active, QPalette::Base));

    // Ctrl+G moves the mark with the selection, into the next hit's chapter.
    c.allWords()->click();
    c.words()->setText(QStringLiteral("ant"));
    // New words give a new list, and Ctrl+G from it starts at the new first hit, 6:6.
    QTest::keyClick(c.list(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
    QCOMPARE(box.selText(), QStringLiteral("ant"));
    QCOMPARE(shownAsChosen(box), QStringLiteral("shown"));
    QTest::keyClick(c.list(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 30"));
    QCOMPARE(box.selText(), QStringLiteral("ants"));
    QCOMPARE(shownAsChosen(box), QStringLiteral("shown"));
    QCOMPARE(QApplication::focusWidget(), c.list());
}

void TestSearchAll::markGoesWhenTheUserMovesOn_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another chapter from the chapter list") << "chapter list";
    QTest::newRow("another chapter from the arrows") << "arrows";
    QTest::newRow("the chapter text takes the focus") << "focus";
    QTest::newRow("Search All Chapters closed") << "close";
    QTest::newRow("Find in Proverbs finds") << "find";
}

void TestSearchAll::markGoesWhenTheUserMovesOn()
{
    QFETCH(QString, how);
    const MainControls m = mainControls();
    windows().main().show();
    QVERIFY(activeNow(m.w));
    // The main window's own focus is in the chapter list, so coming back to it leaves
    // the chapter text unfocused.
    m.chapterList()->setFocus();
    const FindAllControls c = openFindAll();
    QTest::keyClicks(c.words(), QStringLiteral("answer soft"));
    c.list()->setFocus();
    c.list()->setCurrentIndex(c.list()->model()->index(0, 0));
    // Before each way of moving on, the mark is shown.
    QTest::keyClick(c.list(), Qt::Key_Return);
    TextBox& box = *m.chapterText();
    QCOMPARE(box.selText(), QStringLiteral("soft answer"));
    QCOMPARE(shownAsChosen(box), QStringLiteral("shown"));

    if (how == u"chapter list" || how == u"arrows") {
        windows().main().show();
        QVERIFY(activeNow(m.w));
        QCOMPARE(shownAsChosen(box), QStringLiteral("shown")); // the main window alone does not end it
        if (how == u"chapter list") {
            QCOMPARE(QApplication::focusWidget(), m.chapterList());
            QTest::keyClick(m.chapterList(), Qt::Key_Down);
        } else {
            const int h = m.chapterBar()->height();
            // The point is the centre of a square h pixels wide whose right edge lies h pixels in
            // from the bar's right edge. For h = 20 and a 300-wide bar, that is (270, 10).
            clickAt(m.chapterBar(), QPoint(m.chapterBar()->width() - h - h / 2, h / 2)); // next
        }
        // Both ways step forward one chapter, from 15 to 16, and the chapter text is still
        // unfocused.
        QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 16"));
        QVERIFY(!box.hasFocus());
    } else if (how == u"focus") {
        windows().main().show();
        QVERIFY(activeNow(m.w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // from the last tab stop to the first
        QVERIFY(box.hasFocus());
        QCOMPARE(box.selText(), QStringLiteral("soft answer")); // now the selection itself shows
    } else if (how == u"close") {
        // Esc hides the window and removes the mark, but keeps the selection in the chapter text.
        QTest::keyClick(c.list(), Qt::Key_Escape);
        QVERIFY(!c.w.isVisible());
        QCOMPARE(box.selText(), QStringLiteral("soft answer"));
    } else {
        m.item("mnuSearchProverbs")->trigger();
        FrmFind& find = windows().findInProverbs().get();
        QVERIFY(QTest::qWaitForWindowActive(&find));
        // "wrath" stands in 15:1, the verse already shown, so Find in Proverbs selects it in the
        // same chapter.
        QTest::keyClicks(control<QLineEdit>(find, "txtFindP"), QStringLiteral("wrath"));
        control<QPushButton>(find, "cmdFindP")->click();
        QCOMPARE(box.selText(), QStringLiteral("wrath"));
        QVERIFY(!box.hasFocus()); // as designed, its selection shows once the box has the focus
    }
    QVERIFY(!box.isMarked());
    if (!box.hasFocus()) // the selection, if any, is hidden again, as in every box without the focus
        QCOMPARE(highlighted(box, 0, box.textCursor().block().length() - 1), 0.0);
}

void TestSearchAll::copyGivesLinesWithReferences()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    m.notes()->setText(QStringLiteral("notes"));
    // All five letters of "notes" are selected, so the notes' Copy has something to copy.
    m.notes()->setSelection(0, 5);
    m.item("mnuEditCopy")->trigger(); // the notes' Copy rests Copy and Cut until a paste
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());
    QTest::keyClicks(c.words(), QStringLiteral("ant"));
    c.list()->setFocus();
    c.list()->selectAll();
    fake().clipboard = QStringLiteral("before");
    // Ctrl+C in the list copies the selected hits, one per line as "Proverbs", reference and
    // verse, joined by CR LF with none after the last.
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fake().clipboard,
             QStringLiteral("Proverbs 6:6 Go to the ant, thou sluggard; consider her ways, and be wise:\r\n"
                            "Proverbs 30:25 The ants are a people not strong, yet they prepare their meat in the summer;"));
    // The notes' Copy and Cut are left as they were.
    QVERIFY(!m.item("mnuEditCopy")->isEnabled());
    QVERIFY(!m.item("mnuEditCut")->isEnabled());
    QVERIFY(m.item("mnuEditPaste")->isEnabled());

    // One hit selected: one line.
    const QRect second = c.list()->visualRect(c.list()->model()->index(1, 0));
    // A plain click selects only the second row.
    QTest::mouseClick(c.list()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fake().clipboard,
             QStringLiteral("Proverbs 30:25 The ants are a people not strong, yet they prepare their meat in the summer;"));
    // Copying from the list puts nothing into the notes and does not beep.
    QCOMPARE(m.notes()->text(), QStringLiteral("notes"));
    QCOMPARE(fake().beeps, 0);
}

void TestSearchAll::keysChooseOneHitAndCopyIt_data()
{
    // The keys after "sluggard" is typed; the verse shown, the one row selected, and what Ctrl+C copies.
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("copied");
    const auto tab = QKeyCombination(Qt::Key_Tab);
    const auto down = QKeyCombination(Qt::Key_Down);
    const auto enter = QKeyCombination(Qt::Key_Return);
    const auto next = QKeyCombination(Qt::ControlModifier, Qt::Key_G);
    const auto previous = QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_G);
    // Tab makes row 0 current, Down moves to 6:9, and Enter shows it. Three Ctrl+G then go to
    // 10:26, 13:4 and 20:4.
    QTest::newRow("Tab, Down, Enter, Ctrl+G three times") << QList{tab, down, enter, next, next, next} << "20:4"
                                                          << "Proverbs 20:4 The sluggard will not plow by reason of the cold; "
                                                             "therefore shall he beg in harvest, and have nothing.";
    // After Tab, row 0 is current but unselected, and Enter shows it.
    QTest::newRow("Tab, Enter: current, selected by nothing else") << QList{tab, enter} << "6:6"
                                                        << "Proverbs 6:6 Go to the ant, thou sluggard; consider her ways, and be wise:";
    QTest::newRow("Ctrl+G from nothing: the first hit") << QList{next} << "6:6"
                                                         << "Proverbs 6:6 Go to the ant, thou sluggard; consider her ways, and be wise:";
    // Ctrl+Shift+G with no current hit goes to the last hit, 26:16.
    QTest::newRow("Ctrl+Shift+G from nothing: the last hit") << QList{previous} << "26:16"
                                                              << "Proverbs 26:16 The sluggard is wiser in his own conceit than seven men "
                                                                 "that can render a reason.";
    QTest::newRow("Ctrl+Shift+G back from the last") << QList{previous, previous} << "20:4"
                                                      << "Proverbs 20:4 The sluggard will not plow by reason of the cold; "
                                                         "therefore shall he beg in harvest, and have nothing.";
}

void TestSearchAll::keysChooseOneHitAndCopyIt()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, shown);
    QFETCH(QString, copied);
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    QTest::keyClicks(c.words(), QStringLiteral("sluggard"));
    QCOMPARE(c.rows(), (QStringList{"6:6", "6:9", "10:26", "13:4", "20:4", "26:16"}));
    // Each key goes to whatever has the focus at that moment, so Tab moves the following keys into
    // the list.
    for (const QKeyCombination k : keys)
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    const QString chapter = QStringLiteral("Chapter ") + shown.section(u':', 0, 0);
    QCOMPARE(m.chapterTitle()->text(), chapter);
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("sluggard"));
    QCOMPARE(c.rows().value(c.list()->currentIndex().row()), shown);
    // Only the one shown row is selected, whichever keys led to it.
    QCOMPARE(c.list()->selectionModel()->selectedRows(), QModelIndexList{c.list()->currentIndex()}); // the one shown

    c.list()->setFocus();
    fake().clipboard.clear();
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fake().clipboard, copied);
    QCOMPARE(fake().beeps, 0);

    // With no row selected, Copy takes the current hit.
    c.list()->selectionModel()->clearSelection();
    fake().clipboard.clear();
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fake().clipboard, copied);
}

void TestSearchAll::outOfOrderSelectionCopiesInBookOrder()
{
    const FindAllControls c = openFindAll();
    QTest::keyClicks(c.words(), QStringLiteral("sluggard"));
    const auto rowAt = [&](int row) { return c.list()->visualRect(c.list()->model()->index(row, 0)).center(); };
    QTest::mouseClick(c.list()->viewport(), Qt::LeftButton, {}, rowAt(2));
    // Row 2 is clicked first and row 0 is added second with Ctrl, yet the copy lists 6:6 before
    // 10:26, in list order.
    QTest::mouseClick(c.list()->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(0));
    QCOMPARE(c.list()->selectionModel()->selectedIndexes().size(), 2);
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fake().clipboard,
             QStringLiteral("Proverbs 6:6 Go to the ant, thou sluggard; consider her ways, and be wise:\r\n"
                            "Proverbs 10:26 As vinegar to the teeth, and as smoke to the eyes, so is the sluggard to them that send him."));
}

void TestSearchAll::copiedHitsPasteIntoTheNotesOneALine()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    QTest::keyClicks(c.words(), QStringLiteral("ant"));
    c.list()->setFocus();
    c.list()->selectAll();
    QTest::keyClick(c.list(), Qt::Key_C, Qt::ControlModifier);
    // Other programs read the lines with their own line ends.
    const std::unique_ptr<QMimeData> forOthers(exacttext::toMime(fake().clipboard));
    QVERIFY(!forOthers->text().contains(u'\r'));
    QCOMPARE(forOthers->text().count(u'\n'), 1);

    m.item("mnuEditPaste")->trigger();
    // The paste from the fake clipboard gives the notes CR LF between the lines, and they hold two
    // text blocks, one per hit.
    const QStringList lines = m.notes()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("Proverbs 6:6 Go to the ant")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Proverbs 30:25 The ants")));
    QCOMPARE(m.notes()->document()->blockCount(), 2);
    QVERIFY(!m.notes()->shownText().contains(QChar(0x240A))); // no line-feed picture
    QCOMPARE(fake().beeps, 0);
}

void TestSearchAll::wordsBoxKeys()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    // Enter chooses the first hit; the focus stays with the words.
    QTest::keyClicks(c.words(), QStringLiteral("sluggard"));
    // Return in the words box chooses row 0: it is shown, it is the only selected row, and the
    // focus stays with the words.
    QTest::keyClick(c.words(), Qt::Key_Return);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
    QCOMPARE(m.chapterText()->selText(), QStringLiteral("sluggard"));
    QCOMPARE(c.list()->selectionModel()->selectedRows(), QModelIndexList{c.list()->model()->index(0, 0)});
    QCOMPARE(QApplication::focusWidget(), c.words());
    QVERIFY(c.w.isVisible());

    // Down goes into the list, at the current hit, or the first when none is.
    QTest::keyClick(c.words(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), c.list());
    QCOMPARE(c.list()->currentIndex().row(), 0);
    QTest::keyClick(c.list(), Qt::Key_Down);
    QCOMPARE(c.list()->currentIndex().row(), 1);
    c.words()->setText(QStringLiteral("ant"));
    c.words()->setFocus();
    // New words give a list with no current hit, so Down from the words selects and enters row 0.
    QTest::keyClick(c.words(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), c.list());
    QCOMPARE(c.list()->selectionModel()->selectedRows(), QModelIndexList{c.list()->model()->index(0, 0)});

    // With no hit, Enter beeps and shows nothing.
    c.words()->setText(QStringLiteral("zebra"));
    c.words()->setFocus();
    // With no hit, Return beeps once. The chapter stays at 6 and the window stays open.
    QTest::keyClick(c.words(), Qt::Key_Return);
    QCOMPARE(fake().beeps, 1);
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 6"));
    QVERIFY(c.w.isVisible());

    // Opened again by its key, from the main window, the words wait to be typed over.
    windows().main().show();
    QVERIFY(activeNow(m.w));
    m.notes()->setFocus();
    // Ctrl+Shift+F on a window already open brings it forward and selects all the words in the
    // box.
    QTest::keyClick(m.notes(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(activeNow(c.w));
    QCOMPARE(QApplication::focusWidget(), c.words());
    QCOMPARE(c.words()->selectedText(), QStringLiteral("zebra"));
}

void TestSearchAll::escClosesAndTheDesignedWindowsStay()
{
    const MainControls m = mainControls();
    windows().main().show();
    const QRect mainPlace = m.w.geometry();
    const QString chapter = m.chapterText()->text();
    const FindAllControls c = openFindAll();
    QVERIFY(activeNow(c.w));
    QTest::keyClicks(c.words(), QStringLiteral("wisdom"));
    c.list()->setFocus();
    QTest::keyClick(c.list(), Qt::Key_Escape);
    // Esc hides the window without destroying it. The same object keeps the words and hits.
    QVERIFY(!c.w.isVisible());
    QVERIFY(windows().findAll().isCreated()); // hidden, with what was typed
    QCOMPARE(c.words()->text(), QStringLiteral("wisdom"));

    // The main window and the designed find dialog are as they were.
    QVERIFY(m.w.isVisible());
    QCOMPARE(m.w.geometry(), mainPlace);
    QCOMPARE(m.chapterText()->text(), chapter);
    // "Chapters" is the chapter list's text before any chapter is chosen, and no search changed
    // it.
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapters"));
    m.item("mnuSearchProverbs")->trigger();
    FrmFind& findP = windows().findInProverbs().get();
    QVERIFY(findP.isVisible());
    // The Find in Proverbs dialog opens at its designed place and size in twips, unmoved by the
    // other window.
    QCOMPARE(findP.geometry(), twips::rect(6105, 3300, 4380, 1095));
    QCOMPARE(fake().messages.size(), 0);

    // Opened again, it is the same window with its words and hits.
    m.item("mnuSearchAll")->trigger();
    // The same object as before: the window is shown again, not made anew.
    QCOMPARE(&windows().findAll().get(), &c.w);
    QVERIFY(c.w.isVisible());
    QVERIFY(activeNow(c.w));
    // The focus may reach the words box only after further events, so the check is retried until
    // it does.
    QTRY_COMPARE(QApplication::focusWidget(), c.words());
    QCOMPARE(c.words()->selectedText(), QStringLiteral("wisdom"));
    QVERIFY(c.list()->model()->rowCount() > 0);
}

void TestSearchAll::unreadableDatabaseGivesAnEmptyList_data()
{
    QTest::addColumn<QByteArray>("padBytes"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    // The bytes begin with the SQLite file header, so the file looks like a database, but nothing
    // readable follows.
    QTest::newRow("damaged") << QByteArrayLiteral("SQLite format 3\0 this is no database");
}

void TestSearchAll::unreadableDatabaseGivesAnEmptyList()
{
    QFETCH(QByteArray, padBytes);
    // The fixture's pad.mdb is removed first, so the missing row has no file and the damaged row
    // holds only the written bytes.
    QFile::remove(m_fixture->data.file(QStringLiteral("pad.mdb")));
    if (!padBytes.isEmpty())
        m_fixture->data.write(QStringLiteral("pad.mdb"), padBytes);
    windows().main().show();
    // Opening the main window reports the unreadable file once, naming it.
    QCOMPARE(fake().messages.size(), 1); // the main window's own, as it opens
    const QString message = fake().messages[0].text;
    QVERIFY2(message.contains(QStringLiteral("pad.mdb")), qPrintable(message));

    const FindAllControls c = openFindAll();
    QTest::keyClicks(c.words(), QStringLiteral("the"));
    QCOMPARE(c.list()->model()->rowCount(), 0);
    QCOMPARE(c.count()->text(), QStringLiteral("No verse holds these words"));
    // Ctrl+G with no hits brings up no second message from this window.
    QTest::keyClick(c.words(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(fake().messages.size(), 1); // once, and never again from this window
}

void TestSearchAll::rowsAndCountAreReadable()
{
    const FindAllControls c = openFindAll();
    QTest::keyClicks(c.words(), QStringLiteral("trust lord heart"));
    QCOMPARE(c.count()->text(), QStringLiteral("2 verses in 2 chapters"));
    // The list is given to a screen reader with a fixed name, and its description is the count
    // text.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c.list());
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Verses found"));
    QCOMPARE(list->text(QAccessible::Description), c.count()->text());
    QVERIFY(list->childCount() > 0);
    QAccessibleInterface* row = list->child(0);
    QVERIFY(row);
    // The first row reads the reference, a comma and the verse.
    QCOMPARE(row->text(QAccessible::Name),
             QStringLiteral("3:5, Trust in the LORD with all thine heart; and lean not unto thine own understanding."));
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(c.count());
    QCOMPARE(count->text(QAccessible::Name), QStringLiteral("2 verses in 2 chapters"));
}

void TestSearchAll::optionPanelsTakeTheirRowsColours()
{
    const FindAllControls c = openFindAll();
    // The window's background colour, which the options' panels must show through.
    const QRgb row = c.w.palette().color(QPalette::Window).rgb();
    for (QWidget* option : std::initializer_list<QWidget*>{c.ignoreCase(), c.allWords(), c.phrase()}) {
        const QImage shown = option->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int same = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                same += shown.pixel(x, y) == row;
        // More than half of each option's pixels must be exactly the window colour, which leaves
        // room for the text and the indicator.
        QVERIFY2(same > shown.width() * shown.height() / 2, qPrintable(option->objectName()));
    }
}

void TestSearchAll::choosingTellsAScreenReaderTheVerse()
{
    // The control with the focus describes the verse now shown; a screen reader reads
    // a change of the focused control's description.
    const FindAllControls c = openFindAll();
    const auto description = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
    };
    QTest::keyClicks(c.words(), QStringLiteral("sluggard"));
    QCOMPARE(description(c.words()), QString());
    QTest::keyClick(c.words(), Qt::Key_Return);
    // After Return in the words box, the words describe the verse shown, with no count.
    QCOMPARE(description(c.words()), QStringLiteral("Proverbs 6:6 shown"));
    QTest::keyClick(c.words(), Qt::Key_Down);
    QTest::keyClick(c.list(), Qt::Key_Down);
    QTest::keyClick(c.list(), Qt::Key_Return);
    // The list's description adds the count. Six hits lie in chapters 6, 10, 13, 20 and 26, five
    // chapters, because 6:6 and 6:9 share one.
    QCOMPARE(description(c.list()), QStringLiteral("Proverbs 6:9 shown; 6 verses in 5 chapters"));
    QTest::keyClick(c.list(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(description(c.list()), QStringLiteral("Proverbs 10:26 shown; 6 verses in 5 chapters"));
    // Words typed again, even to the same count: the count alone.
    QTest::keyClick(c.words(), Qt::Key_End);
    // A trailing space leaves the same words to search, but typing in the box resets both
    // descriptions.
    QTest::keyClick(c.words(), Qt::Key_Space);
    QCOMPARE(description(c.list()), QStringLiteral("6 verses in 5 chapters"));
    QCOMPARE(description(c.words()), QString());
}

void TestSearchAll::longVerseRowShowsItsMatchedWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");  // the row as shown begins so
    QTest::addColumn<QString>("words");  // and shows these, the matched words
    QTest::addColumn<QString>("end");    // and ends so
    // 30:4 is longer than its three lines.
    QTest::newRow("words at the start") << "ascended heaven" << "30:4 Who hath ascended" << "heaven" << QStringLiteral("\u2026");
    // The matched words end the verse, so the row keeps the reference, an ellipsis and a space,
    // then the end of the verse.
    QTest::newRow("words at the end") << "canst tell" << QStringLiteral("30:4 \u2026 ") << "canst tell?" << "tell?";
    // A word in the middle is shown in the same way as the end: the verse's start is cut and its
    // end is kept.
    QTest::newRow("a word in the middle") << "established" << QStringLiteral("30:4 \u2026 ") << "established" << "tell?";
}

void TestSearchAll::longVerseRowShowsItsMatchedWords()
{
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(QString, words);
    QFETCH(QString, end);
    const FindAllControls c = openFindAll();
    c.words()->setText(typed);
    // The row is looked for by reference, since the words give other hits as well.
    const int row = int(c.rows().indexOf(QStringLiteral("30:4")));
    QVERIFY(row >= 0);
    const auto* delegate = qobject_cast<HitDelegate*>(c.list()->itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.initFrom(c.list()->viewport());
    option.rect = c.list()->visualRect(c.list()->model()->index(row, 0));
    // A fixed width of 240 pixels makes the verse too long for its lines in any font the list has.
    option.rect.setWidth(240); // the verse takes twice its three lines, whatever the font
    option.font = c.list()->font();
    option.fontMetrics = QFontMetrics(option.font);
    // The delegate's text for the row, built from the given option, is the text it would draw.
    const QString shown = delegate->shownText(option, row);
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
    QVERIFY2(shown.contains(words), qPrintable(shown));
    QVERIFY2(shown.endsWith(end), qPrintable(shown));
    // Fewer than 200 characters: the ellipsis has cut the verse to what the lines hold.
    QVERIFY2(shown.size() < 200, qPrintable(shown)); // three lines, not the whole verse
}

// QTEST_MAIN makes the application object that the windows and widgets need before the tests run.
QTEST_MAIN(TestSearchAll)
#include "tst_searchall.moc"
