// SPDX-License-Identifier: GPL-3.0-or-later
// The reference windows: the reading pages, the information window, the help
// window with its point sprinkler and the bookshelf, driven through their real
// widgets from the main window's commands.
#include "support/click.h"
#include "support/control.h"
#include "support/mainwindow.h"
#include "support/windowsfixture.h"
#include "controls/picture.h"
#include "controls/roundhalfeven.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "records/databar.h"
#include "records/recordsource.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "reference/readingtext.h"
#include "reference/sprinkler.h"
#include "reference/uniformsource.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {
// One reference window as the main window opens it.
struct Page {
    // Row name used by addPageRows and by the keys rows. The pages are also picked by index: 0
    // intro, 1 info, 2 help, 3 book, 4 real, 5 outline.
    const char* name;
    std::function<void()> open;       // the main window's command
    std::function<Form*()> window;    // the window, or null when not created
    // Looked up afresh on each call, so it finds the Return button of whichever instance the slot
    // holds at that moment, including one created after a close.
    std::function<QPushButton*()> returnButton;
};

// Reports the window only when the slot says it exists, so a test can ask whether a window has
// been created without going through get().
template <class T>
Form* created(WindowSlot<T>& w)
{
    return w.isCreated() ? &w.get() : nullptr;
}

// Built once, on the first call. Other tests index this list by position, so reordering it breaks
// reopeningGoesBackToTheFirstRecord_data (1, 2, 3), the page == 1 and page != 5 checks in keys,
// and badData_data.
const QList<Page>& pages()
{
    static const QList<Page> list = {
        {"intro", [] { mainControls().button("cmdIntro")->click(); }, [] { return created(windows().intro()); },
         [] { return control<QPushButton>(windows().intro().get(), "cmdRIntro"); }},
        {"info", [] { control<Picture>(windows().main().get(), "Image1")->click(); }, [] { return created(windows().information()); },
         [] { return control<QPushButton>(windows().information().get(), "cmdReturn"); }},
        {"help", [] { mainControls().item("mnuHelpHowTo")->trigger(); }, [] { return created(windows().help()); },
         [] { return control<QPushButton>(windows().help().get(), "cmdExit"); }},
        {"book", [] { mainControls().item("mnuHelpBookShelf")->trigger(); }, [] { return created(windows().bookshelf()); },
         [] { return control<QPushButton>(windows().bookshelf().get(), "cmdBReturn"); }},
        {"real", [] { mainControls().item("mnuHelpRealHelp")->trigger(); }, [] { return created(windows().scripture()); },
         [] { return control<QPushButton>(windows().scripture().get(), "cmdRReturn"); }},
        // Opened from the introduction or the information window.
        {"outline", [] { windows().outline().show(); }, [] { return created(windows().outline()); },
         [] { return control<QPushButton>(windows().outline().get(), "cmdOutReturn"); }},
    };
    return list;
}

// One data row per page, named after the page and carrying its index into pages().
void addPageRows()
{
    QTest::addColumn<int>("page");
    for (int i = 0; i < int(pages().size()); ++i)
        QTest::newRow(pages()[i].name) << i;
}

// Writes a table of text fields into a new database file; false, with the reason
// in the log, when it could not.
[[nodiscard]] bool writeTable(const QString& file, const QString& table, const QStringList& fields,
                              const QList<QStringList>& rows)
{
    // A fixed connection name is reused on every call; that works only because the connection is
    // removed again before returning.
    const QString connection = QStringLiteral("tst_reference_writer");
    bool made = false;
    {
        // The handle lives in the inner scope so that it is destroyed before removeDatabase runs;
        // QSqlDatabase warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        // When the file cannot be opened, made stays false and the function returns false.
        if (db.open()) {
            QSqlQuery q(db);
            QStringList columns;
            for (const QString& f : fields)
                columns << f + QStringLiteral(" TEXT");
            // Every column is TEXT. For fields {"Title", "Author"} and table Books this runs
            // "CREATE TABLE Books (Title TEXT,Author TEXT)". It fails when the table already
            // exists in the file.
            made = q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(u',')));
            for (const QStringList& row : rows) {
                // One placeholder per field; four fields give "?,?,?,?". Values are bound by
                // position from each row.
                q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                              .arg(table, QStringList(fields.size(), QStringLiteral("?")).join(u',')));
                for (int i = 0; i < row.size(); ++i)
                    q.bindValue(i, row.at(i));
                // The && short-circuits, so after the first failure the remaining rows are
                // prepared but no longer executed. With no rows, the result is just that of CREATE
                // TABLE, which the "empty table" case relies on.
                made = made && q.exec();
            }
            // The logged error is the query's last one, which is the failing statement's.
            if (!made)
                qWarning("%s: %s", qPrintable(file), qPrintable(q.lastError().text()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return made;
}

// Scripted draws, in order; the test fails if the sprinkler asks for more.
class ScriptedSource final : public UniformSource {
public:
    // Values are handed out front first, one per draw.
    explicit ScriptedSource(QList<float> values) : m_values(std::move(values)) {}
    float next() override
    {
        // Counted even after the script runs out, so a test can compare the exact number of draws
        // the sprinkler made.
        ++draws;
        // Once the script is used up, every draw is 0. An empty script therefore gives all-zero
        // draws.
        return m_values.isEmpty() ? 0.0f : m_values.takeFirst();
    }
    int draws = 0;

private:
    QList<float> m_values;
};

// The colour that sprinkledPixels and the expected-point set treat as plain background.
QColor background(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Makes a running timer fire now, as the end of its interval would; nothing else
// runs in between.
void fire(QTimer* timer)
{
    // Builds the timer event with the timer's own id and delivers it synchronously, so the timer's
    // timeout is handled inside this call and no other queued work runs first.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Where the focus ring round Return lies over the help window's background.
QRegion focusRing(FrmHelp& help)
{
    // Union of the geometries of the visible focus frames. These frames draw outside the focused
    // button's own rectangle, so childAt alone would not exclude them.
    QRegion ring;
    for (QFocusFrame* f : help.findChildren<QFocusFrame*>())
        if (f->isVisible())
            ring += f->geometry();
    return ring;
}

// Pixels of a rendering of the help window that differ from its background,
// outside its controls and the focus ring.
std::set<std::pair<int, int>> sprinkledPixels(FrmHelp& help)
{
    // grab() renders the window afresh on every call, so two calls in a row show what two separate
    // repaints draw.
    const QImage image = help.grab().toImage();
    const QRegion ring = focusRing(help);
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pixel counts only when it lies under no child control, outside the focus ring, and
            // differs from the background.
            if (help.childAt(x, y) == nullptr && !ring.contains(QPoint(x, y))
                && image.pixelColor(x, y) != background(&help))
                found.insert({x, y});
        }
    }
    return found;
}
} // namespace

// Every test function and data row gets a new WindowsFixture from init and loses it in cleanup, so
// window slots, data files and the fake's records start over each time.
class TestReference final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigationRows_data() { addPageRows(); }
    void navigationRows();
    void reopeningGoesBackToTheFirstRecord_data();
    void reopeningGoesBackToTheFirstRecord();
    void outlineLeavesItsOpenerHidden_data();
    void outlineLeavesItsOpenerHidden();
    void keys_data();
    void keys();
    void bookshelfTabOrder();
    void boxesAreReadOnly_data();
    void boxesAreReadOnly();
    void readingTexts();
    void scripturePageShowsEveryLabelAndItsButton();
    void bookshelfArrowsMoveTheFourBoxes();
    void infoReturnIsOrdinaryButtonText();

    void roundHalfEven_data();
    void roundHalfEven();
    void sprinkleDrawsFiveValuesPerPointInOrder();
    void sprinkleCoversColoursAndClientArea();
    void helpWindowSprinklesAndForgets();

    void badData_data();
    void badData();

private:
    // The fake platform records the message boxes shown (messages) and a clipboard text
    // (clipboard) that the tests read and set.
    FakePlatform& fake() { return *m_fixture->fake; }
    DataFolder& data() { return m_fixture->data; }
    std::optional<WindowsFixture> m_fixture;
};

void TestReference::init()
{
    // A fresh fixture is built before each test, so no window created by an earlier row survives.
    m_fixture.emplace();
}

void TestReference::cleanup()
{
    // Dropping the fixture after each test tears down what it set up before the next one is built.
    m_fixture.reset();
}

void TestReference::navigationRows()
{
    QFETCH(int, page);
    const Page& p = pages()[page];
    windows().main().show();
    // With a fresh fixture, no page window exists before its first opening.
    QVERIFY(!p.window());

    p.open();
    QPointer<Form> first = p.window();
    QVERIFY(first && first->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(first));
    // A dynamic property marks this instance. A later check can then tell the same window from a
    // newly created one.
    first->setProperty("seen", true);

    // Return hides and keeps the window; the next opening shows the same one.
    p.returnButton()->click();
    QVERIFY(first && !first->isVisible());
    QVERIFY(windows().main().isVisible());
    p.open();
    // The slot still holds the hidden instance, and opening shows it again.
    QCOMPARE(p.window(), first.data());
    QVERIFY(first->isVisible() && first->property("seen").toBool());

    // Opening a shown window only brings it to the front.
    p.open();
    QCOMPARE(p.window(), first.data());

    // The close box destroys it; the next opening creates it afresh.
    QVERIFY(first->close());
    QVERIFY(!p.window());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    p.open();
    QVERIFY(p.window() && p.window()->isVisible());
    // The new instance was never marked, so the property is absent.
    QVERIFY(!p.window()->property("seen").isValid());
    // No message box was shown during any of these openings.
    QVERIFY(fake().messages.isEmpty());
}

// The info and help pages return to their first record when opened again; the bookshelf keeps its
// place.
void TestReference::reopeningGoesBackToTheFirstRecord_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backToFirst");
    QTest::newRow("info") << 1 << true;
    QTest::newRow("help") << 2 << true;
    QTest::newRow("book") << 3 << false;
}

void TestReference::reopeningGoesBackToTheFirstRecord()
{
    QFETCH(int, page);
    QFETCH(bool, backToFirst);
    const Page& p = pages()[page];
    // Three records each, so that a move shows.
    const QStringList three = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    // The files are removed first because CREATE TABLE fails on a table that already exists, and
    // writeTable would then return false.
    QFile::remove(data().file(QStringLiteral("pinfo.mdb")));
    QFile::remove(data().file(QStringLiteral("phelp.mdb")));
    // Only the info and help files are rewritten, whatever the page. The bookshelf reads its own
    // file from the data folder as the fixture left it.
    QVERIFY(writeTable(data().file(QStringLiteral("pinfo.mdb")), QStringLiteral("pinfo"), {QStringLiteral("pinfo")},
               {{three[0]}, {three[1]}, {three[2]}}));
    QVERIFY(writeTable(data().file(QStringLiteral("phelp.mdb")), QStringLiteral("phelp"), {QStringLiteral("phelp")},
               {{three[0]}, {three[1]}, {three[2]}}));

    windows().main().show();
    p.open();
    RecordSource* source = nullptr;
    std::function<QString()> shown;
    // For each page: the recordset behind its data bar, and a getter for the text box that shows
    // the current record.
    if (page == 1) {
        source = control<DataBar>(windows().information().get(), "DataF")->recordset();
        shown = [] { return windows().information()->informationBox().text(); };
    } else if (page == 2) {
        source = control<DataBar>(windows().help().get(), "DataH")->recordset();
        shown = [] { return control<TextBox>(windows().help().get(), "Text1")->text(); };
    } else {
        source = control<DataBar>(windows().bookshelf().get(), "Data1")->recordset();
        shown = [] { return control<TextBox>(windows().bookshelf().get(), "txtTitle")->text(); };
    }
    const QString firstText = shown();
    // Two moves from the first record reach the third. With the tables written here, the shown
    // text goes from "one" to "three".
    source->moveNext();
    source->moveNext();
    const QString thirdText = shown();
    QVERIFY(thirdText != firstText);

    p.returnButton()->click();
    p.open();
    // Info and help show "one" again; the bookshelf still shows the third record.
    QCOMPARE(shown(), backToFirst ? firstText : thirdText);

    // Shown and moved again, the command still puts it back (or leaves it).
    source->moveLast();
    const QString lastText = shown();
    p.open();
    QCOMPARE(shown(), backToFirst ? firstText : lastText);
}

void TestReference::outlineLeavesItsOpenerHidden_data()
{
    QTest::addColumn<bool>("fromIntro");
    QTest::newRow("from the introduction") << true;
    QTest::newRow("from the information window") << false;
}

// Opening the outline hides its opener, and Return from the outline leaves only the main window
// visible.
void TestReference::outlineLeavesItsOpenerHidden()
{
    QFETCH(bool, fromIntro);
    windows().main().show();
    QWidget* opener = nullptr;
    if (fromIntro) {
        mainControls().button("cmdIntro")->click();
        opener = &windows().intro().get();
        control<QPushButton>(windows().intro().get(), "Cmdout1")->click();
    } else {
        control<Picture>(windows().main().get(), "Image1")->click();
        opener = &windows().information().get();
        control<QPushButton>(windows().information().get(), "cmdOutline")->click();
    }
    QVERIFY(!opener->isVisible());
    QVERIFY(windows().outline().isVisible());

    const auto outlineBar = [] { return control<TextBox>(windows().outline().get(), "txtOutline")->verticalScrollBar(); };
    // A non-zero scroll position, so a kept or reset position can be told apart later.
    outlineBar()->setValue(3);
    control<QPushButton>(windows().outline().get(), "cmdOutReturn")->click();
    QVERIFY(!windows().outline().isVisible());
    QVERIFY(!opener->isVisible());
    QVERIFY(windows().main().isVisible());
    // Visible top-level widgets, leaving out menus, which Qt also lists as top-level widgets.
    const QList<QWidget*> shown = [] {
        QList<QWidget*> list;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->inherits("QMenu"))
                list << w;
        }
        return list;
    }();
    QCOMPARE(shown, QList<QWidget*>{&windows().main().get()});

    // Hidden, the outline keeps its place; the close box sends it back to the top.
    windows().outline().show();
    QCOMPARE(outlineBar()->value(), 3);
    QVERIFY(windows().outline()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows().outline().show();
    QCOMPARE(outlineBar()->value(), 0);
}

void TestReference::keys_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus"); // the control that has the focus first; empty: as opened
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<bool>("showsOutline");
    // Modifiers are stored as int so they fit the data table. They are cast back to
    // Qt::KeyboardModifiers when the key is sent.
    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("intro Alt+O from its text") << 0 << "txtIntro" << int(Qt::Key_O) << alt << true << true;
    QTest::newRow("intro Alt+R from its text") << 0 << "txtIntro" << int(Qt::Key_R) << alt << true << false;
    QTest::newRow("intro Enter on Return") << 0 << "" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("intro Esc") << 0 << "" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("info Enter in its text") << 1 << "txtMy" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("info Alt+O") << 1 << "txtMy" << int(Qt::Key_O) << alt << true << true;
    QTest::newRow("info Esc") << 1 << "txtMy" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("help Enter") << 2 << "" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("help Space") << 2 << "" << int(Qt::Key_Space) << none << true << false;
    QTest::newRow("help Alt+R from its text") << 2 << "Text1" << int(Qt::Key_R) << alt << true << false;
    QTest::newRow("help Esc") << 2 << "" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("book Enter") << 3 << "" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("book Alt+R from a box") << 3 << "txtComments" << int(Qt::Key_R) << alt << true << false;
    QTest::newRow("book Esc") << 3 << "" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("real Enter") << 4 << "" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("real Space") << 4 << "" << int(Qt::Key_Space) << none << true << false;
    QTest::newRow("real Alt+R") << 4 << "" << int(Qt::Key_R) << alt << true << false;
    QTest::newRow("real Esc") << 4 << "" << int(Qt::Key_Escape) << none << false << false;
    QTest::newRow("outline Enter on Return") << 5 << "" << int(Qt::Key_Return) << none << true << false;
    // Enter on a focused button presses it; in a reading box it presses nothing,
    // except in the information window, whose Return is the default button.
    QTest::newRow("intro Enter on Outline") << 0 << "Cmdout1" << int(Qt::Key_Return) << none << true << true;
    QTest::newRow("info Enter on Outline") << 1 << "cmdOutline" << int(Qt::Key_Return) << none << true << true;
    // Keypad Enter arrives as Key_Enter with KeypadModifier. In the information text it still
    // presses the default Return.
    QTest::newRow("info keypad Enter in its text") << 1 << "txtMy" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
    // Each box gives two rows, such as "help Enter in Text1" and "help keypad Enter in Text1". In
    // none of them does the window hide or the outline appear.
    const QList<std::pair<int, const char*>> readingBoxes = {
        {0, "txtIntro"}, {2, "Text1"}, {2, "Text2"}, {3, "txtTitle"}, {3, "txtAuthor"},
        {3, "txtPub"}, {3, "txtComments"}, {5, "txtOutline"}};
    for (const auto& [page, box] : readingBoxes) {
        QTest::addRow("%s Enter in %s", pages()[page].name, box) << page << box << int(Qt::Key_Return) << none << false << false;
        QTest::addRow("%s keypad Enter in %s", pages()[page].name, box)
            << page << box << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false;
    }
}

void TestReference::keys()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, hides);
    QFETCH(bool, showsOutline);
    const Page& p = pages()[page];
    windows().main().show();
    p.open();
    // The window reached through the page's command, which the fixture created fresh for this row.
    Form* w = p.window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (focus.isEmpty()) {
        // As opened, the window's first tab stop has the focus.
        const QWidget* expected = page == 1 ? static_cast<QWidget*>(&windows().information()->informationBox()) : p.returnButton();
        QCOMPARE(QApplication::focusWidget(), expected);
    } else {
        auto* target = w->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // The key goes to whichever widget now holds the focus: either the one chosen above or the
    // window's first tab stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button a moment later, as a click would.
    QTRY_COMPARE(w->isVisible(), !hides);
    // Page 5 is the outline itself, and its visibility was already checked through w.
    if (page != 5)
        QCOMPARE(windows().outline().isVisible(), showsOutline);
    QVERIFY(windows().main().isVisible());
}

void TestReference::bookshelfTabOrder()
{
    // The bookshelf opens on Return. Five Tabs go through the four boxes and come back to Return.
    windows().main().show();
    mainControls().item("mnuHelpBookShelf")->trigger();
    const FrmBook& book = windows().bookshelf().get();
    QVERIFY(QTest::qWaitForWindowActive(&windows().bookshelf().get()));
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(book, "cmdBReturn"));
    for (const char* next : {"txtTitle", "txtAuthor", "txtPub", "txtComments", "cmdBReturn"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(book, next));
    }

    // On the help window, Tab stays on its only tab stop.
    mainControls().item("mnuHelpHowTo")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(&windows().help().get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(windows().help().get(), "cmdExit"));
}

void TestReference::boxesAreReadOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("txtIntro") << "frmIntro/txtIntro";
    QTest::newRow("txtOutline") << "frmOutline/txtOutline";
    QTest::newRow("txtMy") << "frmInfo/txtMy";
    QTest::newRow("Text1") << "frmHelp/Text1";
    QTest::newRow("Text2") << "frmHelp/Text2";
    QTest::newRow("txtTitle") << "frmBook/txtTitle";
    QTest::newRow("txtAuthor") << "frmBook/txtAuthor";
    QTest::newRow("txtPub") << "frmBook/txtPub";
    QTest::newRow("txtComments") << "frmBook/txtComments";
}

void TestReference::boxesAreReadOnly()
{
    QFETCH(QString, box);
    // Rows are written as "window/box": section 0 picks the window to open and section 1 names the
    // text box.
    const QString window = box.section(u'/', 0, 0);
    windows().main().show();
    QWidget* w = nullptr;
    // Exactly one of these branches matches each row's window name.
    if (window == QLatin1String("frmIntro")) { windows().intro().show(); w = &windows().intro().get(); }
    if (window == QLatin1String("frmOutline")) { windows().outline().show(); w = &windows().outline().get(); }
    if (window == QLatin1String("frmInfo")) { control<Picture>(windows().main().get(), "Image1")->click(); w = &windows().information().get(); }
    if (window == QLatin1String("frmHelp")) { mainControls().item("mnuHelpHowTo")->trigger(); w = &windows().help().get(); }
    if (window == QLatin1String("frmBook")) { mainControls().item("mnuHelpBookShelf")->trigger(); w = &windows().bookshelf().get(); }
    auto* text = w->findChild<TextBox*>(box.section(u'/', 1));
    QVERIFY(text);
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QString before = text->text();
    // The text must not be empty; only then does an unchanged text show that the edits were
    // refused.
    QVERIFY(!before.isEmpty());

    text->setFocus(Qt::MouseFocusReason);
    // Typing over a selection, Delete, Backspace, Ctrl+V and a direct paste() from the fake's
    // clipboard must all leave the text as it was.
    text->setSelection(0, 3);
    QTest::keyClicks(text, QStringLiteral("xyz"));
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    fake().clipboard = QStringLiteral("pasted");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    text->paste();
    QCOMPARE(text->text(), before);

    // The text can still be selected, with the mouse's or the keyboard's keys.
    const int start = int(before.indexOf(QRegularExpression(QStringLiteral("[^\r\n]{2}"))));
    text->setSelStart(start);
    QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
    // The anchor stays at start while the selection grows to the right.
    QCOMPARE(text->selStart(), start);
    QCOMPARE(text->selText(), before.mid(start, 2));
    // ... and copied with the ordinary key, which is no menu shortcut outside the main window.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    // The selection reaches Qt's clipboard, while the fake's clipboard text is still "pasted".
    QCOMPARE(QGuiApplication::clipboard()->text(), before.mid(start, 2));
    QCOMPARE(fake().clipboard, QStringLiteral("pasted"));
}

void TestReference::readingTexts()
{
    // The windows are only created through get() here; they are never shown. Their texts are read
    // as loaded.
    windows().main().show();
    // The pages hold their texts with CR LF line ends, at their full lengths.
    const QString intro = control<TextBox>(windows().intro().get(), "txtIntro")->text();
    // 456 characters, with 15 CR LF pairs.
    QCOMPARE(intro.size(), 456);
    QCOMPARE(intro.count(QStringLiteral("\r\n")), 15);
    QVERIFY(intro.startsWith(QStringLiteral("\r\n\r\nAuthor:")));
    QVERIFY(intro.endsWith(QStringLiteral("  Proverbs 1:7\r\n")));
    // The pattern matches an LF after any character but CR. Since the text begins with CR, no
    // match means every LF closes a CR LF pair.
    QVERIFY(!intro.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

    const QString outline = control<TextBox>(windows().outline().get(), "txtOutline")->text();
    QCOMPARE(outline.size(), 1034);
    QCOMPARE(outline.count(QStringLiteral("\r\n")), 27);
    QVERIFY(outline.startsWith(QStringLiteral("1.    Introduction of Wisdom 1:1-7\r\n")));

    const FrmReal& real = windows().scripture().get();
    // Each label's name paired with its expected text length.
    const QList<QPair<const char*, int>> passages = {
        {"lblRom310", 66}, {"lblRom323", 70}, {"lblRom512", 143}, {"lblRom623", 110}, {"lblRom58", 102},
        {"lblRom1013", 80}, {"lblRom109", 350}};
    for (const auto& [label, length] : passages)
        QCOMPARE(control<QLabel>(real, label)->text().size(), length);
    QVERIFY(control<QLabel>(real, "lblRom323")->text().endsWith(QStringLiteral(".   Romans 3:23")));
    QVERIFY(control<QLabel>(real, "lblRom109")->text().startsWith(QStringLiteral("That if thou shalt confess with thy mouth")));

    const QString note = control<QLabel>(windows().bookshelf().get(), "Label1")->text();
    QCOMPARE(note.size(), 181);
    QVERIFY(note.startsWith(QStringLiteral("Many of the books listed")));
    QCOMPARE(control<TextBox>(windows().help().get(), "Text2")->text(), QStringLiteral("Quillmere"));

    // Captions: the name, spaces, and the window's word at the end.
    const QList<QPair<QWidget*, QString>> captions = {
        {&windows().intro().get(), QStringLiteral("Introduction")}, {&windows().outline().get(), QStringLiteral("Outline")},
        {&windows().scripture().get(), QStringLiteral("Real Help")}, {&windows().information().get(), QStringLiteral("Information")},
        {&windows().help().get(), QStringLiteral("Help")}, {&windows().bookshelf().get(), QStringLiteral("Bookshelf")}};
    // Expected title lengths, in the same order as captions.
    const QList<int> lengths = {70, 86, 104, 114, 106, 101};
    for (int i = 0; i < captions.size(); ++i) {
        const QString title = captions[i].first->windowTitle();
        QCOMPARE(title.size(), lengths[i]);
        QVERIFY(title.startsWith(QStringLiteral("Quillmere ")));
        QVERIFY(title.endsWith(u' ' + captions[i].second));
    }

    // A lone LF becomes CR LF, and an existing CR LF is not doubled: three LFs give three CR LF
    // pairs.
    QCOMPARE(readingtext::withCrLf(QStringLiteral("a\nb\r\nc\n")), QStringLiteral("a\r\nb\r\nc\r\n"));
}

void TestReference::scripturePageShowsEveryLabelAndItsButton()
{
    windows().main().show();
    mainControls().item("mnuHelpRealHelp")->trigger();
    FrmReal& real = windows().scripture().get();
    const QList<QLabel*> labels = real.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Only direct children of the page are counted.
    QCOMPARE(labels.size(), 14);
    const QObjectList stack = real.children(); // later children lie on top

    // Every label's text, wrapped in its box, lies where no label above it covers it.
    for (QLabel* label : labels) {
        const QRect box = label->geometry();
        // The height is left free (10000) so the rectangle reports how tall the wrapped text is at
        // the label's width.
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(QRect(0, 0, box.width(), 10000),
                                               int(Qt::TextWordWrap | label->alignment()), label->text());
        // Only the part of the label that the text fills has to stay uncovered.
        const QRect textArea(box.topLeft(), QSize(box.width(), needed.height()));
        QVERIFY2(needed.height() <= box.height(), qPrintable(label->objectName()));
        for (QLabel* other : labels) {
            // Only labels later in the child list are drawn above this one, so only those can hide
            // its text.
            if (stack.indexOf(other) > stack.indexOf(label))
                QVERIFY2(!other->geometry().intersects(textArea),
                         qPrintable(other->objectName() + QStringLiteral(" hides ") + label->objectName()));
        }
    }

    // The button lies inside the page and over no label, and has the focus.
    const QPushButton* returnButton = control<QPushButton>(real, "cmdRReturn");
    // The Return button must lie wholly inside the page.
    QVERIFY(real.rect().contains(returnButton->geometry()));
    for (QLabel* label : labels)
        QVERIFY2(!label->geometry().intersects(returnButton->geometry()), qPrintable(label->objectName()));
    QVERIFY(QTest::qWaitForWindowActive(&real));
    QCOMPARE(QApplication::focusWidget(), returnButton);
}

void TestReference::bookshelfArrowsMoveTheFourBoxes()
{
    windows().main().show();
    mainControls().item("mnuHelpBookShelf")->trigger();
    FrmBook& book = windows().bookshelf().get();
    auto* bar = control<DataBar>(book, "Data1");
    QVERIFY(bar->isVisible());
    // The caption starts with a space.
    QCOMPARE(bar->caption(), QStringLiteral(" Quillmere"));
    auto shown = [&] {
        QStringList s;
        for (const char* box : {"txtTitle", "txtAuthor", "txtPub", "txtComments"})
            s << control<TextBox>(book, box)->text();
        return s;
    };
    const QStringList first = shown();
    for (const QString& field : first)
        QVERIFY(!field.isEmpty());

    // The arrow bar: first | previous | caption | next | last.
    const int h = bar->height();
    // Clicks at mid-height of the bar. The arrow buttons are taken to be h wide. With h = 20 and
    // width 300, previous is clicked at x = 30, next at 270 and first at 10.
    auto click = [&](int x) { clickAt(bar, QPoint(x, h / 2)); };
    click(h + h / 2); // previous on the first book stays
    QCOMPARE(shown(), first);
    click(bar->width() - h - h / 2); // next
    const QStringList second = shown();
    // Title, author and comments change; the publisher field (index 2) is left out of the
    // comparison.
    QVERIFY(second[0] != first[0] && second[1] != first[1] && second[3] != first[3]);
    click(h / 2); // first
    QCOMPARE(shown(), first);
}

void TestReference::infoReturnIsOrdinaryButtonText()
{
    // The frame's caption is dark red; Return inside it is written like Outline.
    windows().information().show();
    FrmInfo& info = windows().information().get();
    auto* returnButton = control<QPushButton>(info, "cmdReturn");
    // The dark red that the frame caption uses, as RGB 128, 0, 0.
    const QColor darkRed(128, 0, 0);
    QCOMPARE(control<QGroupBox>(info, "Frame1")->palette().color(QPalette::WindowText), darkRed);
    QCOMPARE(returnButton->palette().color(QPalette::ButtonText),
             control<QPushButton>(info, "cmdOutline")->palette().color(QPalette::ButtonText));
    QVERIFY(returnButton->palette().color(QPalette::ButtonText) != darkRed);
    // No pixel of the rendered Return button may be exactly that dark red.
    const QImage drawn = returnButton->grab().toImage();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(drawn.pixelColor(x, y) != darkRed, "Return is drawn in dark red");
}

void TestReference::roundHalfEven_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("rounded");
    // Exact halves go to the even neighbour; all other values round to the nearest integer.
    QTest::newRow("0") << 0.0f << 0;
    QTest::newRow("0.5 to even 0") << 0.5f << 0;
    QTest::newRow("1.5 to even 2") << 1.5f << 2;
    QTest::newRow("2.5 to even 2") << 2.5f << 2;
    QTest::newRow("127.5 to even 128") << 127.5f << 128;
    QTest::newRow("254.5 to even 254") << 254.5f << 254;
    // The largest float below 0.5 goes down to 0.
    QTest::newRow("just under a half") << std::nextafter(0.5f, 0.0f) << 0;
    // The smallest float above 2.5 goes up to 3, not to the even 2.
    QTest::newRow("just over a half") << std::nextafter(2.5f, 3.0f) << 3;
    // The largest draw below 1 times 255 is just under 255 and rounds up to 255, so 255 is the top
    // channel value.
    QTest::newRow("the largest product") << std::nextafter(1.0f, 0.0f) * 255.0f << 255;
}

void TestReference::roundHalfEven()
{
    QFETCH(float, value);
    QFETCH(int, rounded);
    // The result is cast to int and compared with the expected integer.
    QCOMPARE(int(::roundHalfEven(value)), rounded);
}

void TestReference::sprinkleDrawsFiveValuesPerPointInOrder()
{
    // r, g, b, x, y for each point, in that order.
    ScriptedSource source({0.0f, 0.5f, std::nextafter(1.0f, 0.0f), 0.25f, 0.75f,
                           0.01f, 0.02f, 0.03f, 0.5f, 0.0f});
    // Two points over an 8835 by 6825 area, which is 589 by 455 times 15.
    const QVector<SprinklePoint> points = sprinkler::sprinkle(source, 8835.0f, 6825.0f, 2);
    QCOMPARE(source.draws, 10);
    QCOMPARE(points.size(), 2);
    QCOMPARE(points[0].red, 0);
    QCOMPARE(points[0].green, 128); // 127.5 goes to the even neighbour
    // The largest draw below 1 times 255 rounds to 255.
    QCOMPARE(points[0].blue, 255);
    // Each coordinate is its draw times the area's width or height.
    QCOMPARE(points[0].x, 0.25f * 8835.0f);
    QCOMPARE(points[0].y, 0.75f * 6825.0f);
    QCOMPARE(points[1].red, 3);   // 2.55
    QCOMPARE(points[1].green, 5); // 5.1
    QCOMPARE(points[1].blue, 8);  // 7.65
    // 0.25 of 589 is 147.25 and 0.75 of 455 is 341.25, giving pixel (147, 341). For the second
    // point, 294.5 lands on 294.
    QCOMPARE(sprinkler::pixel(points[0], QSize(589, 455)), QPoint(147, 341));
    QCOMPARE(sprinkler::pixel(points[1], QSize(589, 455)), QPoint(294, 0));

    // A tick is a hundred points of five draws.
    ScriptedSource tick({});
    // Without a count, sprinkle makes 100 points. The empty script answers all 500 draws with 0.
    QCOMPARE(sprinkler::sprinkle(tick, 8835.0f, 6825.0f).size(), 100);
    QCOMPARE(tick.draws, 500);
}

void TestReference::sprinkleCoversColoursAndClientArea()
{
    // A fixed seed makes every run draw the same sequence.
    RandomUniformSource source(20240601u);
    const QSize client(589, 455);
    int minColour = 255, maxColour = 0;
    QPoint minPixel(client.width(), client.height()), maxPixel(-1, -1);
    // 2000 ticks of 100 points each: 200,000 points.
    for (int tick = 0; tick < 2000; ++tick) {
        for (const SprinklePoint& p : sprinkler::sprinkle(source, 8835.0f, 6825.0f)) {
            for (int c : {p.red, p.green, p.blue}) {
                QVERIFY(c >= 0 && c <= 255);
                minColour = qMin(minColour, c);
                maxColour = qMax(maxColour, c);
            }
            // Coordinates may reach the far edges of the area inclusively.
            QVERIFY(p.x >= 0.0f && p.x <= 8835.0f && p.y >= 0.0f && p.y <= 6825.0f);
            const QPoint px = sprinkler::pixel(p, client);
            QVERIFY(QRect(QPoint(), client).contains(px));
            minPixel = QPoint(qMin(minPixel.x(), px.x()), qMin(minPixel.y(), px.y()));
            maxPixel = QPoint(qMax(maxPixel.x(), px.x()), qMax(maxPixel.y(), px.y()));
        }
    }
    // Over many ticks the colours reach both ends and the points every edge.
    QCOMPARE(minColour, 0);
    QCOMPARE(maxColour, 255);
    QCOMPARE(minPixel, QPoint(0, 0));
    QCOMPARE(maxPixel, QPoint(client.width() - 1, client.height() - 1));
    // A product rounded up to the very edge still lands on the last pixel.
    QCOMPARE(sprinkler::pixel({8835.0f, 6825.0f, 0, 0, 0}, client), QPoint(588, 454));
}

void TestReference::helpWindowSprinklesAndForgets()
{
    windows().main().show();
    mainControls().item("mnuHelpHowTo")->trigger();
    FrmHelp& help = windows().help().get();
    auto* sprinkleTimer = control<QTimer>(help, "Timer1");
    QVERIFY(sprinkleTimer->isActive());
    // The window's own timer ticks every 60 ms.
    QCOMPARE(sprinkleTimer->interval(), 60);
    // With an interval of an hour, no real tick can interfere; every tick in this test comes from
    // fire().
    sprinkleTimer->setInterval(std::chrono::hours(1)); // the test ticks by hand
    // Before any tick, the window shows only its plain background.
    QVERIFY(sprinkledPixels(help).empty());

    // One tick sets exactly the points that the same draws give, except those
    // that fall behind a control.
    help.setRandomSource(std::make_unique<RandomUniformSource>(7u));
    fire(sprinkleTimer);
    RandomUniformSource same(7u);
    std::set<std::pair<int, int>> expected;
    // The window sprinkles over its own size times 15, the same scale as the 8835 by 6825 area.
    for (const SprinklePoint& p : sprinkler::sprinkle(same, float(help.width() * 15), float(help.height() * 15))) {
        const QPoint px = sprinkler::pixel(p, help.size());
        // Points behind a control, on the focus ring, or coloured exactly like the background
        // cannot show. Points landing on the same pixel collapse into one entry of the set.
        if (!help.childAt(px) && !focusRing(help).contains(px) && QColor(p.red, p.green, p.blue) != background(&help))
            expected.insert({px.x(), px.y()});
    }
    // More than 20 visible pixels, so that the comparison below checks something real.
    QVERIFY(expected.size() > 20);
    QCOMPARE(sprinkledPixels(help), expected);

    // Nothing keeps them: a repaint shows the plain background again.
    QVERIFY(sprinkledPixels(help).empty());

    // Hidden, the window goes on drawing; shown again, it starts clear.
    fire(sprinkleTimer);
    control<QPushButton>(help, "cmdExit")->click();
    fire(sprinkleTimer);
    mainControls().item("mnuHelpHowTo")->trigger();
    QVERIFY(sprinkledPixels(help).empty());
}

void TestReference::badData_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("fault");
    // Three data files times four faults give twelve rows, such as "book empty table".
    const QList<std::tuple<const char*, int, QString, QString, QString>> sources = {
        {"info", 1, QStringLiteral("pinfo.mdb"), QStringLiteral("pinfo"), QStringLiteral("pinfo")},
        {"help", 2, QStringLiteral("phelp.mdb"), QStringLiteral("phelp"), QStringLiteral("phelp")},
        {"book", 3, QStringLiteral("Pbook.mdb"), QStringLiteral("Books"),
         QStringLiteral("Title,Author,Pub,comments")}};
    for (const auto& [name, page, file, table, fields] : sources) {
        for (const char* fault : {"missing", "broken", "no table", "empty table"}) {
            QTest::addRow("%s %s", name, fault) << page << file << table << fields << QString::fromLatin1(fault);
        }
    }
}

void TestReference::badData()
{
    QFETCH(int, page);
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, fields);
    QFETCH(QString, fault);
    const QString path = data().file(file);
    // The fixture's data folder must hold the file, and removing it must succeed. The "missing"
    // row then simply opens without it.
    QVERIFY(QFile::remove(path));
    if (fault == QLatin1String("broken"))
        data().write(file, QByteArray("This is not a database file, only some text.\r\n").repeated(40));
    if (fault == QLatin1String("no table"))
        QVERIFY(writeTable(path, QStringLiteral("Other"), {QStringLiteral("x")}, {{QStringLiteral("y")}}));
    if (fault == QLatin1String("empty table"))
        QVERIFY(writeTable(path, table, fields.split(u','), {}));
    // The file's bytes before opening; empty when the file does not exist.
    const QByteArray bytesBefore = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    windows().main().show();
    const Page& p = pages()[page];
    p.open();
    Form* w = p.window();
    QVERIFY(w && w->isVisible());

    // Every fault except the empty table shows exactly one message, and that message names the
    // file.
    const bool reported = fault != QLatin1String("empty table");
    QCOMPARE(fake().messages.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(fake().messages[0].text.contains(file), qPrintable(fake().messages[0].text));
    // Every text box stays blank, except the help window's Text2.
    for (TextBox* box : w->findChildren<TextBox*>()) {
        if (box->objectName() != QLatin1String("Text2")) // the help window's title is no field
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    }

    // Opening it again does not read the file again, and nothing was written to it.
    p.returnButton()->click();
    p.open();
    QCOMPARE(fake().messages.size(), reported ? 1 : 0);
    QFile f(path);
    QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), bytesBefore);
    QCOMPARE(QFile::exists(path), fault != QLatin1String("missing"));
}

QTEST_MAIN(TestReference)
#include "tst_reference.moc"
