// SPDX-License-Identifier: GPL-3.0-or-later
// Verses like this one: the ranking over the real chapter database, held against the
// sayings the book repeats, and the way to it from the words box and the chapter text.
#include "support/findallwindow.h"
#include "search/likeverses.h"
#include "search/typedverse.h"
#include "search/versesearch.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <optional>

namespace {

// The book as the window reads it, from the database file of the current folder.
versesearch::VerseSearch book()
{
    // A new search is built from the chapter records on every call, so tests share nothing but the
    // database.
    return versesearch::VerseSearch(forSearch(chapterRecords()));
}

int verseOf(const versesearch::VerseSearch& search, const QString& reference)
{
    // Splits "chapter:verse" at the colon, so "16:25" asks for chapter 16, verse 25; a part that
    // is not a number reads as 0.
    return search.indexOf(reference.section(u':', 0, 0).toInt(), reference.section(u':', 1, 1).toInt());
}

// The index is a position in verses(), so it must lie in range; a negative one would turn into a
// huge size_t.
QString referenceOf(const versesearch::VerseSearch& search, int verse)
{
    const versesearch::Verse& v = search.verses()[size_t(verse)];
    return QStringLiteral("%1:%2").arg(v.chapter).arg(v.number);
}

// Lists at most `most` likes of the verse, as references, in the order like() ranks them.
QStringList likeReferences(const versesearch::VerseSearch& search, const likeverses::LikeVerses& likes,
                           const QString& reference, int most)
{
    QStringList got;
    // The verse is found by its reference, so the reference must name a verse in the search.
    for (const likeverses::Like& l : likes.like(verseOf(search, reference), most))
        got << referenceOf(search, l.verse);
    return got;
}

} // namespace

class TestLikeVerses final : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around every test function and every data row, so each one
    // starts with windows freshly made and ends with them destroyed.
    void init() { m_fixture.emplace(); }
    void cleanup() { m_fixture.reset(); }

    // The ranking.
    void twinComesFirst_data();
    void twinComesFirst();
    void sharedWordsAreTheCountedOnes();
    void rareWordsCountMoreAndStopWordsNothing();
    void referenceAtTheStartOfTheText_data();
    void referenceAtTheStartOfTheText();

    // Through the window.
    void typedReferenceListsTheVerseAndItsLikes_data();
    void typedReferenceListsTheVerseAndItsLikes();
    void chosenVerseIsShown();
    void chapterTextMenuOpensTheList_data();
    void chapterTextMenuOpensTheList();

private:
    // Held in an optional so it can be destroyed in cleanup() and made again in init().
    std::optional<WindowsFixture> m_fixture;
};

// Each row is a pair of verses, each expected to be the other's single best like.
void TestLikeVerses::twinComesFirst_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");

    // Sayings the book gives twice, word for word or nearly (read from the text).
    QTest::newRow("a way that seemeth right") << "14:12" << "16:25";
    QTest::newRow("the corner of the housetop") << "21:9" << "25:24";
    QTest::newRow("the words of a talebearer") << "18:8" << "26:22";
    QTest::newRow("take his garment") << "20:16" << "27:13";
    QTest::newRow("a prudent man foreseeth the evil") << "22:3" << "27:12";
    QTest::newRow("a false witness") << "19:5" << "19:9";
    QTest::newRow("a little sleep") << "6:10" << "24:33";
    QTest::newRow("poverty as an armed man") << "6:11" << "24:34";
    QTest::newRow("whoso is simple") << "9:4" << "9:16";
    QTest::newRow("a fountain of life") << "13:14" << "14:27";
    QTest::newRow("more hope of a fool") << "26:12" << "29:20";
    QTest::newRow("the strange woman") << "2:16" << "7:5";
    QTest::newRow("a wise son maketh a glad father") << "10:1" << "15:20";
    QTest::newRow("a lion in the streets") << "22:13" << "26:13";
    QTest::newRow("the slothful hideth his hand") << "19:24" << "26:15";
    QTest::newRow("he that tilleth his land") << "12:11" << "28:19";
    QTest::newRow("hear me now therefore") << "5:7" << "7:24";
    QTest::newRow("the law of thy mother") << "1:8" << "6:20";
    // Half a saying repeated.
    QTest::newRow("violence covereth the mouth") << "10:6" << "10:11";
    QTest::newRow("the rich man's wealth") << "10:15" << "18:11";
    QTest::newRow("the fining pot") << "17:3" << "27:21";
    QTest::newRow("in the multitude of counsellors") << "11:14" << "24:6";
    QTest::newRow("expectation not cut off") << "23:18" << "24:14";
    QTest::newRow("divers weights") << "20:10" << "20:23";
    QTest::newRow("the poor meet together") << "22:2" << "29:13";
    QTest::newRow("a talebearer revealeth secrets") << "11:13" << "20:19";
    QTest::newRow("better than rubies") << "3:15" << "8:11";
    QTest::newRow("respect of persons") << "24:23" << "28:21";
    QTest::newRow("the beginning of wisdom") << "1:7" << "9:10";
}

// The check of 915 verses ties the expected pairs to this database: a different text could change
// the ranking.
void TestLikeVerses::twinComesFirst()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    const versesearch::VerseSearch search = book();
    QCOMPARE(search.verses().size(), size_t(915));
    const likeverses::LikeVerses likes(search);
    // The pair is checked both ways, so the likeness must hold from each verse to the other.
    QCOMPARE(likeReferences(search, likes, one, 1), QStringList{other});
    QCOMPARE(likeReferences(search, likes, other, 1), QStringList{one});
}

void TestLikeVerses::sharedWordsAreTheCountedOnes()
{
    const versesearch::VerseSearch search = book();
    const likeverses::LikeVerses likes(search);
    // Asks for twelve likes of 16:25, which this text must be able to fill.
    const std::vector<likeverses::Like> found = likes.like(verseOf(search, QStringLiteral("16:25")), 12);
    QCOMPARE(int(found.size()), 12);
    QCOMPARE(referenceOf(search, found[0].verse), QStringLiteral("14:12"));
    // 14:12 differs from 16:25 in only one word, so its score comes out close to 1.
    QVERIFY(found[0].score > 0.99);
    // Scores must never rise down the list, so the ranking is best first.
    for (size_t i = 1; i < found.size(); ++i)
        QVERIFY(found[i - 1].score >= found[i].score);

    // Bold in 14:12: every word it shares with 16:25, but no "the", "a" or "of".
    const QStringView twin = search.text(search.verses()[size_t(found[0].verse)]);
    QStringList shared;
    // Each span gives the start and length of one shared word within 14:12's own text; the spans
    // come out in the order the words stand there.
    for (const versesearch::Span& s : found[0].shared)
        shared << twin.sliced(s.start, s.length).toString();
    QCOMPARE(shared, (QStringList{"way", "seemeth", "right", "man", "end", "thereof", "ways", "death"}));
    // 20:21 shares "the end thereof" and no more.
    QCOMPARE(referenceOf(search, found[1].verse), QStringLiteral("20:21"));
    const QStringView second = search.text(search.verses()[size_t(found[1].verse)]);
    shared.clear();
    for (const versesearch::Span& s : found[1].shared)
        shared << second.sliced(s.start, s.length).toString();
    QCOMPARE(shared, (QStringList{"end", "thereof"}));

    // A verse is never like itself, and what is not a verse is like none.
    for (const likeverses::Like& l : found)
        QVERIFY(referenceOf(search, l.verse) != QStringLiteral("16:25"));
    // An index one past the last verse is as invalid as -1, and asking for zero likes returns
    // none.
    QVERIFY(likes.like(-1, 12).empty());
    QVERIFY(likes.like(int(search.verses().size()), 12).empty());
    QVERIFY(likes.like(0, 0).empty());
}

void TestLikeVerses::rareWordsCountMoreAndStopWordsNothing()
{
    // "ant" stands in two other verses, "sluggard" in four: the verse that shares the
    // rare word comes before those that share the common one, though it is longer. The
    // verse that shares only "the" and "and" is not listed at all.
    const QString text = QStringLiteral(
        "1 Go to the ant and the sluggard\r\n"
        "2 The sluggard sleepeth\r\n"
        "3 The sluggard and the ant of the field\r\n"
        "4 A sluggard's field\r\n"
        "5 The sluggard walketh\r\n"
        "6 The way of the ANT in the summer\r\n"
        "7 The end and the way of the fool\r\n"
        "8 Of the day and the night");
    // Each line of the chapter text begins with its verse number, so "1:1" is the line "1 Go to
    // the ant and the sluggard".
    const versesearch::VerseSearch search({{QStringLiteral("Chapter 1"), text}});
    const likeverses::LikeVerses likes(search);
    // Verse 1:3 shares both "ant" and "sluggard"; the ranking expected after the ant verses puts
    // 1:2 before 1:5, which share only "sluggard".
    QCOMPARE(likeReferences(search, likes, QStringLiteral("1:1"), 10), (QStringList{"1:3", "1:6", "1:4", "1:2", "1:5"}));
    // A verse that shares only such words is like none; "sluggard's" is "sluggard".
    QCOMPARE(likeReferences(search, likes, QStringLiteral("1:8"), 10), QStringList{});
    // 1:3 leads for 1:4 because it also shares "field", beyond the "sluggard" all the sluggard
    // verses share.
    QCOMPARE(likeReferences(search, likes, QStringLiteral("1:4"), 2), (QStringList{"1:3", "1:2"}));

    // isStopWord matches the upper-case forms only, so words must be upper-cased before the check.
    for (const char* word : {"THE", "AND", "OF", "THOU", "THY", "UNTO", "A"})
        QVERIFY2(likeverses::isStopWord(QString::fromLatin1(word)), word);
    // The lower-case "the" is not recognised, which shows that the check itself does not fold
    // case.
    for (const char* word : {"the", "ANT", "LORD", "WAY", ""})
        QVERIFY2(!likeverses::isStopWord(QString::fromLatin1(word)), word);
}

void TestLikeVerses::referenceAtTheStartOfTheText_data()
{
    QTest::addColumn<QString>("typed");
    // A row of 0 and 0 expects no verse at all, and is compared through Place{}, so a default
    // Place must equal {0, 0}.
    QTest::addColumn<int>("chapter"); // 0: no verse
    QTest::addColumn<int>("verse");

    QTest::newRow("bare") << "16:25" << 16 << 25;
    QTest::newRow("book's name") << "Proverbs 16:25" << 16 << 25;
    QTest::newRow("short names, any case") << "prov 3:5" << 3 << 5;
    QTest::newRow("short name with a full stop") << "Prov. 3:5" << 3 << 5;
    QTest::newRow("Pr") << "PR 3:5" << 3 << 5;
    QTest::newRow("Prv") << "Prv 3:5" << 3 << 5;
    QTest::newRow("a copied line") << "Proverbs 16:25 There is a way that seemeth right" << 16 << 25;
    QTest::newRow("spaces around") << "  16:25\t" << 16 << 25;
    // Ranges with a hyphen or an en dash are accepted, and yield only their first verse.
    QTest::newRow("a range gives its first verse") << "Proverbs 3:5-6" << 3 << 5;
    QTest::newRow("a range with a dash") << "3:5\u20136" << 3 << 5;
    QTest::newRow("a chapter alone") << "Proverbs 16" << 0 << 0;
    QTest::newRow("words") << "there is a way" << 0 << 0;
    QTest::newRow("half typed") << "16:" << 0 << 0;
    // The reference must open the text: words before it, another book's name or trailing digits or
    // letters reject it.
    QTest::newRow("words before it") << "see 16:25" << 0 << 0;
    QTest::newRow("another book") << "John 3:16" << 0 << 0;
    QTest::newRow("more digits") << "16:25:1" << 0 << 0;
    QTest::newRow("leading zero") << "03:05" << 0 << 0;
    QTest::newRow("a word run on") << "16:25a" << 0 << 0;
    // A reference that parses but is not in the book gives no verse, so leadingVerse checks the
    // place against the book itself.
    QTest::newRow("no such verse") << "16:34" << 0 << 0;
    QTest::newRow("no such chapter") << "Proverbs 32:1" << 0 << 0;
    // Only the first line counts, and a line break before the reference counts as leading space.
    QTest::newRow("a copied line and the next") << "16:25 There is a way\r\n16:26 He that laboureth" << 16 << 25;
    QTest::newRow("after a line break") << "\n16:25" << 16 << 25;
}

void TestLikeVerses::referenceAtTheStartOfTheText()
{
    QFETCH(QString, typed);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    const std::optional<typedverse::Place> got = typedverse::leadingVerse(typed);
    // A returned {0, 0} could not be told apart from no verse here, since a missing result is
    // replaced by the default Place.
    QCOMPARE(got.value_or(typedverse::Place{}), (typedverse::Place{chapter, verse}));
}

void TestLikeVerses::typedReferenceListsTheVerseAndItsLikes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("bare") << "16:25" << false;
    QTest::newRow("with the book's name") << "Proverbs 16:25" << false;
    QTest::newRow("a copied line, pasted")
        << "Proverbs 16:25 There is a way that seemeth right unto a man, but the end thereof are the ways of death." << true;
}

void TestLikeVerses::typedReferenceListsTheVerseAndItsLikes()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    const FindAllControls c = openFindAll();
    // A pasted copy of a whole line must give the same list as the typed reference.
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(c.words(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(c.words(), typed);
    }
    QCOMPARE(c.words()->text(), typed);
    const QStringList rows = c.rows();
    // The 13 rows are the verse asked for followed by its 12 likes.
    QCOMPARE(rows.size(), 13);
    QCOMPARE(rows.mid(0, 3), (QStringList{"16:25", "14:12", "20:21"}));
    QCOMPARE(c.count()->text(), QStringLiteral("16:25 and 12 verses like it"));
    QVERIFY(c.count()->isVisible());
    // The verse asked for stands whole; below it the words each verse shares are bold.
    QCOMPARE(c.bold(0), QStringList{c.list()->hits()->rowText(0).mid(6)});
    QCOMPARE(c.bold(1), (QStringList{"way", "seemeth", "right", "man", "end", "thereof", "ways", "death"}));
    QCOMPARE(c.bold(2), (QStringList{"end", "thereof"}));

    // A screen reader hears the count with the list, each row's reference first, and
    // the words a row shares, which the eye sees bold.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c.list());
    QCOMPARE(list->text(QAccessible::Description), c.count()->text());
    QCOMPARE(list->child(1)->text(QAccessible::Name),
             QStringLiteral("14:12, There is a way which seemeth right unto a man, but the end thereof are the ways of death."));
    QCOMPARE(list->child(2)->text(QAccessible::Description), QStringLiteral("shares end, thereof"));
    // The verse asked for shares nothing with itself, so its row has no description.
    QCOMPARE(list->child(0)->text(QAccessible::Description), QString());

    // No verse of the book: the words are looked for as words.
    c.words()->setText(QStringLiteral("16:34"));
    QCOMPARE(c.rows(), QStringList{});
    QCOMPARE(c.count()->text(), QStringLiteral("No verse holds these words"));
    c.words()->setText(QStringLiteral("seemeth right"));
    QCOMPARE(c.rows(), (QStringList{"14:12", "16:25"}));
    // A plain word search counts its verses and chapters instead of naming a verse.
    QCOMPARE(c.count()->text(), QStringLiteral("2 verses in 2 chapters"));
}

void TestLikeVerses::chosenVerseIsShown()
{
    const FindAllControls c = openFindAll();
    const MainControls m = mainControls();
    QTest::keyClicks(c.words(), QStringLiteral("21:9"));
    QCOMPARE(c.rows().mid(0, 2), (QStringList{"21:9", "25:24"}));
    // Tab from the words box moves focus to the list, and that focus makes row 0 current, so one
    // Down reaches 25:24.
    QTest::keyClick(c.words(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.list());
    QCOMPARE(c.list()->currentIndex().row(), 0); // the Tab key's focus makes the first row current
    QTest::keyClick(c.list(), Qt::Key_Down);
    QTest::keyClick(c.list(), Qt::Key_Return);
    // The shared words of 25:24 are selected in its line.
    QCOMPARE(m.chapterTitle()->text(), QStringLiteral("Chapter 25"));
    const QString chapter = m.chapterText()->text();
    // Adding 2 skips the "\r\n" so that line is where "24 " starts, and end is the next line
    // break, which bounds verse 24.
    const int line = int(chapter.indexOf(QStringLiteral("\r\n24 "))) + 2;
    const int end = int(chapter.indexOf(QStringLiteral("\r\n"), line));
    QVERIFY(m.chapterText()->selLength() > 0);
    // The selection starts strictly after the line start, past the verse number, and must end
    // within the line.
    QVERIFY(m.chapterText()->selStart() > line);
    QVERIFY(m.chapterText()->selStart() + m.chapterText()->selLength() <= end);
    QVERIFY(m.chapterText()->selText().startsWith(QStringLiteral("better")));
}

void TestLikeVerses::chapterTextMenuOpensTheList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Shift+F10 at the caret") << "shift+f10";
    QTest::newRow("Menu key at the caret") << "menu";
    QTest::newRow("mouse over the verse") << "mouse";
}

void TestLikeVerses::chapterTextMenuOpensTheList()
{
    QFETCH(QString, how);
    windows().main().show();
    const MainControls m = mainControls();
    QVERIFY(QTest::qWaitForWindowActive(&m.w));
    m.w.showChapter(QStringLiteral("Chapter 16"));
    TextBox* text = m.chapterText();
    // Adding 2 points at the "25 " that opens verse 25; if the text were not found, indexOf's -1
    // would give 1, which the next check rejects.
    const int verse = int(text->text().indexOf(QStringLiteral("\r\n25 "))) + 2;
    QVERIFY(verse > 2);
    text->setFocus();
    // The caret in 16:24, and 16:25 below it in view.
    text->setSelStart(int(text->text().indexOf(QStringLiteral("\r\n24 "))) + 5);
    // Centring the caret on verse 24 keeps verse 25 in view for the mouse path.
    text->centerCursor();
    if (how == u"mouse") {
        QTextCursor at = text->textCursor();
        // Block numbers count from 0, so block 24 is verse 25's line, as the startsWith check
        // confirms; 10 characters in lands inside its text.
        at.setPosition(text->document()->findBlockByNumber(24).position() + 10);
        QVERIFY(at.block().text().startsWith(QStringLiteral("25 ")));
        const QPoint point = text->cursorRect(at).center();
        // The point must lie inside the visible viewport, or the event would not stand for a click
        // the user could make.
        QVERIFY(text->viewport()->rect().contains(point));
        QContextMenuEvent e(QContextMenuEvent::Mouse, point, text->viewport()->mapToGlobal(point));
        QApplication::sendEvent(text->viewport(), &e);
    } else {
        // Two characters into verse 25's text, so the keyboard paths open the menu for 16:25.
        text->setSelStart(verse + 5);
        if (how == u"menu") {
            // As the desktop gives the Menu key: a keyboard's context menu event for the window.
            QContextMenuEvent e(QContextMenuEvent::Keyboard, {}, m.w.mapToGlobal(QPoint()));
            // The event goes to the window's QWindow, not to the text box, so the window must
            // route it to the focused control.
            QApplication::sendEvent(m.w.windowHandle(), &e);
        } else {
            QTest::keyClick(text, Qt::Key_F10, Qt::ShiftModifier);
        }
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    auto* item = menu->findChild<QAction*>(QStringLiteral("mnuVersesLike"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Verses &Like This One"));
    QVERIFY(item->isEnabled());
    // The new item must be the menu's last entry.
    QCOMPARE(menu->actions().last(), item);
    // Pressing L alone in the open menu triggers the item, which must close the popup.
    QTest::keyClick(menu, Qt::Key_L); // its access key
    QVERIFY(!QApplication::activePopupWidget());

    FrmFindAll& w = windows().findAll().get();
    QVERIFY(activeNow(w));
    const FindAllControls c{w};
    QCOMPARE(c.words()->text(), QStringLiteral("16:25"));
    // The reference is selected whole, so typing replaces it.
    QCOMPARE(c.words()->selectedText(), QStringLiteral("16:25")); // typing replaces it
    QCOMPARE(QApplication::focusWidget(), c.words());
    QCOMPARE(c.rows().mid(0, 2), (QStringList{"16:25", "14:12"}));
    QCOMPARE(c.count()->text(), QStringLiteral("16:25 and 12 verses like it"));
}

// The #include of the generated .moc file that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestLikeVerses)
#include "tst_likeverses.moc"
