// SPDX-License-Identifier: GPL-3.0-or-later
// The windows from the keyboard: every menu shortcut and every picture's key of the
// main window works from every box that takes the focus, and the box itself does not
// act on it; the record keys reach every record of a shown record bar, the scrolling
// keys read the help and the outline from their Return button, Ctrl+C copies what
// has the focus, Shift+F10 opens the focused box's context menu, and Enter and Space
// press the focused button of every window; Enter in a reading box presses only a
// window's default button.
#include "controls/picture.h"
#include "controls/textbox.h"
#include "notes/notesbox.h"
#include "records/arrowbutton.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"
#include "search/frmfindall.h"
#include "support/control.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <tuple>

namespace {
// The keys of the window: its menu items' shortcuts and its pictures' keys, by
// object name, read from the window itself.
QMap<QString, QKeySequence> windowKeys(QWidget* window)
{
    QMap<QString, QKeySequence> keys;
    // An action is kept only if it has both a shortcut and an object name. The name is later used
    // with findChild to find the command and spy on it. A second action with the same name
    // replaces the first in the map.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (!a->shortcut().isEmpty() && !a->objectName().isEmpty())
            keys.insert(a->objectName(), a->shortcut());
    }
    for (QShortcut* s : window->findChildren<QShortcut*>()) {
        // The record keys and Shift+F10 act on what they reach: tested on their own below.
        if (!qobject_cast<ArrowButton*>(s->parent()) && s->objectName() != QLatin1String("contextMenuKey"))
            keys.insert(s->objectName(), s->key());
    }
    return keys;
}

// A window opened as the user opens it, shown and active.
QWidget* openWindow(const QString& name)
{
    // The main window is shown first because every other window is opened through its controls.
    windows().main().show();
    const QHash<QString, std::function<QWidget*()>> open = {
        {"frmMain", [] { return &windows().main().get(); }},
        {"frmInfo", [] { control<Picture>(windows().main().get(), "Image1")->click(); return &windows().information().get(); }},
        {"frmHelp", [] { mainControls().item("mnuHelpHowTo")->trigger(); return &windows().help().get(); }},
        {"frmBook", [] { mainControls().item("mnuHelpBookShelf")->trigger(); return &windows().bookshelf().get(); }},
        {"frmIntro", [] { mainControls().button("cmdIntro")->click(); return &windows().intro().get(); }},
        {"frmOutline", [] { windows().outline().show(); return &windows().outline().get(); }},
        {"frmFindP", [] { mainControls().item("mnuSearchProverbs")->trigger(); return static_cast<QWidget*>(&windows().findInProverbs().get()); }},
        {"frmFindN", [] { mainControls().item("mnuSearchNotes")->trigger(); return static_cast<QWidget*>(&windows().findInNotes().get()); }},
        {"frmFindINFO", [] {
             // The Find window for the information text is reached by the information window's own
             // picture, so both pictures are clicked in turn.
             control<Picture>(windows().main().get(), "Image1")->click();
             control<Picture>(windows().information().get(), "Image1")->click();
             return static_cast<QWidget*>(&windows().findInInformation().get());
         }},
        {"frmReal", [] { mainControls().item("mnuHelpRealHelp")->trigger(); return static_cast<QWidget*>(&windows().scripture().get()); }},
    };
    // For a name not in the table, value() gives an empty std::function, and calling it throws
    // std::bad_function_call.
    QWidget* w = open.value(name)();
    w->activateWindow();
    // Null when the window does not become active within the wait. Callers check this with QVERIFY
    // before using it.
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// The boxes that take the focus, in tab order from the first.
QStringList focusBoxes(QWidget* window, QWidget* first)
{
    QStringList names;
    QWidget* w = first;
    // The walk skips widgets without Tab focus, hidden ones and unnamed ones, and it stops on
    // coming back to first. So first must itself be a named, visible Tab stop, or the walk never
    // stops.
    do {
        names << w->objectName();
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || w->objectName().isEmpty())
            w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

// The reading boxes of every window: "window/box".
const QStringList readingBoxes = {"frmMain/txtProverbs", "frmMain/txtTitle", "frmInfo/txtMy", "frmHelp/Text1",
                                  "frmHelp/Text2", "frmIntro/txtIntro", "frmOutline/txtOutline",
                                  "frmBook/txtTitle", "frmBook/txtAuthor", "frmBook/txtPub", "frmBook/txtComments"};
} // namespace

class TestKeyboard final : public QObject {
    Q_OBJECT
private slots:
    // Runs after every row, so windows opened or changed by one row do not carry over into the
    // next.
    void cleanup() { resetWindows(); }
    void everyKeyFromEveryBox_data();
    void everyKeyFromEveryBox();
    void boxesKeepTheirOwnKeys();
    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void enterInAReadingBoxPressesNothing_data();
    void enterInAReadingBoxPressesNothing();
    void recordKeysFromEveryBox_data();
    void recordKeysFromEveryBox();
    void scrollingKeysFromReturn_data();
    void scrollingKeysFromReturn();
    void copyTakesWhatHasTheFocus_data();
    void copyTakesWhatHasTheFocus();
    void contextMenuKey_data();
    void contextMenuKey();
};

void TestKeyboard::everyKeyFromEveryBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("key");
    // A window built only to read its keys and tab order; each row later builds its own.
    MainWindow m;
    const QMap<QString, QKeySequence> keys = windowKeys(&m.w);
    // Every menu item that has a key, and the books picture's F2.
    QVERIFY(keys.contains(QStringLiteral("Image1Key")));
    for (const QString& box : focusBoxes(&m.w, m.chapterText())) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            // A reading box copies its own selection: copyTakesWhatHasTheFocus.
            auto* text = m.w.findChild<TextBox*>(box);
            // Copy from a read-only TextBox copies that box's selection instead of the notes, so
            // those rows are left out here.
            if (it.key() == QLatin1String("mnuEditCopy") && text && text->isReadOnly())
                continue;
            QTest::addRow("%s %s", qPrintable(box), qPrintable(it.value().toString())) << box << it.key() << it.value();
        }
    }
}

void TestKeyboard::everyKeyFromEveryBox()
{
    QFETCH(QString, box);
    QFETCH(QString, command);
    QFETCH(QKeySequence, key);
    MainWindow m;
    QVERIFY(m.showActive());
    FrmMain& w = m.w;
    m.notes()->setText(QStringLiteral("some notes"));
    // A selection for Copy and Cut to take, and a fake clipboard text for Paste to insert. The
    // effects table checks for both.
    m.notes()->setSelection(5, 5); // "notes"
    m.fake->clipboard = QStringLiteral("PASTED");
    auto* focus = w.findChild<QWidget*>(box);
    QVERIFY(focus);
    focus->setFocus();
    QVERIFY(focus->hasFocus());
    const QString chapter = m.chapterText()->text();
    const QString title = m.chapterTitle()->text();

    // Object names ending in "Key" belong to QShortcuts, which emit activated(); the others are
    // QActions, which emit triggered(bool).
    QSignalSpy ran(w.findChild<QObject*>(command), command.endsWith(QLatin1String("Key"))
                                                         ? SIGNAL(activated()) : SIGNAL(triggered(bool)));
    // Only the first combination of the sequence is sent; every key in the table is a single
    // combination.
    const QKeyCombination k = key[0];
    QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    QCOMPARE(ran.count(), 1);

    // What the command did.
    const QHash<QString, std::function<bool()>> effects = {
        {"mnuFileOpenNotes", [&] { return m.fake->fileDialogs == 1; }},
        {"mnuFileSave", [&] { return m.fake->fileDialogs == 1; }}, // no file yet: Save As
        {"mnuFileSaveAs", [&] { return m.fake->fileDialogs == 1; }},
        {"mnuFilePrint", [&] { return m.fake->messages.size() == 1 && m.fake->messages[0].text == "Document could not be printed."; }},
        {"mnuFileExit", [&] { return m.fake->quits == 1; }},
        {"mnuEditCopy", [&] { return m.fake->clipboard == "notes" && !m.item("mnuEditCopy")->isEnabled(); }},
        {"mnuEditCut", [&] { return m.fake->clipboard == "notes" && m.notes()->text() == "some "; }},
        {"mnuEditPaste", [&] { return m.notes()->text() == "some PASTED"; }},
        {"mnuFormatFont", [&] { return m.fake->fontDialogInputs.size() == 1; }},
        {"mnuFormatBold", [&] { return !m.notes()->fontAttributes().FontBold; }},
        {"mnuSearchProverbs", [&] { return windows().findInProverbs().isVisible(); }},
        {"mnuSearchAll", [&] { return windows().findAll().isVisible(); }},
        {"mnuHelpHowTo", [&] { return windows().help().isVisible(); }},
        {"Image1Key", [&] { return windows().information().isVisible(); }},
    };
    // A key found on the window but missing from this table fails here, so each new shortcut needs
    // an effect added.
    QVERIFY2(effects.contains(command), "a key without a known effect");
    QVERIFY(effects.value(command)());
    if (command == QLatin1String("mnuFileExit"))
        return; // every window is gone

    // The box did not act on the key itself.
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapters"));
    QCOMPARE(m.chapterText()->text(), chapter);
    QCOMPARE(m.chapterTitle()->text(), title);
    // Cut and Paste change the notes by design, so the notes are compared only for the other
    // commands.
    if (!command.startsWith(QLatin1String("mnuEdit")))
        QCOMPARE(m.notes()->text(), QStringLiteral("some notes"));
    QCOMPARE(m.fake->beeps, 0);
}

void TestKeyboard::boxesKeepTheirOwnKeys()
{
    // Keys that are no menu shortcut stay with the box: the chapter list still
    // selects all of its text and the notes still refuse Ctrl+A with a beep.
    MainWindow m;
    QVERIFY(m.showActive());
    m.chapterList()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A is no menu shortcut, so the combo box's editor keeps it and selects its whole text.
    QCOMPARE(m.chapterList()->lineEdit()->selectedText(), QStringLiteral("Chapters"));
    m.notes()->setFocus();
    QTest::keyClick(m.notes(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m.fake->beeps, 1);
}

namespace {
// Every window whose buttons take the focus.
const QStringList windowsWithButtons = {"frmMain", "frmInfo", "frmHelp", "frmBook", "frmIntro", "frmOutline",
                                        "frmReal", "frmFindP", "frmFindN", "frmFindINFO"};
} // namespace

void TestKeyboard::enterAndSpacePressTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const QList<std::tuple<const char*, int, int>> keys = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                                                           {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                                           {"Space", Qt::Key_Space, Qt::NoModifier}};
    for (const QString& name : windowsWithButtons) {
        // A new main window for each window listed; resetWindows at the end of the loop closes
        // what was opened before the next one.
        MainWindow m;
        QWidget* window = openWindow(name);
        QVERIFY(window);
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QPushButton* b : buttons) {
            // Only buttons that Tab can reach and that are visible in the window get rows.
            if (!(b->focusPolicy() & Qt::TabFocus) || !b->isVisibleTo(window))
                continue;
            for (const auto& [keyName, key, modifiers] : keys)
                QTest::addRow("%s %s %s", qPrintable(name), qPrintable(b->objectName()), keyName)
                    << name << b->objectName() << key << modifiers;
        }
        resetWindows();
    }
}

namespace {
// The buttons' commands are cut off, so that a button that opens, ends or prints
// does nothing but say it was pressed.
QList<QSignalSpy*> spyOnButtons(QWidget* window, QObject* owner)
{
    QList<QSignalSpy*> spies;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        // Every receiver of clicked is cut off, so the button's own command cannot run. The spy,
        // named after its button and owned by owner, is destroyed with owner.
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        auto* spy = new QSignalSpy(b, &QAbstractButton::clicked);
        spy->setObjectName(b->objectName());
        spy->setParent(owner);
        spies << spy;
    }
    return spies;
}

// One entry per recorded click, so a button pressed twice shows up twice and the comparison fails.
QStringList pressed(const QList<QSignalSpy*>& spies)
{
    QStringList names;
    for (const QSignalSpy* s : spies) {
        for (qsizetype i = 0; i < s->count(); ++i)
            names << s->objectName();
    }
    return names;
}
} // namespace

void TestKeyboard::enterAndSpacePressTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow m;
    QWidget* w = openWindow(window);
    QVERIFY(w);
    QObject owner;
    const QList<QSignalSpy*> spies = spyOnButtons(w, &owner);
    auto* b = w->findChild<QPushButton*>(button);
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b);

    QTest::keyClick(b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly the focused button, once, and no other button in the window.
    QCOMPARE(pressed(spies), QStringList{button});
    QCOMPARE(m.fake->beeps, 0);
}

void TestKeyboard::enterInAReadingBoxPressesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("presses"); // the window's default button, if it has one
    for (const QString& box : readingBoxes) {
        // Only txtMy's window has a default button, cmdReturn, so Enter there is expected to press
        // it; in the other reading boxes Enter presses nothing.
        const QString presses = box == QLatin1String("frmInfo/txtMy") ? QStringLiteral("cmdReturn") : QString();
        QTest::addRow("%s Enter", qPrintable(box)) << box << int(Qt::Key_Return) << int(Qt::NoModifier) << presses;
        QTest::addRow("%s keypad Enter", qPrintable(box)) << box << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << presses;
    }
}

void TestKeyboard::enterInAReadingBoxPressesNothing()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, presses);
    MainWindow m;
    QWidget* w = openWindow(box.section(u'/', 0, 0));
    QVERIFY(w);
    QObject owner;
    const QList<QSignalSpy*> spies = spyOnButtons(w, &owner);
    auto* text = w->findChild<TextBox*>(box.section(u'/', 1));
    QVERIFY(text);
    const QString before = text->text();
    text->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), text);

    QTest::keyClick(text, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed(spies), presses.isEmpty() ? QStringList() : QStringList{presses});
    // The read-only box must not take Enter as a line break either.
    QCOMPARE(text->text(), before);
}

void TestKeyboard::recordKeysFromEveryBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("lands"); // the record the key moves to from the third
    // The record keys as the design gives them.
    const QList<std::pair<const char*, const char*>> keys = {
        {"Alt+Home", "first"}, {"Alt+Left", "previous"}, {"Alt+Right", "next"}, {"Alt+End", "last"}};
    MainWindow m;
    // The main window's walk starts at its chapter text and the bookshelf's at its Return button;
    // each box reached gets one row per record key.
    const QList<std::pair<QWidget*, QWidget*>> withBars = {{&m.w, m.chapterText()}, {&windows().bookshelf().get(), control<QPushButton>(windows().bookshelf().get(), "cmdBReturn")}};
    for (const auto& [window, first] : withBars) {
        for (const QString& box : focusBoxes(window, first)) {
            for (const auto& [key, lands] : keys) {
                QTest::addRow("%s %s %s", qPrintable(window->objectName()), qPrintable(box), key)
                    << window->objectName() << box << QKeySequence(QString::fromLatin1(key)) << lands;
            }
        }
    }
}

void TestKeyboard::recordKeysFromEveryBox()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QKeySequence, key);
    QFETCH(QString, lands);
    MainWindow m;
    m.notes()->setText(QStringLiteral("some notes"));
    QWidget* w = openWindow(window);
    QVERIFY(w);
    RecordSource* records = w->findChild<DataBar*>()->recordset();
    // With more than four records, starting from position 2 each key ends somewhere different:
    // first 0, previous 1, next 3, last at least 4.
    QVERIFY(records->recordCount() > 4);
    records->moveNext();
    records->moveNext(); // the third record: each key lands somewhere else from there
    auto* focus = w->findChild<QWidget*>(box);
    focus->setFocus();
    QVERIFY(focus->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
    const QHash<QString, int> expected = {
        {"first", 0}, {"previous", 1}, {"next", 3}, {"last", records->recordCount() - 1}};
    // A lands value missing from the table gives -1, which no record position matches.
    QCOMPARE(records->position(), expected.value(lands, -1));
    // The box itself did nothing with the key; the focus stays.
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapters"));
    QCOMPARE(m.notes()->text(), QStringLiteral("some notes"));
    QCOMPARE(m.fake->beeps, 0);
}

void TestKeyboard::scrollingKeysFromReturn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("lands"); // top, bottom, or one line or page on
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    for (const char* w : {"frmHelp", "frmOutline"}) {
        // Downward keys start at the top and upward keys at the bottom, so each one has room to
        // move.
        QTest::addRow("%s Page Down", w) << w << true << int(Qt::Key_PageDown) << none << "page";
        QTest::addRow("%s Down", w) << w << true << int(Qt::Key_Down) << none << "line";
        QTest::addRow("%s Ctrl+End", w) << w << true << int(Qt::Key_End) << ctrl << "bottom";
        QTest::addRow("%s Page Up", w) << w << false << int(Qt::Key_PageUp) << none << "page";
        QTest::addRow("%s Up", w) << w << false << int(Qt::Key_Up) << none << "line";
        QTest::addRow("%s Ctrl+Home", w) << w << false << int(Qt::Key_Home) << ctrl << "top";
        QTest::addRow("%s keypad Page Down", w) << w << true << int(Qt::Key_PageDown) << int(Qt::KeypadModifier) << "page";
    }
}

void TestKeyboard::scrollingKeysFromReturn()
{
    QFETCH(QString, window);
    QFETCH(bool, fromTop);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, lands);
    MainWindow m;
    QWidget* w = openWindow(window);
    QVERIFY(w);
    const bool help = window == QLatin1String("frmHelp");
    // The two windows name their Return buttons and text boxes differently.
    QPushButton* ret = control<QPushButton>(*w, help ? "cmdExit" : "cmdOutReturn");
    QScrollBar* bar = control<TextBox>(*w, help ? "Text1" : "txtOutline")->verticalScrollBar();
    // Each window opens with its Return button focused, and the key is sent to it there, not to
    // the text.
    QCOMPARE(QApplication::focusWidget(), ret);
    QVERIFY2(bar->maximum() > 1, "the text is longer than its box");
    bar->setValue(fromTop ? 0 : bar->maximum());

    QTest::keyClick(ret, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int step = lands == QLatin1String("page") ? bar->pageStep() : bar->singleStep();
    // Example: with maximum 40 and pageStep 10, Page Up from the bottom expects 30. Page Down from
    // the top expects min(10, 40) = 10. Ctrl+End expects 40.
    const int expected = lands == QLatin1String("top") ? 0
        : lands == QLatin1String("bottom")           ? bar->maximum()
        : fromTop                                     ? qMin(step, bar->maximum())
                                                      : qMax(bar->maximum() - step, 0);
    QCOMPARE(bar->value(), expected);
    // Return keeps the focus, and the window stays.
    QCOMPARE(QApplication::focusWidget(), ret);
    QVERIFY(w->isVisible());
    // Tab is expected to leave the focus on Return as well.
    QTest::keyClick(ret, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ret);
}

void TestKeyboard::copyTakesWhatHasTheFocus_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("menuCopyEnabled");
    // Each key with its modifier is stored as one combined int, so it fits a single column and is
    // split again with fromCombined.
    const int ctrlC = (Qt::CTRL | Qt::Key_C).toCombined();
    const QList<std::pair<const char*, int>> keys = {{"Ctrl+C", ctrlC},
                                                     {"Ctrl+Insert", (Qt::CTRL | Qt::Key_Insert).toCombined()}};
    for (const QString& box : readingBoxes + QStringList{QStringLiteral("frmMain/txtNotes")}) {
        for (const auto& [name, key] : keys) {
            if (box.endsWith(QLatin1String("txtNotes")) && key != ctrlC)
                continue; // the notes' own Ctrl+Insert is the box's, as before
            for (bool enabled : {true, false})
                QTest::addRow("%s %s, Copy %s", qPrintable(box), name, enabled ? "enabled" : "greyed")
                    << box << key << enabled;
        }
    }
}

void TestKeyboard::copyTakesWhatHasTheFocus()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(bool, menuCopyEnabled);
    MainWindow m;
    m.notes()->setText(QStringLiteral("some notes"));
    m.notes()->setSelection(5, 5); // "notes"
    // Triggering Copy once greys it, since the menu's Copy is disabled after it runs. This gives
    // the greyed rows.
    if (!menuCopyEnabled)
        m.item("mnuEditCopy")->trigger();
    QCOMPARE(m.item("mnuEditCopy")->isEnabled(), menuCopyEnabled);
    m.fake->clipboard = QStringLiteral("before");
    // The system clipboard gets its own starting text, so the check can tell a reading box's copy
    // apart from the notes' fake clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("system before"));

    QWidget* window = openWindow(box.section(u'/', 0, 0));
    QVERIFY(window);
    auto* text = window->findChild<TextBox*>(box.section(u'/', 1));
    QVERIFY(text);
    const bool notes = text == m.notes();
    QString selected = QStringLiteral("notes");
    if (!notes) {
        const QString all = text->text();
        // The selection is the first run of three word characters; a text with none gives -1,
        // which is clamped to 0.
        const int start = qMax(0, int(all.indexOf(QRegularExpression(QStringLiteral("\\w{3}")))));
        text->setSelection(start, 3);
        selected = text->selText();
        // The selection must really hold three characters, or the clipboard check below would
        // prove nothing.
        QCOMPARE(selected.size(), 3);
    }
    text->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), text);

    const QKeyCombination k = QKeyCombination::fromCombined(key);
    QTest::keyClick(text, k.key(), k.keyboardModifiers());
    if (notes) {
        // The designed notes command, or a refused control character while greyed.
        QCOMPARE(m.fake->clipboard, menuCopyEnabled ? selected : QStringLiteral("before"));
        QCOMPARE(m.fake->beeps, menuCopyEnabled ? 0 : 1);
        // Both Copy and Cut end up greyed after either path through Ctrl+C in the notes.
        QVERIFY(!m.item("mnuEditCopy")->isEnabled());
        QVERIFY(!m.item("mnuEditCut")->isEnabled());
        return;
    }
    // The box's own selection, and the notes' commands left alone.
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QCOMPARE(m.fake->clipboard, QStringLiteral("before"));
    // A reading box's copy leaves the Copy and Cut items as they were before the key.
    QCOMPARE(m.item("mnuEditCopy")->isEnabled(), menuCopyEnabled);
    QCOMPARE(m.item("mnuEditCut")->isEnabled(), menuCopyEnabled);
    QCOMPARE(m.notes()->text(), QStringLiteral("some notes"));
    QCOMPARE(m.fake->beeps, 0);
}

void TestKeyboard::contextMenuKey_data()
{
    QTest::addColumn<QString>("box");
    for (const QString& box : readingBoxes + QStringList{"frmMain/txtNotes", "frmMain/Combo1", "frmFindP/txtFindP"})
        QTest::newRow(qPrintable(box)) << box;
}

void TestKeyboard::contextMenuKey()
{
    QFETCH(QString, box);
    MainWindow m;
    QWidget* window = openWindow(box.section(u'/', 0, 0));
    QVERIFY(window);
    auto* focus = window->findChild<QWidget*>(box.section(u'/', 1));
    QVERIFY(focus);
    focus->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), focus);
    // No popup may be open before the key, so the one found afterwards came from Shift+F10.
    QVERIFY(!QApplication::activePopupWidget());

    QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    // Null when no popup opened or the popup is not a QMenu, and QVERIFY fails then.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The box's own menu (a text box's belongs to the part that shows the text).
    QVERIFY2(focus->isAncestorOf(menu->parentWidget()) || menu->parentWidget() == focus,
             qPrintable(menu->parentWidget()->objectName()));
    // Closed here so that an open popup menu does not swallow keys in the rows that follow.
    menu->close();
    QCOMPARE(m.fake->beeps, 0);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
