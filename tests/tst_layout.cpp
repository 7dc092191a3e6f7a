// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as it was designed: each window's client area at its place and size
// on the screen with its caption; each control in its parent at its place and size,
// with its caption; and the access keys (the letters after "&") of a window, and of
// each of its menus, told apart. The places are written here as the design gives
// them, in twips (15 to a pixel), apart from the windows' own tables.
#include "support/windowsfixture.h"
#include "app/frmprovs.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "records/databar.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

namespace {
// A window by its design name, made (hidden) as the program makes it.
QWidget* window(const QString& name)
{
    // Each entry builds its window on first call through the shared windows() registry; calling
    // with a name not among these keys would call an empty std::function and throw
    // std::bad_function_call, so every caller must pass one of the design names listed here.
    static const QHash<QString, std::function<QWidget*()>> windowNamed = {
        {"frmProvS", [] { return &windows().splash().get(); }},
        {"frmMain", [] { return &windows().main().get(); }},
        {"frmFindP", [] { return &windows().findInProverbs().get(); }},
        {"frmFindN", [] { return &windows().findInNotes().get(); }},
        {"frmFindINFO", [] { return &windows().findInInformation().get(); }},
        {"frmInfo", [] { return &windows().information().get(); }},
        {"frmHelp", [] { return &windows().help().get(); }},
        {"frmBook", [] { return &windows().bookshelf().get(); }},
        {"frmIntro", [] { return &windows().intro().get(); }},
        {"frmOutline", [] { return &windows().outline().get(); }},
        {"frmReal", [] { return &windows().scripture().get(); }},
    };
    return windowNamed.value(name)();
}

// The widget that stands for a window's client area: the main window's lies below its menu bar.
QWidget* clientArea(QWidget* w)
{
    // A QMainWindow's own top-left includes the menu bar, so its central widget is the area that
    // must match the design's client rectangle; any other window is its own client area.
    auto* mainWindow = qobject_cast<QMainWindow*>(w);
    return mainWindow ? mainWindow->centralWidget() : w;
}

// Converts design twips to pixels at 15 twips per pixel by integer division, which truncates:
// frmProvS's {2565, 2205, 6960, 4365} becomes {171, 147, 464, 291}, and Image1's top of -120
// becomes -8.
QRect pixels(const QRect& twips)
{
    return QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}

// A caption of the name, then spaces, then a word, `total` characters in all.
QString spaced(const QString& name, int total, const QString& word)
{
    // The gap is whatever makes the caption exactly `total` characters long: for "Quillmere" (9)
    // and "Information" (11) at 114, that is 114 - 9 - 11 = 94 spaces.
    return name + QString(total - name.size() - word.size(), u' ') + word;
}

// One row of the window table: the design name used both to look the window up and as its expected
// objectName.
struct DesignedWindow {
    const char* name;
    // The client area's rectangle in twips, so it is converted with pixels() before it is
    // compared.
    QRect client; // left, top on the screen; width, height
    // The exact window title expected, spaces included; the splash window's is empty.
    QString caption;
};

// One row for each window that window() knows; both windowsAtTheirPlaces and
// accessKeysTellControlsApart take their rows from this table.
const DesignedWindow designedWindows[] = {
    {"frmProvS",    {2565, 2205, 6960, 4365},  ""},
    {"frmMain",     {60, 690, 11850, 7890},    spaced("      Quillmere", 153, "Version 1.1")},
    {"frmFindP",    {6105, 3300, 4380, 1095},  "Find in Proverbs"},
    {"frmFindN",    {615, 3285, 4380, 1095},   "Find in your Notes"},
    {"frmFindINFO", {5070, 6705, 4380, 1095},  "Find Info"},
    {"frmInfo",     {1395, 1425, 9450, 5835},  spaced("Quillmere", 114, "Information")},
    {"frmHelp",     {1740, 945, 8835, 6825},   spaced("Quillmere", 106, "Help")},
    {"frmBook",     {1545, 975, 8700, 5895},   spaced("Quillmere", 101, "Bookshelf")},
    {"frmIntro",    {2685, 1410, 6855, 5640},  spaced("Quillmere", 70, "Introduction")},
    {"frmOutline",  {1905, 1365, 7680, 6210},  spaced("Quillmere", 86, "Outline")},
    {"frmReal",     {1590, 1380, 8910, 5850},  spaced("Quillmere", 104, "Real Help")},
};

// Whether a control keeps the size it was designed with, or takes the size of its text.
enum Size { Designed, OfItsText };

// One row of the control table, matched by object name among the descendants of its window.
struct DesignedControl {
    const char* window;
    // The name must be unique within its window at any depth, since the test counts every
    // descendant with it.
    const char* name;
    const char* parent; // empty: the client area
    // Converted with pixels() and compared with the control's geometry relative to its direct
    // parent widget.
    QRect twips;        // left, top, width, height within the parent
    const char* caption; // null: none given (a picture, a bound field, a text supplied as data)
    // OfItsText rows are checked by position only, since their width and height follow the text
    // they show.
    Size size = Designed;
};

// Each row becomes one data row of controlsAtTheirPlaces, named "<window> <control>".
const DesignedControl designedControls[] = {
    // window       control          parent      left, top, width, height   caption
    {"frmProvS",    "Image1",        "",         {0, -120, 7425, 4965},     nullptr},

    {"frmMain",     "txtProverbs",   "",         {600, 720, 5415, 5535},    nullptr},
    {"frmMain",     "txtNotes",      "",         {6840, 1200, 4295, 4815},  nullptr},
    {"frmMain",     "lblDate",       "",         {5520, 360, 75, 240},      nullptr, OfItsText},
    {"frmMain",     "LblTime",       "",         {6840, 120, 735, 255},     nullptr},
    {"frmMain",     "cmdExit",       "",         {10080, 7080, 1335, 495},  "E&xit"},
    {"frmMain",     "Picture1",      "",         {6840, 6000, 4295, 270},   nullptr},
    {"frmMain",     "lblFileName",   "Picture1", {1560, 0, 915, 300},       "", OfItsText},
    {"frmMain",     "cmdANnew",      "",         {7560, 720, 705, 495},     "New"},
    {"frmMain",     "cmdANopen",     "",         {8280, 720, 705, 495},     "Open"},
    {"frmMain",     "cmdANsave",     "",         {9000, 720, 705, 495},     "Save"},
    {"frmMain",     "cmdANcopy",     "",         {9720, 720, 705, 495},     "Copy"},
    {"frmMain",     "cmdANprint",    "",         {10440, 720, 705, 495},    "Print"},
    {"frmMain",     "Label1",        "",         {3600, 7200, 1575, 255},   "To Info Area"},
    {"frmMain",     "Picture2",      "",         {6840, 720, 705, 495},     nullptr},
    {"frmMain",     "Image2",        "Picture2", {120, 0, 480, 480},        nullptr},
    {"frmMain",     "cmdIntro",      "",         {6480, 7080, 1335, 495},   "&Intro"},
    {"frmMain",     "txtTitle",      "",         {2520, 360, 1695, 375},    nullptr},
    {"frmMain",     "Combo1",        "",         {600, 7080, 2775, 360},    "Chapters"},
    {"frmMain",     "DataP1",        "",         {600, 6720, 2775, 375},    "      Proverbs"},
    {"frmMain",     "Image1",        "",         {4080, 6480, 615, 615},    nullptr},

    {"frmFindP",    "txtFindP",      "",         {120, 120, 2775, 375},     ""},
    {"frmFindP",    "cmdFindP",      "",         {3000, 120, 1215, 375},    "&Find"},
    {"frmFindP",    "cmdCancelP",    "",         {3000, 600, 1215, 375},    "&Cancel"},
    {"frmFindP",    "chkFindP",      "",         {120, 600, 1575, 375},     "Ignore Case"},
    {"frmFindP",    "Image1",        "",         {1920, 600, 480, 480},     nullptr},
    {"frmFindN",    "txtFindN",      "",         {120, 120, 2775, 375},     ""},
    {"frmFindN",    "cmdFindN",      "",         {3000, 120, 1215, 375},    "&Find"},
    {"frmFindN",    "cmdCancelN",    "",         {3000, 600, 1215, 375},    "&Cancel"},
    {"frmFindN",    "chkFindN",      "",         {120, 600, 1695, 495},     "Ignore Case"},
    {"frmFindN",    "Image1",        "",         {2160, 600, 480, 480},     nullptr},
    {"frmFindINFO", "txtFindINFO",   "",         {120, 120, 2775, 375},     ""},
    {"frmFindINFO", "cmdFindINFO",   "",         {3000, 120, 1215, 375},    "&Find"},
    {"frmFindINFO", "cmdCancelINFO", "",         {3000, 600, 1215, 375},    "&Cancel"},
    {"frmFindINFO", "chkFindInfo",   "",         {120, 600, 1935, 495},     "Ignore Case"},
    {"frmFindINFO", "Image1",        "",         {2280, 600, 480, 480},     nullptr},

    {"frmInfo",     "txtMy",         "",         {600, 480, 8175, 3855},    nullptr},
    {"frmInfo",     "DataF",         "",         {960, 120, 1215, 300},     nullptr},
    {"frmInfo",     "cmdOutline",    "",         {7440, 4680, 1335, 855},   "&Outline"},
    {"frmInfo",     "Frame1",        "",         {600, 4560, 6615, 975},    "Quillmere"},
    {"frmInfo",     "cmdReturn",     "Frame1",   {240, 360, 1500, 495},     "&Return"},
    {"frmInfo",     "Label1",        "Frame1",   {2040, 360, 1935, 495},    "Click On Books to Search Info"},
    {"frmInfo",     "Image1",        "Frame1",   {4440, 360, 480, 480},     nullptr},

    {"frmHelp",     "Text1",         "",         {1560, 1200, 5775, 4455},  nullptr},
    {"frmHelp",     "cmdExit",       "",         {2880, 5880, 2775, 495},   "&Return"},
    {"frmHelp",     "Text2",         "",         {1080, 120, 6615, 810},    "Quillmere"},
    {"frmHelp",     "DataH",         "",         {120, 6000, 1140, 375},    nullptr}, // hidden: its caption is never seen

    {"frmBook",     "Label1",        "",         {600, 120, 7455, 855},     nullptr},
    {"frmBook",     "cmdBReturn",    "",         {6480, 4920, 1215, 495},   "&Return"},
    {"frmBook",     "txtTitle",      "",         {840, 1320, 6855, 375},    nullptr},
    {"frmBook",     "lblTitle",      "",         {840, 1080, 615, 255},     "Title:"},
    {"frmBook",     "txtAuthor",     "",         {840, 2040, 6855, 360},    nullptr},
    {"frmBook",     "lblAuthor",     "",         {840, 1800, 855, 255},     "Author:"},
    {"frmBook",     "txtPub",        "",         {840, 2760, 6855, 375},    nullptr},
    {"frmBook",     "lblPub",        "",         {840, 2520, 1095, 255},    "Publisher:"},
    {"frmBook",     "txtComments",   "",         {840, 3480, 6855, 1215},   nullptr},
    {"frmBook",     "lblComments",   "",         {840, 3240, 1215, 255},    "Comments:"},
    {"frmBook",     "Data1",         "",         {2160, 4920, 3735, 495},   " Quillmere"},
    {"frmBook",     "Image1",        "",         {960, 4920, 735, 735},     nullptr},

    {"frmIntro",    "txtIntro",      "",         {360, 240, 6135, 4455},    nullptr},
    {"frmIntro",    "cmdRIntro",     "",         {5040, 4920, 1215, 495},   "&Return"},
    {"frmIntro",    "Cmdout1",       "",         {3600, 4920, 1215, 495},   "&Outline"},

    {"frmOutline",  "Label1",        "",         {1800, 120, 4215, 615},    "Proverbs  Outline"},
    // The line from (360, 720) to (7320, 720), ends included, 3 pixels thick about it.
    {"frmOutline",  "Line1",         "",         {360, 705, 6975, 45},      nullptr},
    {"frmOutline",  "txtOutline",    "",         {240, 960, 7215, 4455},    nullptr},
    {"frmOutline",  "cmdOutReturn",  "",         {6000, 5640, 1215, 495},   "&Return"},

    {"frmReal",     "lblTitle",      "",         {360, 0, 8175, 495},       "Do you know that if you died today, you would go to Heaven?  "
                                                                            "If you could know for sure, would you do what the Bible says?"},
    {"frmReal",     "lblGood",       "",         {360, 480, 1455, 255},     "Who is Good?"},
    {"frmReal",     "lblRom310",     "",         {360, 720, 6015, 255},     nullptr},
    {"frmReal",     "lblWho",        "",         {360, 960, 1815, 255},     "Who Has Sinned?"},
    {"frmReal",     "lblRom323",     "",         {360, 1200, 7095, 255},    nullptr},
    {"frmReal",     "lblWhere",      "",         {360, 1440, 2055, 255},    "Where Sin Came From"},
    {"frmReal",     "lblRom512",     "",         {360, 1680, 8055, 495},    nullptr},
    {"frmReal",     "lblPrice",      "",         {360, 2160, 2175, 255},    "God's Price On Sin"},
    {"frmReal",     "lblRom623",     "",         {360, 2400, 8055, 495},    nullptr},
    {"frmReal",     "lblWay",        "",         {360, 2880, 1215, 255},    "Our Way Out"},
    {"frmReal",     "lblRom58",      "",         {360, 3120, 8415, 495},    nullptr},
    {"frmReal",     "lblRom1013",    "",         {360, 3600, 7935, 495},    nullptr},
    {"frmReal",     "lblEnd",        "",         {360, 3840, 8415, 495},    "Take God at His word and claim His promise for your salvation.  "
                                                                            "Right now, ask Jesus Christ to forgive your sins and save your soul."},
    {"frmReal",     "lblRom109",     "",         {360, 4320, 8295, 975},    nullptr},
    // The design's left edge, 9720, lies beyond the page's width of 8910: the button
    // stands inside it, 120 twips from its right edge.
    {"frmReal",     "cmdRReturn",    "",         {7455, 1080, 1335, 495},   "&Return"},
};

// What a control shows as its caption; null for a control that shows none.
QString captionOf(const QWidget* w)
{
    // The first cast that succeeds decides, so if a widget is more than one of these types, the
    // one tested earlier gives its caption.
    if (auto* bar = qobject_cast<const DataBar*>(w))
        return bar->caption();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    // A combo box's caption is taken to be the text it currently shows.
    if (auto* list = qobject_cast<const QComboBox*>(w))
        return list->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* box = qobject_cast<const TextBox*>(w))
        return box->text();
    // A widget of no listed type yields a null string.
    return {};
}

// The access key of a caption ("E&xit": Alt+X); empty for none.
QKeySequence accessKey(const QString& caption)
{
    // A doubled "&&" stands for a literal ampersand and names no key, so "A && B" gives an empty
    // sequence; the key is Alt plus the letter.
    return QKeySequence::mnemonic(caption);
}

// Captions that share one access key, each pair once.
QStringList clashes(const QStringList& captions)
{
    // Each entry is "earlier / later" for two captions with the same key.
    QStringList found;
    // Holds the caption that most recently claimed each key; it is overwritten on every clash, so
    // three captions A, B and C sharing a key give "A / B" and "B / C" but no "A / C".
    QHash<QKeySequence, QString> taken;
    for (const QString& caption : captions) {
        const QKeySequence key = accessKey(caption);
        // Captions with no access key never clash, so blank captions and menu separators drop out
        // here.
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            found << taken.value(key) + " / " + caption;
        taken.insert(key, caption);
    }
    return found;
}
} // namespace

// Each slot named with _data gets its rows from the matching _data slot; QTest runs the test once
// per row.
class TestLayout final : public QObject {
    Q_OBJECT
private slots:
    void windowsAtTheirPlaces_data();
    void windowsAtTheirPlaces();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void accessKeysTellControlsApart_data();
    void accessKeysTellControlsApart();
};

// Builds one row per entry of designedWindows, named after the window.
void TestLayout::windowsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QString>("caption");
    for (const DesignedWindow& w : designedWindows)
        QTest::newRow(w.name) << QString::fromLatin1(w.name) << w.client << w.caption;
}

// Each row gets its own WindowsFixture, so the window is freshly made from its design rather than
// moved by an earlier row.
void TestLayout::windowsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, client);
    QFETCH(QString, caption);
    WindowsFixture world;
    QWidget* w = window(name);
    // The window is made hidden, so it must be shown and exposed before mapToGlobal can report its
    // real place on the screen.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Confirms the lookup returned the window the row names, not merely one of the right size.
    QCOMPARE(w->objectName(), name);
    const QWidget* area = clientArea(w);
    // Pairs the client area's screen position with its own size, both in pixels, against the
    // design converted from twips.
    QCOMPARE(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()), pixels(client));
    QCOMPARE(w->windowTitle(), caption);
}

// A null caption pointer in the table becomes a null QString, which the test reads as "no caption
// to compare".
void TestLayout::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sizedByText");
    for (const DesignedControl& c : designedControls) {
        QTest::addRow("%s %s", c.window, c.name)
            << QString::fromLatin1(c.window) << QString::fromLatin1(c.name) << QString::fromLatin1(c.parent)
            << c.twips << (c.caption ? QString::fromUtf8(c.caption) : QString()) << (c.size == OfItsText);
    }
}

// The window is never shown here, so the geometry compared is the one the window's code sets up,
// not one a window manager could change.
void TestLayout::controlsAtTheirPlaces()
{
    QFETCH(QString, windowName);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(bool, sizedByText);
    WindowsFixture world;
    QWidget* w = window(windowName);
    // The search is recursive, so a second control with the same name anywhere in the window, even
    // inside a frame or picture, fails the count check.
    const QList<QWidget*> named = w->findChildren<QWidget*>(name);
    QCOMPARE(named.size(), 1);
    const QWidget* control = named.first();

    // An empty parent means the client area, which for the main window is its central widget;
    // otherwise the named parent is looked up anywhere in the window.
    QWidget* in = parent.isEmpty() ? clientArea(w) : w->findChild<QWidget*>(parent);
    QVERIFY(in);
    // The control must sit directly in that parent; one nested a level deeper would give a
    // position in the wrong coordinates.
    QCOMPARE(control->parentWidget(), in);
    if (sizedByText)
        QCOMPARE(control->pos(), pixels(twips).topLeft());
    else
        QCOMPARE(control->geometry(), pixels(twips));
    // A null caption skips the check, while an empty but non-null one requires the control to show
    // nothing.
    if (!caption.isNull())
        QCOMPARE(captionOf(control), caption);
}

// Every designed window is checked, including those with no access keys at all.
void TestLayout::accessKeysTellControlsApart_data()
{
    QTest::addColumn<QString>("name");
    for (const DesignedWindow& w : designedWindows)
        QTest::newRow(w.name) << QString::fromLatin1(w.name);
}

// Window-level captions are checked together, and each open menu separately, since a letter in one
// menu never competes with the same letter in another.
void TestLayout::accessKeysTellControlsApart()
{
    QFETCH(QString, name);
    WindowsFixture world;
    QWidget* w = window(name);

    // Alt and a letter reach the window's buttons, check boxes and frames, and the
    // menus of its menu bar; within an open menu, the letter alone reaches an item.
    QStringList inWindow;
    // QAbstractButton covers push buttons and check boxes alike.
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        inWindow << b->text();
    for (const QGroupBox* f : w->findChildren<QGroupBox*>())
        inWindow << f->title();
    QList<QStringList> inMenus;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(w)) {
        // Each menu bar action is taken to own a menu, since title->menu() is dereferenced without
        // a check.
        for (const QAction* title : mainWindow->menuBar()->actions()) {
            inWindow << title->text();
            QStringList items;
            for (const QAction* item : title->menu()->actions())
                items << item->text();
            inMenus << items;
        }
        // The main window's menu bar is expected to hold exactly five menus.
        QCOMPARE(inMenus.size(), 5);
    }

    // The list of clashes is built a second time only to form the failure message.
    QVERIFY2(clashes(inWindow).isEmpty(), qPrintable(clashes(inWindow).join(u", ")));
    for (const QStringList& items : inMenus)
        QVERIFY2(clashes(items).isEmpty(), qPrintable(clashes(items).join(u", ")));
    // A caption written with "&" that names no key would show the "&" or nothing.
    for (const QString& caption : inWindow) {
        // Only the window-level captions are checked for an "&" that names no key; menu item
        // captions are checked only for clashes.
        if (caption.contains(u'&'))
            QVERIFY2(!accessKey(caption).isEmpty(), qPrintable(caption));
    }
}

// The #include of the generated .moc file that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
