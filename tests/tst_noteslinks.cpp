// SPDX-License-Identifier: GPL-3.0-or-later
// References in the notes as links, through the real main window: underlined as
// typed, their verses as a tooltip, shown in the chapter text on Ctrl+click and from
// the context menu by mouse and keyboard, and never a change to the notes' text.
#include "controls/exacttext.h"
#include "notes/referencehighlighter.h"
#include "support/mainwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

namespace {
// The point in the notes' viewport over the middle of the character at `modelOffset`.
QPoint pointOf(NotesBox* box, int modelOffset)
{
    const int at = int(exacttext::toDisplayOffset(box->text(), modelOffset));
    QTextCursor c(box->document());
    c.setPosition(at);
    const QRect left = box->cursorRect(c);
    c.setPosition(at + 1);
    const QRect right = box->cursorRect(c);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
}

// The references the box found in its shown text, "start+length" each.
QStringList links(NotesBox* box)
{
    QStringList out;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        for (const references::Reference& r : ReferenceHighlighter::referencesOf(b))
            out << QStringLiteral("%1+%2").arg(b.position() + r.position).arg(r.length);
    }
    return out;
}

// Whether the box draws an underline below the character at `modelOffset` (a space,
// where no glyph reaches down): a dark line in the light box.
bool underlinedAt(NotesBox* box, int modelOffset)
{
    const QImage shown = box->viewport()->grab().toImage();
    const QFontMetricsF metrics(box->font());
    QTextCursor c(box->document());
    c.setPosition(int(exacttext::toDisplayOffset(box->text(), modelOffset)));
    const int y = box->cursorRect(c).top() + qRound(metrics.ascent() + metrics.underlinePos());
    const int x = pointOf(box, modelOffset).x();
    for (int dy = -1; dy <= 1; ++dy) {
        if (qGray(shown.pixel(x, y + dy)) < 100)
            return true;
    }
    return false;
}

// Types the text key by key; a character beyond ASCII as a key that types it.
void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The selection of a text box is in its view, from its start to its end.
bool selectionInView(TextBox* box)
{
    QTextCursor c = box->textCursor();
    const QRect view = box->viewport()->rect();
    const QRect end = box->cursorRect(c);
    c.setPosition(c.selectionStart());
    return view.contains(end) && view.contains(box->cursorRect(c));
}
} // namespace

class TestNotesLinks final : public QObject {
    Q_OBJECT
private slots:
    void underlinedAsTyped();
    void goesToTheVerses_data();
    void goesToTheVerses();
    void menuWithoutReferenceIsTheDesignedOne();
    void tooltipShowsTheVerses();
    void keepsTheTypedText();
};

void TestNotesLinks::underlinedAsTyped()
{
    MainWindow m;
    QVERIFY(m.showActive());
    NotesBox* box = m.notes();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("see prov 3:5"));
    QCOMPARE(links(box), QStringList{QStringLiteral("4+8")});
    QVERIFY(underlinedAt(box, 8));
    QVERIFY(!underlinedAt(box, 3));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("and Proverbs 32:1, John 3:16, 16:25"));
    QCOMPARE(links(box), (QStringList{QStringLiteral("4+8"), QStringLiteral("43+5")}));
    QVERIFY(!underlinedAt(box, 26)); // "Proverbs 32:1"
    QVERIFY(!underlinedAt(box, 37)); // "John 3:16"
    // A character more makes it no verse of the book; the link goes.
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(links(box), QStringList{QStringLiteral("4+8")});
    // Opened notes show theirs too; the text itself carries no underline.
    box->setText(QStringLiteral("Pr 1:7\r\n\r\n(3:5\u20136) x"));
    QCOMPARE(links(box), (QStringList{QStringLiteral("0+6"), QStringLiteral("9+5")}));
    QVERIFY(underlinedAt(box, 2));
    QVERIFY(!underlinedAt(box, 17));
    QTextCursor c(box->document());
    c.setPosition(2);
    QVERIFY(!c.charFormat().fontUnderline());
    // In a long paragraph, which the box measures apart, on a wrapped line.
    const QString words = QStringLiteral("and more words ").repeated(7);
    box->setText(words + QStringLiteral("Prov 3:5 ") + QStringLiteral("and more words ").repeated(200));
    QVERIFY(pointOf(box, 109).y() > pointOf(box, 0).y() + 10);
    QVERIFY(underlinedAt(box, 109));
    QVERIFY(!underlinedAt(box, 104));
    QVERIFY(!underlinedAt(box, 113));
}

void TestNotesLinks::goesToTheVerses_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("reference"); // the first of it in the notes
    QTest::addColumn<int>("within");        // the character of it pointed at, or the caret's place
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("selected");

    const QString trust = QStringLiteral("Trust in the LORD with all thine heart; and lean not unto thine own understanding.");
    const QString way = QStringLiteral("There is a way that seemeth right unto a man, but the end thereof are the ways of death.");
    const QString favour = QStringLiteral(
        "Favour is deceitful, and beauty is vain: but a woman that feareth the LORD, she shall be praised.");
    QTest::newRow("Ctrl+click") << "see Prov 3:5 today" << "Prov 3:5" << 6 << "ctrl+click" << "Chapter 3" << trust;
    QTest::newRow("Ctrl+click, range")
        << "Proverbs 3:5-6" << "Proverbs 3:5-6" << 13 << "ctrl+click" << "Chapter 3"
        << trust + QStringLiteral("\r\n6 In all thy ways acknowledge him, and he shall direct thy paths.");
    QTest::newRow("Ctrl+click, chapter alone") << "read Proverbs 31" << "Proverbs 31" << 0 << "ctrl+click"
                                               << "Chapter 31" << QString();
    QTest::newRow("right click, far down a chapter")
        << "x\r\nsee 31:30." << "31:30" << 2 << "right click" << "Chapter 31" << favour;
    QTest::newRow("Shift+F10, caret at the end") << "first\r\nlast 16:25" << "16:25" << 5 << "shift+f10"
                                                << "Chapter 16" << way;
    QTest::newRow("Menu key, caret at the start") << "16:25, 14:12" << "16:25" << 0 << "menu key" << "Chapter 16"
                                                 << way;
}

void TestNotesLinks::goesToTheVerses()
{
    QFETCH(QString, notes);
    QFETCH(QString, reference);
    QFETCH(int, within);
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, selected);

    MainWindow m;
    QVERIFY(m.showActive());
    m.chapterList()->setCurrentIndex(0);
    NotesBox* box = m.notes();
    box->setText(notes);
    box->setFocus();
    const int at = int(notes.indexOf(reference)) + within;
    box->setSelection(at, 0);

    if (how == QLatin1String("ctrl+click")) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(box, at));
    } else {
        if (how == QLatin1String("right click")) {
            box->setSelection(0, 0); // the mouse's place counts, not the caret's
            const QPoint p = pointOf(box, at);
            QContextMenuEvent click(QContextMenuEvent::Mouse, p, box->viewport()->mapToGlobal(p));
            QApplication::sendEvent(box->viewport(), &click);
        } else if (how == QLatin1String("shift+f10")) {
            QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        } else { // the Menu key, as the platform delivers it
            QContextMenuEvent key(QContextMenuEvent::Keyboard, box->cursorRect().center(),
                                  box->viewport()->mapToGlobal(box->cursorRect().center()));
            QApplication::sendEvent(box, &key);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().value(0)->text(),
                 QStringLiteral("&Go to ") + references::name(references::find(reference).value(0)));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    QCOMPARE(m.chapterList()->currentText(), title);
    QCOMPARE(m.chapterTitle()->text(), title);
    QCOMPARE(m.chapterText()->selText(), selected);
    QVERIFY(selectionInView(m.chapterText()));
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), notes);
    QCOMPARE(m.fake->beeps, 0);
}

void TestNotesLinks::menuWithoutReferenceIsTheDesignedOne()
{
    MainWindow m;
    QVERIFY(m.showActive());
    NotesBox* box = m.notes();
    box->setText(QStringLiteral("Prov 3:5 and John 3:16"));
    box->setFocus();
    for (int caret : {9, 20}) {
        box->setSelection(caret, 0);
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("&Undo"));
        menu->close();
    }
    // A plain click on a link places the caret, as on any text.
    const QString before = m.chapterText()->text();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointOf(box, 6));
    QVERIFY(box->selStart() == 6 || box->selStart() == 7);
    QCOMPARE(m.chapterText()->text(), before);
}

void TestNotesLinks::tooltipShowsTheVerses()
{
    MainWindow m;
    QVERIFY(m.showActive());
    NotesBox* box = m.notes();
    box->setText(QStringLiteral("See Pr 3:5-6 or 14:12"));
    QHelpEvent over(QEvent::ToolTip, pointOf(box, 8), box->viewport()->mapToGlobal(pointOf(box, 8)));
    QApplication::sendEvent(box->viewport(), &over);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("<b>Proverbs 3:5-6</b><br>5 Trust in the LORD with all thine heart; and lean not unto thine own "
                            "understanding.<br>6 In all thy ways acknowledge him, and he shall direct thy paths."));
    QCOMPARE(box->versesTip(references::find(u"14:12").value(0)),
             QStringLiteral("<b>Proverbs 14:12</b><br>12 There is a way which seemeth right unto a man, but the end thereof "
                            "are the ways of death."));
    // Between the links, none.
    QHelpEvent between(QEvent::ToolTip, pointOf(box, 13), box->viewport()->mapToGlobal(pointOf(box, 13)));
    QApplication::sendEvent(box->viewport(), &between);
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Notes full of links, typed: their text, Undo and Redo, Copy, Cut and the saved
// file hold exactly the typed characters.
void TestNotesLinks::keepsTheTypedText()
{
    MainWindow m;
    QVERIFY(m.showActive());
    NotesBox* box = m.notes();
    box->setFocus();
    const QStringList lines = {QStringLiteral("\u00B6 Prov 3:5-6 and pr. 16:25; (14:12)"), QStringLiteral("PROVERBS 31"),
                               QStringLiteral("John 3:16 is not, 3:99 neither")};
    for (const QString& line : lines) {
        type(box, line);
        QTest::keyClick(box, Qt::Key_Return);
    }
    const QString typed = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QCOMPARE(box->text(), typed);
    QCOMPARE(links(box).size(), 4);

    box->undo();
    QCOMPARE(box->text(), typed.chopped(2));
    box->redo();
    QCOMPARE(box->text(), typed);

    // Copied, pasted over itself (which makes Cut available again), and cut.
    box->setSelection(0, int(typed.size()));
    m.item("mnuEditCopy")->trigger();
    QCOMPARE(m.fake->clipboard, typed);
    m.item("mnuEditPaste")->trigger();
    QCOMPARE(box->text(), typed);
    box->setSelection(0, int(lines[0].size()));
    m.item("mnuEditCut")->trigger();
    QCOMPARE(m.fake->clipboard, lines[0]);
    box->undo();
    QCOMPARE(box->text(), typed);

    const QString path = m.data.file(QStringLiteral("links.txt"));
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The notes, then the line break Save writes after them; the pilcrow is its byte.
    const QByteArray expected = typed.toLatin1() + "\r\n";
    QCOMPARE(saved.readAll(), expected);
}

QTEST_MAIN(TestNotesLinks)
#include "tst_noteslinks.moc"
