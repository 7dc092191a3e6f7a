// SPDX-License-Identifier: GPL-3.0-or-later
// The notes box on its own: the keystroke filter over every typed code and form of
// key, input-method text, the box's own paste, and the paragraph limit that no edit,
// Undo or Redo passes.
#include "controls/exacttext.h"
#include "notes/keyfilter.h"
#include "notes/notesbox.h"
#include "notes/notesdocument.h"
#include "search/bytesearch.h"
#include "storage/cp1252.h"
#include "storage/notesfile.h"
#include "storage/shownbytes.h"
#include "support/notesedits.h"
#include "support/cp1252chart.h"
#include "support/fakeplatform.h"
#include "support/teststore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

class TestNotesBox final : public QObject {
    Q_OBJECT
private slots:
    // Typing.
    void everyTypedCode_data();
    void everyTypedCode();
    void keyForms_data();
    void keyForms();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void pasteIntoBoxNarrows();

    // The paragraph limit.
    void everyEditKeepsTheParagraphLimit_data();
    void everyEditKeepsTheParagraphLimit();
    void undoAndRedoKeepTheLimits();
    void keptBytesFollowEveryEdit();
    void openKeepsTheFilesBytes_data();
    void openKeepsTheFilesBytes();
};

void TestNotesBox::everyTypedCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // the notes "x" after the key
    QTest::addColumn<int>("beeps");

    const int ctrl = Qt::ControlModifier;
    const QString x = QStringLiteral("x");
    // Codes 0 to 31 from the Ctrl combinations that type them, as a synthetic key event
    // reports them (Ctrl+A arrives as "a", not as code 1).
    const int punctuation[] = {Qt::Key_BracketLeft, Qt::Key_Backslash, Qt::Key_BracketRight,
                               Qt::Key_AsciiCircum, Qt::Key_Underscore};
    for (int code = 0; code < 32; ++code) {
        int key = Qt::Key_At;
        QString text;
        if (code >= 1 && code <= 26) {
            key = Qt::Key_A + code - 1;
            text = QString(QChar(u'a' + code - 1));
        } else if (code >= 27) {
            key = punctuation[code - 27];
        }
        QString after = x;
        int beeps = 1;
        if (code == keycode::backspace || code == keycode::tab || code == keycode::enter) {
            beeps = 0; // Ctrl+H, Ctrl+I and Ctrl+M: Backspace, tab and Enter
            after = code == keycode::backspace ? QString()
                    : code == keycode::tab     ? QStringLiteral("x\t")
                                               : QStringLiteral("x\r\n");
        }
        QTest::addRow("code %d", code) << key << ctrl << text << after << beeps;
    }
    for (int code = 32; code < 256; ++code) {
        const QChar c(cp1252chart::charOf(uchar(code)));
        const bool refused = code >= 128 && code < 160;
        // DEL is taken but, like any other control character, not inserted by the box.
        const QString after = refused || code == keycode::del ? x : x + c;
        const int key = code == keycode::del ? int(Qt::Key_unknown) : int(c.toUpper().unicode());
        QTest::addRow("code %d", code) << key << 0 << QString(c) << after << (refused ? 1 : 0);
    }
}

// Types the row's key into a notes box holding `before` with the caret at `caret`,
// and checks the text and the beeps that follow.
static void typeRowInto(const QString& before, int caret)
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    FakePlatformScope fake;
    NotesBox box;
    box.setText(before);
    box.setSelStart(caret);
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.text(), after);
    QCOMPARE(fake->beeps, beeps);
}

void TestNotesBox::everyTypedCode()
{
    typeRowInto(QStringLiteral("x"), 1);
}

void TestNotesBox::keyForms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+A from a keyboard") << int(Qt::Key_A) << ctrl << QStringLiteral("\x01") << "ab" << 1;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << (ctrl | shift) << QStringLiteral("A") << "ab" << 1;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b") << "ab" << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << "a\r\nb" << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringLiteral("\r") << "a\r\nb" << 0;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << shift << QStringLiteral("\r") << "a\r\nb" << 0;
    QTest::newRow("Ctrl+Enter is a line feed") << int(Qt::Key_Return) << ctrl << QStringLiteral("\n") << "ab" << 1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << QStringLiteral("\b") << "b" << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QStringLiteral("\x7f") << "a" << 0;
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << QString() << "ab" << 0;
    QTest::newRow("é") << int(Qt::Key_Eacute) << 0 << QStringLiteral("é") << "aéb" << 0;
    QTest::newRow("no-break space") << int(Qt::Key_nobreakspace) << 0 << QStringLiteral("\u00A0") << "a\u00A0b" << 0;
    QTest::newRow("code 150 (en dash)") << 0x2013 << 0 << QStringLiteral("\u2013") << "ab" << 1;
    QTest::newRow("AltGr euro") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("€") << "ab" << 1;
    QTest::newRow("AltGr at sign") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("@") << "a@b" << 0;
    QTest::newRow("Cyrillic") << 0x416 << 0 << QStringLiteral("ж") << "ab" << 1;
    QTest::newRow("emoji") << int(Qt::Key_unknown) << 0 << QStringLiteral("\U0001F600") << "ab" << 1;
    QTest::newRow("control picture") << int(Qt::Key_unknown) << 0 << QStringLiteral("\u240D") << "ab" << 1;
}

void TestNotesBox::keyForms()
{
    typeRowInto(QStringLiteral("ab"), 1);
}

void TestNotesBox::inputMethodCommit_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("accented") << QStringLiteral("ñ") << QStringLiteral("ñ") << 0;
    QTest::newRow("outside the set") << QStringLiteral("ñж") << QString() << 1;
    QTest::newRow("control code") << QStringLiteral("\x01") << QString() << 1;
}

void TestNotesBox::inputMethodCommit()
{
    QFETCH(QString, commit);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    FakePlatformScope fake;
    NotesBox box;
    QInputMethodEvent e;
    e.setCommitString(commit);
    QCoreApplication::sendEvent(&box, &e);
    QCOMPARE(box.text(), after);
    QCOMPARE(fake->beeps, beeps);
}

void TestNotesBox::pasteIntoBoxNarrows()
{
    // The box's own paste (Shift+Insert, the context menu, a drop) narrows too; a
    // line of another program, ended by a bare LF, arrives as a CR LF line break.
    FakePlatformScope fake;
    NotesBox box;
    QApplication::clipboard()->setText(QStringLiteral("a€ж\U0001F600\x01\r\nb\nc"));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box.text(), QStringLiteral("a€??\x01\r\nb\r\nc"));
    QCOMPARE(box.document()->blockCount(), 3);
    QCOMPARE(box.selStart(), 11);

    // What a box copied itself comes back exactly, a lone LF staying a character.
    box.setText(QStringLiteral("x\ny"));
    box.setSelection(0, 3);
    box.copy();
    box.setSelStart(3);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box.text(), QStringLiteral("x\nyx\ny"));
}

// Each way of changing the notes box, as the user takes it. The payload is what
// a paste, a drop or an input method brings.
static void edit(NotesBox& box, const QString& route, const QString& payload)
{
    static const QHash<QString, QKeyCombination> keys = {
        {QStringLiteral("type"), Qt::Key_X},
        {QStringLiteral("tab"), Qt::CTRL | Qt::Key_I},
        {QStringLiteral("enter"), Qt::Key_Return},
        {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("ctrl+h"), Qt::CTRL | Qt::Key_H},
        {QStringLiteral("delete"), Qt::Key_Delete},
        {QStringLiteral("ctrl+backspace"), Qt::CTRL | Qt::Key_Backspace},
        {QStringLiteral("ctrl+delete"), Qt::CTRL | Qt::Key_Delete},
        {QStringLiteral("shift+delete"), Qt::SHIFT | Qt::Key_Delete}, // Qt's own Cut
        {QStringLiteral("shift+insert"), Qt::SHIFT | Qt::Key_Insert}, // the box's own Paste
    };
    QApplication::clipboard()->setText(payload);
    if (keys.contains(route)) {
        QTest::keyClick(&box, keys[route].key(), keys[route].keyboardModifiers());
    } else if (route == QLatin1String("input method")) {
        QInputMethodEvent e;
        e.setCommitString(payload);
        QCoreApplication::sendEvent(&box, &e);
    } else if (route == QLatin1String("menu cut")) {
        QLabel label;
        QAction copy, cut, bold;
        const QTemporaryDir state;
        NotesStore store(testStoreOptions(state.filePath(QStringLiteral("quillmere"))));
        NotesDocument document(&box, &label, store);
        document.setMenuItems(&copy, &cut, &bold);
        const QString before = box.text();
        document.cut();
        if (box.text() == before) // refused: the menu as it was
            QVERIFY(cut.isEnabled());
    } else if (route == QLatin1String("context delete")) {
        const std::unique_ptr<QMenu> menu(box.createContextMenu());
        for (QAction* a : menu->actions()) {
            if (a->text() == QLatin1String("&Delete"))
                a->trigger();
        }
    } else if (route == QLatin1String("drop")) {
        // Text from another program, dropped where the caret stands.
        QMimeData data;
        data.setText(payload);
        const QPoint at = box.cursorRect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &drop);
    } else if (route == QLatin1String("drag-move")) {
        // What a drag of the selection to the end of the text does to the box (the
        // offscreen platform has no drag): one edit that takes the selection out
        // and puts it in at the drop point, as Qt's drop does.
        QTextCursor dragged = box.textCursor();
        QTextCursor drop(box.document());
        drop.movePosition(QTextCursor::End);
        const QString moved = dragged.selectedText();
        drop.beginEditBlock();
        dragged.removeSelectedText();
        drop.insertText(moved);
        drop.endEditBlock();
    } else {
        QFAIL(qPrintable(QStringLiteral("no route ") + route));
    }
}

// No way of editing makes a paragraph longer than the box holds: what would is
// refused with a beep, and the notes and their selection stay as they were.
void TestNotesBox::everyEditKeepsTheParagraphLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("changes");
    const int most = int(NotesBox::longestParagraph);
    const QString full(most, u'a');
    const QString almost(most - 1, u'a');
    const QString half(most / 2, u'a');
    const QString crlf = QStringLiteral("\r\n");
    // Two paragraphs that fit, and would not as one; the break between them at brk.
    const QString halves = half + crlf + half + QStringLiteral("xyz");
    const int brk = most / 2;
    QTest::newRow("type into a full paragraph") << full << most << 0 << "type" << "" << false;
    QTest::newRow("type over a selection") << full << 5 << 1 << "type" << "" << true;
    QTest::newRow("type beside a full paragraph") << full + crlf << most + 2 << 0 << "type" << "" << true;
    QTest::newRow("tab into a full paragraph") << full << 0 << 0 << "tab" << "" << false;
    QTest::newRow("enter splits a full paragraph") << full << 9 << 0 << "enter" << "" << true;
    QTest::newRow("input method into a full paragraph") << full << 3 << 0 << "input method" << "é" << false;
    QTest::newRow("input method over a selection") << full << 3 << 1 << "input method" << "é" << true;
    QTest::newRow("backspace joins too long") << full + crlf + "b" << most + 2 << 0 << "backspace" << "" << false;
    QTest::newRow("backspace joins to the most") << almost + crlf + "b" << most + 1 << 0 << "backspace" << "" << true;
    QTest::newRow("ctrl+h joins too long") << full + crlf + "b" << most + 2 << 0 << "ctrl+h" << "" << false;
    QTest::newRow("delete joins too long") << "b" + crlf + full << 1 << 0 << "delete" << "" << false;
    QTest::newRow("delete inside a full paragraph") << full << 0 << 0 << "delete" << "" << true;
    // Put in whole, a paragraph may be too long already: it may shrink, not grow.
    QTest::newRow("backspace inside a paragraph too long") << full + "a" << 9 << 0 << "backspace" << "" << true;
    QTest::newRow("type into a paragraph too long") << full + "a" << 9 << 0 << "type" << "" << false;
    QTest::newRow("delete a break between halves") << halves << brk << 2 << "delete" << "" << false;
    QTest::newRow("ctrl+backspace joins too long") << full + crlf + "b" << most + 2 << 0 << "ctrl+backspace" << "" << false;
    QTest::newRow("ctrl+backspace joins to the most") << almost + crlf + "b" << most + 1 << 0 << "ctrl+backspace" << "" << true;
    QTest::newRow("ctrl+delete joins too long") << "b" + crlf + full << 1 << 0 << "ctrl+delete" << "" << false;
    QTest::newRow("ctrl+delete takes a word") << "b" + crlf + "one two" << 3 << 0 << "ctrl+delete" << "" << true;
    QTest::newRow("shift+delete cuts a break between halves") << halves << brk << 2 << "shift+delete" << "" << false;
    QTest::newRow("shift+delete cuts in a paragraph") << halves << 0 << 5 << "shift+delete" << "" << true;
    QTest::newRow("menu cut of a break between halves") << halves << brk - 1 << 3 << "menu cut" << "" << false;
    QTest::newRow("menu cut in a paragraph") << halves << 0 << 5 << "menu cut" << "" << true;
    QTest::newRow("context delete of a break between halves") << halves << brk - 1 << 3 << "context delete" << "" << false;
    QTest::newRow("context delete in a paragraph") << halves << 0 << 5 << "context delete" << "" << true;
    QTest::newRow("drag-move of a break between halves") << halves + crlf << brk << 2 << "drag-move" << "" << false;
    QTest::newRow("drag-move in a paragraph") << QStringLiteral("one two") << 0 << 4 << "drag-move" << "" << true;
    QTest::newRow("drop into a full paragraph") << full << 3 << 0 << "drop" << "x" << false;
    QTest::newRow("drop beside a full paragraph") << crlf + full << 0 << 0 << "drop" << "x" << true;
    QTest::newRow("paste past the most") << almost << most - 1 << 0 << "shift+insert" << "xy" << false;
    QTest::newRow("paste to the most") << almost << 0 << 0 << "shift+insert" << "x" << true;
    QTest::newRow("paste lines whose ends fit") << almost << most - 1 << 0 << "shift+insert" << "x" + crlf + full + crlf + "y" << true;
    QTest::newRow("paste a long first line") << almost << most - 1 << 0 << "shift+insert" << "xy" + crlf + "z" << false;
    QTest::newRow("paste a long last line") << almost << 0 << 0 << "shift+insert" << "z" + crlf + "xy" << false;
    QTest::newRow("paste a long middle line") << QString() << 0 << 0 << "shift+insert" << "z" + crlf + full + "a" + crlf << false;
    QTest::newRow("paste over a break between halves") << halves << brk << 2 << "shift+insert" << "y" << false;
}

void TestNotesBox::everyEditKeepsTheParagraphLimit()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, route);
    QFETCH(QString, payload);
    QFETCH(bool, changes);
    FakePlatformScope fake;
    NotesBox box;
    box.resize(286, 321);
    box.show();
    box.setText(text);
    box.setSelection(start, length);
    edit(box, route, payload);
    QCOMPARE(box.text() != text, changes);
    QVERIFY(exacttext::longestParagraph(box.text()) <= qMax(NotesBox::longestParagraph, exacttext::longestParagraph(text)));
    QCOMPARE(fake->beeps, changes ? 0 : 1);
    QVERIFY(fake->messages.isEmpty());
    if (!changes) {
        QCOMPARE(box.selStart(), start);
        QCOMPARE(box.selLength(), length);
        QVERIFY(!box.document()->isRedoAvailable());
    }
}

// Undo and Redo go back and forth only between states that kept the limits: a
// refused edit leaves no step behind, and each edit is a step of its own.
void TestNotesBox::undoAndRedoKeepTheLimits()
{
    FakePlatformScope fake;
    NotesBox box;
    const int most = int(NotesBox::longestParagraph);
    const QString half(most / 2, u'a');
    box.setText(half + QStringLiteral("\r\n") + half);
    QStringList states = {box.text()};
    auto step = [&](int start, int length, const QString& route, const QString& payload = QString()) {
        box.setSelection(start, length);
        edit(box, route, payload);
        if (box.text() != states.last())
            states << box.text();
    };
    const int brk = most / 2;
    step(2 * brk + 2, 0, QStringLiteral("type"));
    step(2 * brk + 3, 0, QStringLiteral("type"));
    step(brk, 0, QStringLiteral("delete"));                   // refused: one paragraph too long
    step(0, 2, QStringLiteral("context delete"));            // two shorter
    step(brk - 2, 0, QStringLiteral("delete"));               // now they fit as one
    step(0, 0, QStringLiteral("shift+insert"), QStringLiteral("xyz")); // refused
    step(0, 1, QStringLiteral("type"));                       // still the most
    step(0, 1, QStringLiteral("menu cut"));
    step(5, 0, QStringLiteral("enter"));
    QCOMPARE(fake->beeps, 2);
    QCOMPARE(states.size(), 8);

    auto within = [&] {
        return exacttext::longestParagraph(box.text()) <= most && box.length() <= notesfile::longestNotes;
    };
    for (qsizetype i = states.size() - 1; i > 0; --i) {
        QCOMPARE(box.text(), states[i]);
        box.undo();
        QVERIFY(within());
    }
    QCOMPARE(box.text(), states.first());
    QVERIFY(!box.document()->isUndoAvailable());
    for (qsizetype i = 1; i < states.size(); ++i) {
        box.redo();
        QVERIFY(within());
        QCOMPARE(box.text(), states[i]);
    }
    QVERIFY(!box.document()->isRedoAvailable());
    QCOMPARE(fake->beeps, 2);
}

void TestNotesBox::keptBytesFollowEveryEdit()
{
    // The bytes Save writes are kept beside the text and only the paragraphs a change
    // touched are encoded again: after any run of edits they must be a fresh encoding
    // of the box's text, and a search of them must find what the search of the exact
    // text finds.
    NotesBox box;
    box.resize(200, 200);
    box.show();
    box.setText(QStringLiteral("Trust in the LORD\r\n\r\nwith all thine heart\r\nand lean not"));
    QRandomGenerator rng(2718);
    const std::function<int(int)> next = [&](int n) { return int(rng.bounded(quint32(n))); };
    // Search texts the notes cannot hold, and ones whose upper case they can hold.
    const QString foreign[] = {QStringLiteral("\u039C"), QStringLiteral("\u0131"), QStringLiteral("\u212A"),
                               QStringLiteral("\U0001F600"), QStringLiteral("?")};
    for (int step = 0; step < 3000; ++step) {
        notesedits::edit(box, next);
        if (next(3) != 0)
            continue; // several changes between two asks
        const QByteArray fresh = shownbytes::encode(box.shownText());
        if (box.fileBytes() != fresh)
            QFAIL(qPrintable(QStringLiteral("step %1: the kept bytes differ from the text's").arg(step)));

        const QString text = box.text();
        QString needle = text.mid(next(int(text.size()) + 1), 1 + next(4));
        if (next(3) == 0)
            needle = next(2) ? needle.toUpper() : needle.toLower();
        if (needle.isEmpty() || next(6) == 0)
            needle += foreign[next(int(std::size(foreign)))];
        const bool ignoreCase = next(2);
        const int from = next(int(text.size()) + 1);
        const QByteArray* bytes = box.exactBytes();
        QVERIFY(bytes);
        const auto got = bytesearch::find(QByteArrayView(*bytes).chopped(2), from, needle, ignoreCase);
        const auto want = textsearch::find(text, from, needle, ignoreCase);
        QVERIFY(got && want);
        if (got->selStart != want->selStart || got->selLength != want->selLength
            || got->notFound != want->notFound || got->message != want->message)
            QFAIL(qPrintable(QStringLiteral("step %1: '%2' from %3 found at %4, not %5")
                                 .arg(step).arg(needle).arg(from).arg(got->selStart).arg(want->selStart)));
    }
}

void TestNotesBox::openKeepsTheFilesBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every += char(b);
    QTest::newRow("every byte") << every;
    QTest::newRow("breaks, lone CR and LF") << QByteArray("a\r\n\r\r\n\n\rb\r\n\r\n");
    QTest::newRow("ends with CR") << QByteArray("wisdom\r");
    QTest::newRow("empty") << QByteArray("");
}

void TestNotesBox::openKeepsTheFilesBytes()
{
    // Open keeps the file's bytes as the bytes Save writes, without encoding the text:
    // they must be what encoding the text gives, before an edit and after one.
    QFETCH(QByteArray, file);
    NotesBox box;
    box.openText(cp1252::decode(file), file);
    QCOMPARE(box.fileBytes(), shownbytes::encode(box.shownText()));
    QVERIFY(box.exactBytes());
    box.setSelection(box.length() / 2, 1);
    box.setSelText(QStringLiteral("x\r\ny"));
    QCOMPARE(box.fileBytes(), shownbytes::encode(box.shownText()));
}

QTEST_MAIN(TestNotesBox)
#include "tst_notesbox.moc"
