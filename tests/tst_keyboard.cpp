// The windows from the keyboard: every menu shortcut and every picture's key of the
// main window works from every box that takes the focus, and the box itself does not
// act on it; the record keys reach every record of a shown record bar, the scrolling
// keys read the help and the outline from their Return button, Ctrl+C copies what
// has the focus, and Shift+F10 opens the focused box's context menu.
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

namespace {
// The keys of the window: its menu items' shortcuts and its pictures' keys, by
// object name, read from the window itself.
QMap<QString, QKeySequence> windowKeys(QWidget* window)
{
    QMap<QString, QKeySequence> keys;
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
    windows().main().show();
    const QHash<QString, std::function<QWidget*()>> open = {
        {"frmMain", [] { return &windows().main().get(); }},
        {"frmInfo", [] { control<Picture>(windows().main().get(), "Image1")->click(); return &windows().information().get(); }},
        {"frmHelp", [] { mainControls().item("mnuHelpHowTo")->trigger(); return &windows().help().get(); }},
        {"frmBook", [] { mainControls().item("mnuHelpBookShelf")->trigger(); return &windows().bookshelf().get(); }},
        {"frmIntro", [] { mainControls().button("cmdIntro")->click(); return &windows().intro().get(); }},
        {"frmOutline", [] { windows().outline().show(); return &windows().outline().get(); }},
        {"frmFindP", [] { mainControls().item("mnuSearchProverbs")->trigger(); return static_cast<QWidget*>(&windows().findInProverbs().get()); }},
    };
    QWidget* w = open.value(name)();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// The boxes that take the focus, in tab order from the first.
QStringList focusBoxes(QWidget* window, QWidget* first)
{
    QStringList names;
    QWidget* w = first;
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
    void cleanup() { resetWindows(); }
    void everyKeyFromEveryBox_data();
    void everyKeyFromEveryBox();
    void boxesKeepTheirOwnKeys();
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
    MainWindow m;
    const QMap<QString, QKeySequence> keys = windowKeys(&m.w);
    // Every menu item that has a key, and the books picture's F2.
    QVERIFY(keys.contains(QStringLiteral("Image1Key")));
    for (const QString& box : focusBoxes(&m.w, m.chapterText())) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            // A reading box copies its own selection: copyTakesWhatHasTheFocus.
            auto* text = m.w.findChild<TextBox*>(box);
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
    m.notes()->setSelection(5, 5); // "notes"
    m.fake->clipboard = QStringLiteral("PASTED");
    auto* focus = w.findChild<QWidget*>(box);
    QVERIFY(focus);
    focus->setFocus();
    QVERIFY(focus->hasFocus());
    const QString chapter = m.chapterText()->text();
    const QString title = m.chapterTitle()->text();

    QSignalSpy ran(w.findChild<QObject*>(command), command.endsWith(QLatin1String("Key"))
                                                         ? SIGNAL(activated()) : SIGNAL(triggered(bool)));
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
    QVERIFY2(effects.contains(command), "a key without a known effect");
    QVERIFY(effects.value(command)());
    if (command == QLatin1String("mnuFileExit"))
        return; // every window is gone

    // The box did not act on the key itself.
    QCOMPARE(m.chapterList()->currentText(), QStringLiteral("Chapters"));
    QCOMPARE(m.chapterText()->text(), chapter);
    QCOMPARE(m.chapterTitle()->text(), title);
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
    QCOMPARE(m.chapterList()->lineEdit()->selectedText(), QStringLiteral("Chapters"));
    m.notes()->setFocus();
    QTest::keyClick(m.notes(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m.fake->beeps, 1);
}

void TestKeyboard::recordKeysFromEveryBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("key");
    MainWindow m;
    const QList<std::pair<QWidget*, QWidget*>> withBars = {{&m.w, m.chapterText()}, {&windows().bookshelf().get(), control<QPushButton>(windows().bookshelf().get(), "cmdBReturn")}};
    for (const auto& [window, first] : withBars) {
        for (const QString& box : focusBoxes(window, first)) {
            for (int arrow = ArrowButton::First; arrow <= ArrowButton::Last; ++arrow) {
                const QKeySequence key = ArrowButton::key(ArrowButton::Arrow(arrow));
                QTest::addRow("%s %s %s", qPrintable(window->objectName()), qPrintable(box), qPrintable(key.toString()))
                    << window->objectName() << box << arrow << int(key[0].toCombined());
            }
        }
    }
}

void TestKeyboard::recordKeysFromEveryBox()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(int, arrow);
    QFETCH(int, key);
    MainWindow m;
    m.notes()->setText(QStringLiteral("some notes"));
    QWidget* w = openWindow(window);
    QVERIFY(w);
    RecordSource* records = w->findChild<DataBar*>()->recordset();
    QVERIFY(records->recordCount() > 3);
    records->moveNext(); // the second record: every key moves from there
    auto* focus = w->findChild<QWidget*>(box);
    focus->setFocus();
    QVERIFY(focus->hasFocus());

    const QKeyCombination k = QKeyCombination::fromCombined(key);
    QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    const int last = records->recordCount() - 1;
    const int expected[] = {0, 0, 2, last};
    QCOMPARE(records->position(), expected[arrow]);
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
    QPushButton* ret = control<QPushButton>(*w, help ? "cmdExit" : "cmdOutReturn");
    QScrollBar* bar = control<TextBox>(*w, help ? "Text1" : "txtOutline")->verticalScrollBar();
    QCOMPARE(QApplication::focusWidget(), ret);
    QVERIFY2(bar->maximum() > 1, "the text is longer than its box");
    bar->setValue(fromTop ? 0 : bar->maximum());

    QTest::keyClick(ret, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int step = lands == QLatin1String("page") ? bar->pageStep() : bar->singleStep();
    const int expected = lands == QLatin1String("top") ? 0
        : lands == QLatin1String("bottom")           ? bar->maximum()
        : fromTop                                     ? qMin(step, bar->maximum())
                                                      : qMax(bar->maximum() - step, 0);
    QCOMPARE(bar->value(), expected);
    // Return keeps the focus, and the window stays.
    QCOMPARE(QApplication::focusWidget(), ret);
    QVERIFY(w->isVisible());
    QTest::keyClick(ret, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ret);
}

void TestKeyboard::copyTakesWhatHasTheFocus_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("menuCopyEnabled");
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
    if (!menuCopyEnabled)
        m.item("mnuEditCopy")->trigger();
    QCOMPARE(m.item("mnuEditCopy")->isEnabled(), menuCopyEnabled);
    m.fake->clipboard = QStringLiteral("before");
    QGuiApplication::clipboard()->setText(QStringLiteral("system before"));

    QWidget* window = openWindow(box.section(u'/', 0, 0));
    QVERIFY(window);
    auto* text = window->findChild<TextBox*>(box.section(u'/', 1));
    QVERIFY(text);
    const bool notes = text == m.notes();
    QString selected = QStringLiteral("notes");
    if (!notes) {
        const QString all = text->text();
        const int start = qMax(0, int(all.indexOf(QRegularExpression(QStringLiteral("\\w{3}")))));
        text->setSelection(start, 3);
        selected = text->selText();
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
        QVERIFY(!m.item("mnuEditCopy")->isEnabled());
        QVERIFY(!m.item("mnuEditCut")->isEnabled());
        return;
    }
    // The box's own selection, and the notes' commands left alone.
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QCOMPARE(m.fake->clipboard, QStringLiteral("before"));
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
    QVERIFY(!QApplication::activePopupWidget());

    QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The box's own menu (a text box's belongs to the part that shows the text).
    QVERIFY2(focus->isAncestorOf(menu->parentWidget()) || menu->parentWidget() == focus,
             qPrintable(menu->parentWidget()->objectName()));
    menu->close();
    QCOMPARE(m.fake->beeps, 0);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
