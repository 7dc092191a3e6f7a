// The study notes editor: the 8-bit codec, the keystroke filter, the notes files
// and their commands, the clipboard commands with the Edit menu's states, Font and Bold.
#include "app/windows.h"
#include "controls/exacttext.h"
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "notes/cp1252.h"
#include "notes/keyfilter.h"
#include "notes/notesbox.h"
#include "notes/notesfile.h"
#include "notes/shownbytes.h"
#include "platform/commondialog.h"
#include "platform/fontchooser.h"
#include "platform/qtplatform.h"
#include "support/cp1252chart.h"
#include "support/savedchart.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iconv.h>
#include <pwd.h>
#include <unistd.h>

namespace {
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // The line ends that must not merge or vanish: lone CR, lone LF, LF CR, CR CR LF.
    bytes.append("\r\n\n\r\r\r\n\n\0\0", 10);
    return bytes;
}

// Runs f on the dialog the next blocking call opens. A dialog that f leaves open
// (a failed check returns early) is rejected, so a failing test ends instead of hanging.
template <class D, class F>
void onDialog(F f)
{
    QTimer::singleShot(0, [f] {
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (auto* typed = qobject_cast<D*>(d))
            f(typed);
        else
            QTest::qFail("the expected dialog is not open", __FILE__, __LINE__);
        if (d && d->isVisible())
            d->reject();
    });
}

void makeReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
} // namespace

class TestNotes final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    // The 8-bit set.
    void codecMapsEveryByte_data();
    void codecMapsEveryByte();
    void chartAgreesWithIconv();
    void codecEncodesWhatItCan_data();
    void codecEncodesWhatItCan();
    void savedBytesOfEveryCharacterAnywhere();

    // Typing.
    void everyTypedCode_data();
    void everyTypedCode();
    void keyForms_data();
    void keyForms();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void pasteIntoBoxNarrows();
    void everyEditKeepsTheParagraphLimit_data();
    void everyEditKeepsTheParagraphLimit();
    void undoAndRedoKeepTheLimits();

    // Files.
    void saveWritesNotesAndLineEnd_data();
    void saveWritesNotesAndLineEnd();
    void openSaveSequence();
    void allBytesRoundTrip();
    void newPage();
    void cancelledDialogsEndTheCommand();
    void openFailureKeepsNotes_data();
    void openFailureKeepsNotes();
    void saveFailureKeepsNotes_data();
    void saveFailureKeepsNotes();
    void firstDialogOpensWhereUserCanWrite_data();
    void firstDialogOpensWhereUserCanWrite();
    void whatSaveWritesOpenReads();

    // Clipboard, Font and Bold.
    void clipboardAndMenuStates();
    void contextMenuOffersWhatWorks();
    void pasteNarrowsAndKeepsControls();
    void pasteAndTypingStopAtTheLargestNotes();
    void pasteStopsAtTheLongestParagraph();
    void unreadableClipboardChangesNothing();
    void fontDialog();
    void boldToggles();

    // The real dialogs of the Qt platform.
    void fileDialogLeavesFolderAndRemembersNothing();
    void fontChooser();

private:
    QTemporaryDir m_config;
};

void TestNotes::initTestCase()
{
    // Anything Qt wants to remember would land here, where the test can look.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

// --- The 8-bit set ---------------------------------------------------------

void TestNotes::codecMapsEveryByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    for (int b = 0; b < 256; ++b)
        QTest::addRow("0x%02X", b) << b << int(cp1252chart::charOf(uchar(b)));
}

void TestNotes::chartAgreesWithIconv()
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

void TestNotes::codecMapsEveryByte()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray one(1, char(byte));
    const QString decoded = cp1252::decode(one);
    QCOMPARE(decoded, QString(QChar(char16_t(unicode))));
    // Open shows the character in the box, Save writes it back with the closing CR LF.
    QCOMPARE(shownbytes::encode(exacttext::toDisplay(decoded)), one + "\r\n");
}

void TestNotes::codecEncodesWhatItCan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Latin-1 and the table") << QStringLiteral("é€\u201D\u00A0ÿ") << QByteArray("\xE9\x80\x94\xA0\xFF");
    QTest::newRow("C1 control outside the table") << QStringLiteral("\u0080\u009F") << QByteArray("??");
    QTest::newRow("beyond the set") << QStringLiteral("Ā ж \u2500") << QByteArray("? ? ?");
    QTest::newRow("surrogate pair is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestNotes::codecEncodesWhatItCan()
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
void TestNotes::savedBytesOfEveryCharacterAnywhere()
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

// --- Typing ----------------------------------------------------------------

void TestNotes::everyTypedCode_data()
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

void TestNotes::everyTypedCode()
{
    typeRowInto(QStringLiteral("x"), 1);
}

void TestNotes::keyForms_data()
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

void TestNotes::keyForms()
{
    typeRowInto(QStringLiteral("ab"), 1);
}

void TestNotes::inputMethodCommit_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("accented") << QStringLiteral("ñ") << QStringLiteral("ñ") << 0;
    QTest::newRow("outside the set") << QStringLiteral("ñж") << QString() << 1;
    QTest::newRow("control code") << QStringLiteral("\x01") << QString() << 1;
}

void TestNotes::inputMethodCommit()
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

void TestNotes::pasteIntoBoxNarrows()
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
        NotesDocument document(&box, &label);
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
void TestNotes::everyEditKeepsTheParagraphLimit_data()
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

void TestNotes::everyEditKeepsTheParagraphLimit()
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
void TestNotes::undoAndRedoKeepTheLimits()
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

// --- Files -----------------------------------------------------------------

void TestNotes::saveWritesNotesAndLineEnd_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("abc") << QStringLiteral("abc") << QByteArray("\x61\x62\x63\x0D\x0A");
    QTest::newRow("empty") << QString() << QByteArray("\x0D\x0A");
    QTest::newRow("two lines") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("8-bit") << QStringLiteral("é€—") << QByteArray("\xE9\x80\x97\r\n");
}

void TestNotes::saveWritesNotesAndLineEnd()
{
    QFETCH(QString, notes);
    QFETCH(QByteArray, bytes);
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("notes.txt"));
    m.w.txtNotes->setText(notes);
    m.fake->fileAnswers << path;
    m.w.cmdANsave->click(); // no file yet: Save runs Save As

    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(m.fake->fileDialogs, 1);
    QCOMPARE(m.w.notesDocument->dialog().Filter, QStringLiteral("Text files|*.TXT"));
    QCOMPARE(m.w.notesDocument->dialog().FilterIndex, 1);
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Saving As: ") + path);
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
    QCOMPARE(m.fake->messages[0].icon, MsgIcon::None);
    QCOMPARE(m.fake->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(m.w.notesDocument->fileName(), path);
    QCOMPARE(m.w.lblFileName->text(), path);
    QCOMPARE(m.w.txtNotes->text(), notes);
}

void TestNotes::openSaveSequence()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("abc.txt"));
    m.w.txtNotes->setText(QStringLiteral("abc"));
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();

    // Opening replaces unsaved notes without a question; the line end saved is kept.
    m.w.txtNotes->setText(QStringLiteral("unsaved"));
    m.fake->fileAnswers << path;
    m.w.cmdANopen->click();
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("abc\r\n"));
    QCOMPARE(m.w.txtNotes->document()->blockCount(), 2);

    // Saving again writes to the same file, silently, and adds another line end.
    m.w.mnuFileSave->trigger();
    QCOMPARE(readBytes(path), QByteArray("abc\r\n\r\n"));
    QCOMPARE(m.fake->fileDialogs, 2);
    QCOMPARE(m.fake->messages.size(), 1); // only the "Saving As" of the first save
    QCOMPARE(m.w.notesDocument->fileName(), path);
}

void TestNotes::allBytesRoundTrip()
{
    MainWindow m;
    const QByteArray bytes = allBytes();
    m.data.write(QStringLiteral("bytes.txt"), bytes);
    const QString path = m.data.file(QStringLiteral("bytes.txt"));
    m.fake->fileAnswers << path;
    m.w.mnuFileOpenNotes->trigger();

    const QString text = m.w.txtNotes->text();
    QCOMPARE(text.size(), bytes.size());
    QCOMPARE(text, cp1252::decode(bytes));
    QCOMPARE(m.w.txtNotes->document()->blockCount(), 1 + int(bytes.count("\r\n")));

    m.w.mnuFileSave->trigger();
    QCOMPARE(readBytes(path), bytes + "\r\n");
    QVERIFY(m.fake->messages.isEmpty());
}

void TestNotes::newPage()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("n.txt"));
    m.w.txtNotes->setText(QStringLiteral("keep"));
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();
    m.fake->messages.clear();

    m.fake->messageAnswers << MsgResult::Cancel;
    m.w.cmdANnew->click();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Erase all text?"));
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("New"));
    QCOMPARE(m.fake->messages[0].icon, MsgIcon::Question);
    QCOMPARE(m.fake->messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("keep"));
    QCOMPARE(m.w.notesDocument->fileName(), path);

    m.fake->messageAnswers << MsgResult::Ok;
    m.w.mnuFileNewPage->trigger();
    QCOMPARE(m.w.txtNotes->text(), QString());
    QCOMPARE(m.w.notesDocument->fileName(), QString());
    QCOMPARE(m.w.lblFileName->text(), QString());

    // With the name forgotten, Save asks for one again.
    m.w.mnuFileSave->trigger();
    QCOMPARE(m.fake->fileDialogs, 2);
}

void TestNotes::cancelledDialogsEndTheCommand()
{
    MainWindow m;
    // Right after start: a cancelled Save writes nothing and says nothing.
    m.w.txtNotes->setText(QStringLiteral("first"));
    m.w.mnuFileSave->trigger();
    QCOMPARE(m.fake->fileDialogs, 1);
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.w.notesDocument->fileName(), QString());
    QCOMPARE(QDir(m.data.path()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files), QStringList());

    // After a path was chosen, a cancel does not go on with that path.
    const QString path = m.data.file(QStringLiteral("c.txt"));
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();
    m.w.txtNotes->setText(QStringLiteral("edited"));
    m.fake->messages.clear();

    m.w.mnuFileOpenNotes->trigger(); // cancelled: the file is not read over the notes
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("edited"));
    m.w.mnuFileSaveAs->trigger(); // cancelled: the file is not rewritten
    QCOMPARE(readBytes(path), QByteArray("first\r\n"));
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.w.notesDocument->dialog().FileName, path); // still proposed next time
}

void TestNotes::openFailureKeepsNotes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("message");
    QTest::newRow("missing file") << QStringLiteral("missing.txt") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("empty name") << QString() << false;
    QTest::newRow("too large") << QStringLiteral("large.txt") << true;
    QTest::newRow("paragraph too long") << QStringLiteral("long.txt") << true;
}

void TestNotes::openFailureKeepsNotes()
{
    QFETCH(QString, target);
    QFETCH(bool, message);
    MainWindow m;
    m.data.write(QStringLiteral("first.txt"), "first\r\n");
    QDir(m.data.path()).mkdir(QStringLiteral("folder"));
    QFile large(m.data.file(QStringLiteral("large.txt")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(notesfile::largestSize + 1));
    large.close();
    m.data.write(QStringLiteral("long.txt"), "short\r\n" + QByteArray(NotesBox::longestParagraph + 1, 'a'));

    const QString first = m.data.file(QStringLiteral("first.txt"));
    m.fake->fileAnswers << first;
    m.w.mnuFileOpenNotes->trigger();
    m.w.txtNotes->setText(QStringLiteral("unsaved"));

    const QString path = target.isEmpty() ? QString() : m.data.file(target);
    m.fake->fileAnswers << path;
    m.w.mnuFileOpenNotes->trigger();

    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("unsaved"));
    QCOMPARE(m.w.notesDocument->fileName(), first);
    QCOMPARE(m.w.lblFileName->text(), first);
    QCOMPARE(m.fake->messages.size(), message ? 1 : 0);
    if (message) {
        QVERIFY(m.fake->messages[0].text.contains(path));
        QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
    }
}

void TestNotes::saveFailureKeepsNotes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << QStringLiteral("read-only") << QStringLiteral("read-only");
    QTest::newRow("missing folder") << QStringLiteral("missing folder") << QString();
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("folder");
}

void TestNotes::saveFailureKeepsNotes()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    MainWindow m;
    QDir dir(m.data.path());
    dir.mkdir(QStringLiteral("sub"));
    const QString path = m.data.file(QStringLiteral("sub/notes.txt"));
    const QByteArray before = "old\r\n";
    m.data.write(QStringLiteral("sub/notes.txt"), before);

    // Make path the current notes file, then take away the means to write it.
    QVERIFY(m.openNotes(path));
    if (kind == QLatin1String("folder")) // it was a file when it was opened
        QVERIFY(QFile::remove(path) && dir.mkdir(QStringLiteral("sub/notes.txt")));
    if (kind == QLatin1String("read-only"))
        makeReadOnly(path);
    if (kind == QLatin1String("missing folder"))
        QVERIFY(QDir(m.data.file(QStringLiteral("sub"))).removeRecursively());
    m.w.txtNotes->setText(QStringLiteral("new words"));

    // Save Notes says so, naming the file and the reason.
    m.w.cmdANsave->click();
    QCOMPARE(m.fake->messages.size(), 1);
    const ShownMessage shown = m.fake->messages[0];
    QCOMPARE(shown.title, QStringLiteral("Quillmere"));
    QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
    const QStringList lines = shown.text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(!lines[1].isEmpty() && lines[1].contains(reason), qPrintable(shown.text));
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("new words"));
    QCOMPARE(m.w.notesDocument->fileName(), path);
    if (kind == QLatin1String("read-only"))
        QCOMPARE(readBytes(path), before);

    // Save As to the same place says the same, and keeps the name it had.
    m.fake->messages.clear();
    const QString other = m.data.file(QStringLiteral("other.txt"));
    m.data.write(QStringLiteral("other.txt"), "other\r\n");
    QVERIFY(m.openNotes(other));
    m.w.txtNotes->setText(QStringLiteral("new words"));
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();
    QCOMPARE(m.fake->messages.size(), 1); // and no "Saving As:"
    QCOMPARE(m.fake->messages[0].text, shown.text);
    QCOMPARE(m.fake->messages[0].title, shown.title);
    QCOMPARE(m.w.notesDocument->fileName(), other);
    QCOMPARE(m.w.lblFileName->text(), other);
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("new words"));
    if (kind == QLatin1String("read-only"))
        QCOMPARE(readBytes(path), before);
    if (kind == QLatin1String("missing folder"))
        QVERIFY(!QFile::exists(path));
    // Nothing half-written is left behind.
    if (kind == QLatin1String("read-only"))
        QCOMPARE(QDir(m.data.file(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
}

void TestNotes::firstDialogOpensWhereUserCanWrite_data()
{
    QTest::addColumn<bool>("currentWritable");
    QTest::addColumn<bool>("hasDocuments");
    QTest::addColumn<QString>("expected"); // "current", "documents" or "home"
    QTest::newRow("writable current folder") << true << true << "current";
    QTest::newRow("read-only current folder") << false << true << "documents";
    QTest::newRow("read-only, no documents folder") << false << false << "home";
}

void TestNotes::firstDialogOpensWhereUserCanWrite()
{
    QFETCH(bool, currentWritable);
    QFETCH(bool, hasDocuments);
    QFETCH(QString, expected);
    MainWindow m;
    QTemporaryDir home;
    QTemporaryDir readOnly;
    const QByteArray oldHome = qgetenv("HOME");
    auto restore = qScopeGuard([&] {
        QDir::setCurrent(m.data.path());
        qputenv("HOME", oldHome);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    if (hasDocuments)
        QVERIFY(QDir().mkdir(documents));
    if (!currentWritable) {
        QVERIFY(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                           | QFile::ExeOther));
        QVERIFY(QDir::setCurrent(readOnly.path()));
    }
    const QString folder = expected == QLatin1String("current") ? m.data.path()
                           : expected == QLatin1String("documents") ? documents
                                                                     : home.path();

    // The first dialog opens there; a cancel proposes the same place again. Root may
    // write anywhere, so root looks for the place as nobody, whom the mode stops.
    {
        const passwd* nobody = ::getpwnam("nobody");
        const bool asNobody = ::geteuid() == 0 && !currentWritable;
        if (asNobody)
            QVERIFY(nobody && ::setresgid(nobody->pw_gid, nobody->pw_gid, 0) == 0
                    && ::setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0);
        auto back = qScopeGuard([&] {
            if (asNobody && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
                qFatal("could not take back the root identity");
        });
        m.w.cmdANsave->click();
        m.w.cmdANopen->click();
    }
    QCOMPARE(m.fake->fileDialogStarts, QStringList({folder, folder}));
    // Saving there works, and from then on the dialogs propose the file chosen last.
    const QString path = QDir(folder).filePath(QStringLiteral("notes.txt"));
    m.w.txtNotes->setText(QStringLiteral("kept"));
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();
    QCOMPARE(m.w.notesDocument->fileName(), path);
    m.w.mnuFileSaveAs->trigger();
    QCOMPARE(m.fake->fileDialogStarts.last(), path);
    QCOMPARE(QDir::currentPath(), currentWritable ? m.data.path() : readOnly.path());
}

// Notes of n characters in lines of 80, as a long study would fill them.
static QString notesOfLength(qint64 n)
{
    QString line(78, u'w');
    line += QStringLiteral("\r\n");
    QString text = line.repeated(n / 80);
    text += QString(n % 80, u'x');
    return text;
}

void TestNotes::whatSaveWritesOpenReads()
{
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("full.txt"));
    m.data.write(QStringLiteral("full.txt"), "old\r\n");
    m.fake->fileAnswers << path;
    m.w.mnuFileOpenNotes->trigger();

    // The longest notes a save takes fill the largest file Open reads, CR LF included.
    const QString longest = notesOfLength(notesfile::longestNotes);
    m.w.txtNotes->setText(longest);
    m.w.mnuFileSave->trigger();
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(QFileInfo(path).size(), notesfile::largestSize);
    m.w.txtNotes->setText(QString());
    m.fake->fileAnswers << path;
    m.w.mnuFileOpenNotes->trigger();
    QVERIFY(m.fake->messages.isEmpty());
    QCOMPARE(m.w.txtNotes->length(), int(notesfile::largestSize));

    // Saved once more it would pass what Open reads: refused, the file as it was.
    m.w.mnuFileSave->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The notes could not be saved to %1.\nThe notes are longer than the 16 MiB a notes file holds.").arg(path));
    QCOMPARE(QFileInfo(path).size(), notesfile::largestSize);
    QCOMPARE(m.w.txtNotes->length(), int(notesfile::largestSize));

    // Save As says so too, and keeps the file name.
    const QString other = m.data.file(QStringLiteral("other.txt"));
    m.fake->fileAnswers << other;
    m.w.mnuFileSaveAs->trigger();
    QCOMPARE(m.fake->messages.size(), 2);
    QVERIFY(m.fake->messages[1].text.contains(other));
    QVERIFY(!QFile::exists(other));
    QCOMPARE(m.w.notesDocument->fileName(), path);
}

// --- Clipboard, Font and Bold ----------------------------------------------

void TestNotes::contextMenuOffersWhatWorks()
{
    MainWindow m;
    QVERIFY(m.showActive());
    FrmMain& w = m.w;
    NotesBox* box = w.txtNotes;
    box->setText(QStringLiteral("Hello world"));
    box->setSelection(0, 5);
    box->setFocus();

    // The right mouse button shows the box's own menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box->viewport(), &click);
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown);
    QStringList texts;
    for (QAction* a : shown->actions())
        texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    QCOMPARE(texts.join(u' '), QStringLiteral("&Undo &Redo — Cu&t &Copy &Paste &Delete — Select &All"));
    shown->close();

    // Its Cut and Copy are the Edit menu's, greyed with them; a key it shows is one
    // the box does not refuse.
    for (bool greyed : {false, true}) {
        if (greyed)
            w.mnuEditCopy->trigger();
        std::unique_ptr<QMenu> menu(box->createContextMenu());
        for (QAction* a : menu->actions()) {
            if (a->text() == QLatin1String("Cu&t") || a->text() == QLatin1String("&Copy"))
                QCOMPARE(a->isEnabled(), !greyed);
        }
        for (QAction* a : menu->actions()) {
            if (a->shortcut().isEmpty() || !a->isEnabled())
                continue;
            box->setSelection(0, 5);
            const int beeps = m.fake->beeps;
            const QKeyCombination k = a->shortcut()[0];
            QTest::keyClick(box, k.key(), k.keyboardModifiers());
            QVERIFY2(m.fake->beeps == beeps, qPrintable(a->shortcut().toString()));
        }
    }

    // Delete and Select All act on the box; Copy is the menu's Copy.
    box->setText(QStringLiteral("Hello world"));
    box->setSelection(0, 6);
    std::unique_ptr<QMenu> menu(box->createContextMenu());
    auto item = [&](const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    item(QStringLiteral("&Delete"))->trigger();
    QCOMPARE(box->text(), QStringLiteral("world"));
    item(QStringLiteral("Select &All"))->trigger();
    QCOMPARE(box->selText(), QStringLiteral("world"));
    w.mnuEditPaste->trigger(); // makes Copy available again
    box->selectAll();
    item(QStringLiteral("&Copy"))->trigger();
    QCOMPARE(m.fake->clipboard, box->text());
    QVERIFY(!w.mnuEditCopy->isEnabled());
}

void TestNotes::clipboardAndMenuStates()
{
    MainWindow m;
    QVERIFY(m.showActive());
    FrmMain& w = m.w;
    w.txtNotes->setText(QStringLiteral("Hello world"));
    w.txtNotes->setSelection(6, 5);
    QVERIFY(!w.txtProverbs->text().isEmpty());
    w.txtProverbs->setSelection(0, 10);
    w.txtProverbs->setFocus();

    // Edit > Copy with the focus in the chapter text copies the notes' selection (Ctrl+C
    // there copies the chapter's: tst_keyboard).
    w.mnuEditCopy->trigger();
    QCOMPARE(m.fake->clipboard, QStringLiteral("world"));
    QVERIFY(!w.mnuEditCopy->isEnabled());
    QVERIFY(!w.mnuEditCut->isEnabled());
    QVERIFY(w.mnuEditPaste->isEnabled());

    // Greyed, Ctrl+C and Ctrl+X reach the notes box as control characters and beep.
    m.fake->clipboard = QStringLiteral("other");
    w.txtNotes->setFocus();
    QTest::keyClick(w.txtNotes, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w.txtNotes, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m.fake->beeps, 2);
    QCOMPARE(m.fake->clipboard, QStringLiteral("other"));
    QCOMPARE(w.txtNotes->text(), QStringLiteral("Hello world"));

    // The Copy button copies all the same and leaves the menu as it is.
    w.txtNotes->setSelection(0, 5);
    w.cmdANcopy->click();
    QCOMPARE(m.fake->clipboard, QStringLiteral("Hello"));
    QVERIFY(!w.mnuEditCopy->isEnabled());

    // Paste with an empty clipboard deletes the selection and enables both items.
    m.fake->clipboard.clear();
    QTest::keyClick(w.txtNotes, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.txtNotes->text(), QStringLiteral(" world"));
    QVERIFY(w.mnuEditCopy->isEnabled());
    QVERIFY(w.mnuEditCut->isEnabled());
    QCOMPARE(m.fake->beeps, 2);

    // Cut with nothing selected empties the clipboard and leaves the notes.
    m.fake->clipboard = QStringLiteral("before");
    w.txtNotes->setSelStart(3);
    QTest::keyClick(w.txtNotes, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(m.fake->clipboard, QString());
    QCOMPARE(w.txtNotes->text(), QStringLiteral(" world"));
    QVERIFY(!w.mnuEditCut->isEnabled());
    QVERIFY(!w.mnuEditCopy->isEnabled());

    // Paste, then Cut of a selection.
    m.fake->clipboard = QStringLiteral("new");
    w.mnuEditPaste->trigger();
    QCOMPARE(w.txtNotes->text(), QStringLiteral(" wonewrld"));
    QCOMPARE(w.txtNotes->selStart(), 6);
    w.txtNotes->setSelection(0, 3);
    w.mnuEditCut->trigger();
    QCOMPARE(m.fake->clipboard, QStringLiteral(" wo"));
    QCOMPARE(w.txtNotes->text(), QStringLiteral("newrld"));
    QVERIFY(!w.mnuEditCopy->isEnabled());
    QCOMPARE(m.fake->beeps, 2);
    QVERIFY(m.fake->messages.isEmpty());
}

void TestNotes::pasteNarrowsAndKeepsControls()
{
    MainWindow m;
    m.w.txtNotes->setText(QStringLiteral("[]"));
    m.w.txtNotes->setSelStart(1);
    m.fake->clipboard = QStringLiteral("\x01\x1b naïve € ж \U0001F600\r\nz");
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("[\x01\x1b naïve € ? ?\r\nz]"));
    QCOMPARE(m.fake->beeps, 0);
}

void TestNotes::pasteAndTypingStopAtTheLargestNotes()
{
    MainWindow m;
    const QString start = notesOfLength(notesfile::longestNotes - 4);
    m.w.txtNotes->setText(start);
    m.w.txtNotes->setSelStart(10);
    m.w.mnuEditCopy->trigger();

    // One character past what a save can hold: refused, and the notes, the caret and
    // the menu stay as they were.
    m.fake->clipboard = QStringLiteral("12345");
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The clipboard text would make the notes longer than the 16 MiB a notes file holds; "
                            "the notes are unchanged."));
    QCOMPARE(m.w.txtNotes->length(), start.size());
    QCOMPARE(m.w.txtNotes->selStart(), 10);
    QVERIFY(!m.w.mnuEditCopy->isEnabled());

    // The same five over a selection of one fit exactly.
    m.w.txtNotes->setSelection(10, 1);
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.w.txtNotes->length(), int(notesfile::longestNotes));
    QCOMPARE(m.w.txtNotes->text().mid(8, 9), QStringLiteral("ww12345ww"));

    // The box's own Paste (its context menu, a drop, a middle click) is refused with a beep.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    m.w.txtNotes->setSelStart(0);
    m.w.txtNotes->paste();
    QCOMPARE(m.w.txtNotes->length(), int(notesfile::longestNotes));
    QCOMPARE(m.fake->beeps, 1);
    QCOMPARE(m.fake->messages.size(), 1);

    // Typing a character, a tab (Ctrl+I: Tab moves the focus) or a line break is
    // refused with a beep; over a selection a character takes the selected one's
    // place, and Backspace makes room.
    const std::pair<Qt::Key, Qt::KeyboardModifier> typed[] = {
        {Qt::Key_X, Qt::NoModifier}, {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_Return, Qt::NoModifier}};
    for (const auto& [key, modifier] : typed) {
        QTest::keyClick(m.w.txtNotes, key, modifier);
        QCOMPARE(m.w.txtNotes->length(), int(notesfile::longestNotes));
    }
    QCOMPARE(m.fake->beeps, 4);
    m.w.txtNotes->setSelection(10, 1);
    QTest::keyClick(m.w.txtNotes, Qt::Key_Y);
    QCOMPARE(m.w.txtNotes->text().mid(8, 4), QStringLiteral("wwy2"));
    QTest::keyClick(m.w.txtNotes, Qt::Key_Backspace);
    QTest::keyClick(m.w.txtNotes, Qt::Key_Z);
    QCOMPARE(m.w.txtNotes->text().mid(8, 4), QStringLiteral("wwz2"));
    QCOMPARE(m.fake->beeps, 4);
    QCOMPARE(m.w.txtNotes->length(), int(notesfile::longestNotes));
}

void TestNotes::pasteStopsAtTheLongestParagraph()
{
    MainWindow m;
    const QString almost(int(NotesBox::longestParagraph) - 1, u'a');
    m.w.txtNotes->setText(almost + QStringLiteral("\r\nb"));
    m.w.txtNotes->setSelStart(5);
    m.fake->clipboard = QStringLiteral("xy");
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text,
             QStringLiteral("The clipboard text would make a paragraph longer than 65536 characters, the longest "
                            "the notes hold; the notes are unchanged."));
    QCOMPARE(m.w.txtNotes->text(), almost + QStringLiteral("\r\nb"));
    QCOMPARE(m.w.txtNotes->selStart(), 5);

    // Into the short paragraph it goes.
    m.w.txtNotes->setSelStart(m.w.txtNotes->length());
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.w.txtNotes->text(), almost + QStringLiteral("\r\nbxy"));
}

void TestNotes::unreadableClipboardChangesNothing()
{
    MainWindow m;
    m.w.txtNotes->setText(QStringLiteral("keep me"));
    m.w.txtNotes->setSelection(0, 4);
    m.w.mnuEditCopy->trigger();
    m.fake->clipboardReadable = false;
    m.w.mnuEditPaste->trigger();
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("keep me"));
    QCOMPARE(m.w.txtNotes->selText(), QStringLiteral("keep"));
    QVERIFY(!m.w.mnuEditCopy->isEnabled()); // the Paste did not happen
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].title, QStringLiteral("Quillmere"));
}

void TestNotes::fontDialog()
{
    MainWindow m;
    NotesBox* notes = m.w.txtNotes;
    const FontAttributes start = notes->fontAttributes();
    QCOMPARE(start, FontAttributes()); // Times New Roman 12, bold, dark red

    // Cancelled: nothing changes.
    m.w.mnuFormatFont->trigger();
    const int notesFlags = fontflags::screenFonts | fontflags::printerFonts | fontflags::effects;
    QCOMPARE(m.fake->fontDialogFlags, QList<int>{notesFlags});
    QCOMPARE(m.fake->fontDialogInputs.value(0), start);
    QCOMPARE(notes->fontAttributes(), start);
    QCOMPARE(notes->font().pointSizeF(), 12.0);

    FontAttributes chosen;
    chosen.FontName = QStringLiteral("Liberation Sans");
    chosen.FontSize = 16;
    chosen.FontBold = false;
    chosen.FontItalic = true;
    chosen.FontStrikethru = true;
    chosen.FontUnderline = true;
    chosen.ForeColor = QColor(0, 0, 255);
    m.fake->fontAnswers << chosen;
    m.w.mnuFormatFont->trigger();
    QCOMPARE(m.fake->fontDialogFlags, (QList<int>{notesFlags, notesFlags}));
    QCOMPARE(notes->fontAttributes(), chosen);
    const QFont shown = notes->font();
    QCOMPARE(QFontInfo(shown).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(shown.pointSizeF(), 16.0);
    QVERIFY(!shown.bold());
    QVERIFY(shown.italic() && shown.strikeOut() && shown.underline());
    QCOMPARE(notes->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(notes->palette().color(QPalette::Active, QPalette::Base), QColor(192, 192, 192));
    QVERIFY(!m.w.mnuFormatBold->isChecked()); // the dialog leaves the check mark alone

    // Bold after the dialog made the text non-bold: bold, and checked.
    m.w.mnuFormatBold->trigger();
    QVERIFY(notes->fontAttributes().FontBold);
    QVERIFY(notes->font().bold());
    QVERIFY(m.w.mnuFormatBold->isChecked());
    QCOMPARE(notes->fontAttributes().ForeColor, QColor(0, 0, 255));
}

void TestNotes::boldToggles()
{
    MainWindow m;
    QVERIFY(m.showActive());
    m.w.txtNotes->setFocus();
    QVERIFY(!m.w.mnuFormatBold->isChecked());
    // The notes start bold with the item unchecked: the first Bold makes them plain.
    QTest::keyClick(m.w.txtNotes, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!m.w.txtNotes->fontAttributes().FontBold);
    QVERIFY(!m.w.txtNotes->font().bold());
    QVERIFY(!m.w.mnuFormatBold->isChecked());
    m.w.mnuFormatBold->trigger();
    QVERIFY(m.w.txtNotes->fontAttributes().FontBold);
    QVERIFY(m.w.txtNotes->font().bold());
    QVERIFY(m.w.mnuFormatBold->isChecked());
    QCOMPARE(m.fake->beeps, 0);
}

// --- The real dialogs ------------------------------------------------------

void TestNotes::fileDialogLeavesFolderAndRemembersNothing()
{
    DataFolder data{QStringList()};
    const QString folder = QDir::currentPath();
    QDir(folder).mkdir(QStringLiteral("elsewhere"));
    const QString chosen = data.file(QStringLiteral("elsewhere/notes.txt"));
    QtPlatform qt;
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Text files|*.TXT");
    dialog.FilterIndex = 1;
    dialog.InitDir = data.file(QStringLiteral("elsewhere"));

    // The first dialog opens in its initial folder; the choice comes back as FileName.
    QString openedIn;
    onDialog<QFileDialog>([&](QFileDialog* fd) {
        openedIn = fd->directory().absolutePath();
        QCOMPARE(fd->selectedNameFilter(), QStringLiteral("Text files (*.TXT)"));
        fd->selectFile(chosen);
        QMetaObject::invokeMethod(fd, "accept");
    });
    QVERIFY(qt.showSave(dialog));
    QCOMPARE(openedIn, dialog.InitDir);
    QCOMPARE(dialog.FileName, chosen);
    QCOMPARE(QDir::currentPath(), folder);

    // The next one proposes that name; a cancel leaves it.
    QString proposed;
    onDialog<QFileDialog>([&](QFileDialog* fd) {
        proposed = fd->selectedFiles().value(0);
        fd->reject();
    });
    QVERIFY(!qt.showOpen(dialog));
    QCOMPARE(proposed, chosen);
    QCOMPARE(dialog.FileName, chosen);
    QCOMPARE(QDir::currentPath(), folder);

    // Nothing of the dialogs is stored among the user's settings.
    QCOMPARE(QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestNotes::fontChooser()
{
    QtPlatform qt;
    CommonDialog dialog;
    dialog.Flags = fontflags::screenFonts | fontflags::printerFonts | fontflags::effects;
    const FontAttributes start;

    // What the dialog shows first, then a choice of every attribute.
    onDialog<FontChooser>([&](FontChooser* fc) {
        QCOMPARE(fc->fontName->currentText(), QStringLiteral("Times New Roman"));
        QCOMPARE(fc->fontSize->currentText(), QStringLiteral("12"));
        QVERIFY(fc->fontBold->isChecked() && !fc->fontItalic->isChecked());
        QCOMPARE(fc->foreColor->currentText(), QStringLiteral("Maroon"));
        QVERIFY(fc->fontStrikethru->isVisibleTo(fc) && fc->fontUnderline->isVisibleTo(fc) && fc->foreColor->isVisibleTo(fc));
        fc->fontName->setCurrentText(QStringLiteral("Liberation Mono"));
        fc->fontSize->setEditText(QStringLiteral("14.5"));
        fc->fontBold->setChecked(false);
        fc->fontItalic->setChecked(true);
        fc->fontStrikethru->setChecked(true);
        fc->fontUnderline->setChecked(true);
        fc->foreColor->setCurrentIndex(fc->foreColor->findText(QStringLiteral("Blue")));
        fc->accept();
    });
    QVERIFY(qt.showFont(dialog));
    FontAttributes want;
    want.FontName = QStringLiteral("Liberation Mono");
    want.FontSize = 14.5;
    want.FontBold = false;
    want.FontItalic = true;
    want.FontStrikethru = true;
    want.FontUnderline = true;
    want.ForeColor = QColor(0, 0, 255);
    QCOMPARE(dialog.Font, want);

    // Cancel leaves the component's font; without the effects flag they are not offered.
    dialog.Flags = fontflags::screenFonts | fontflags::printerFonts;
    onDialog<FontChooser>([&](FontChooser* fc) {
        QVERIFY(!fc->foreColor->isVisibleTo(fc) && !fc->fontUnderline->isVisibleTo(fc));
        fc->fontSize->setEditText(QStringLiteral("30"));
        fc->reject();
    });
    QVERIFY(!qt.showFont(dialog));
    QCOMPARE(dialog.Font, want);
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
