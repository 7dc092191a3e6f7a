// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmmain.h"

#include "controls/contextmenukey.h"
#include "controls/controltable.h"
#include "controls/focusring.h"
#include "controls/form.h"
#include "controls/picture.h"
#include "controls/programtitle.h"
#include "controls/shortcuts.h"
#include "controls/style.h"
#include "controls/twips.h"
#include "main/chaptermenu.h"
#include "main/clockformat.h"
#include "notes/notesbox.h"
#include "notes/notesdocument.h"
#include "platform/platform.h"
#include "records/databar.h"
#include "records/recordsource.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <variant>

using controltable::Kind;
using controltable::noTab;

namespace {
// The pictures of the window, and the places of the two that show them.
const QString redBook = QStringLiteral(":/pictures/redbook.svg");
const QString bookshelf = QStringLiteral(":/pictures/bookshelf.svg");
const QString pencil = QStringLiteral(":/pictures/pencil.svg");
const QString binoculars = QStringLiteral(":/pictures/binoculars.svg");
const QString lightBulb = QStringLiteral(":/pictures/lightbulb.svg");
// Each pointer's hot spot, given both to drawPicturesAhead and to setPointer in setUpReader and
// setUpNotes; the two places must stay alike so that the pointer drawn ahead is the one the window
// later asks for.
const QPoint pencilPoint(1, 30);
const QPoint lightBulbPoint(16, 16);
// In twips: the bookshelf sits on the client area and the binoculars inside the Picture2 frame.
// The same rectangles size the renders in drawPicturesAhead, so moving or resizing either picture
// in the table keeps the two in step.
const QRect bookshelfTwips(4080, 6480, 615, 615);
const QRect binocularsTwips(120, 0, 480, 480);

// Only the width and height are converted; the place is dropped, since a render needs a size
// alone.
QSize pixelSize(const QRect& twipsPlace)
{
    return twips::size(twipsPlace.width(), twipsPlace.height());
}

// A control as Qt makes it, for what the table's kinds do not cover.
template <class W>
QWidget* plain(QWidget* parent)
{
    // The make column's factory for a control the table has no kind of its own for; the widget
    // gets its parent at once, which owns it.
    return new W(parent);
}

// The chapters: titles and texts of pad.mdb's pad table.
QWidget* chapterRecords(QWidget* parent)
{
    // The field names title and chapter are the ones setUpReader binds the title and text boxes
    // to, so renaming one here needs the same change there.
    return new DataBar(QStringLiteral("pad.mdb"), QStringLiteral("pad"),
                       {QStringLiteral("title"), QStringLiteral("chapter")}, parent);
}

// What a menu item does: a command of the window or of its notes.
using Command = std::variant<void (FrmMain::*)(), void (NotesDocument::*)()>;

// A row with only a menu and a name has empty text and becomes a separator; keep, when set,
// receives the made QAction so that the member it points to can be handed on after the menus are
// built.
struct MenuItem {
    const char* menu; // the design name of its menu
    const char* name; // the item's design name
    QString text = {}; // none: a separator
    QKeySequence shortcut = {};
    Command command = {};
    QAction** keep = nullptr; // the items the notes commands grey or mark
};
} // namespace

// Asks for each picture with the same file and the same size or hot spot the window uses later
// (the icon at setWindowIcon, the bookshelf and binoculars at their table rectangles, the two
// pointers), so a change to one of those calls must be made here as well.
void FrmMain::drawPicturesAhead()
{
    Picture::icon(redBook);
    Picture::render(bookshelf, pixelSize(bookshelfTwips));
    Picture::pointer(pencil, pencilPoint);
    Picture::render(binoculars, pixelSize(binocularsTwips));
    Picture::pointer(lightBulb, lightBulbPoint);
}

// The order of the steps matters: buildControls fills the control members that setUpReader and
// setUpNotes use, setUpNotes makes m_notesDocument, and buildMenus hands that document and the
// notes box the menu items it makes; FocusRing and the context menu key are set up once every
// control and menu exists.
FrmMain::FrmMain(NotesStore& store)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Form::caption(QStringLiteral("      ") + programTitle(), 153, tr("Version 1.1")));
    setWindowIcon(Picture::icon(redBook));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setColors(client, colors::teal, Qt::black);
    client->setFont(fonts::defaultFont());
    setCentralWidget(client);

    buildControls();
    setUpReader();
    setUpNotes(store);
    buildMenus();
    new FocusRing(this);
    contextmenukey::install(this);

    // The client area lies at a fixed place and size; the menu bar sits above it.
    const int menuHeight = menuBar()->sizeHint().height();
    // Worked through: with a menu bar 20 pixels high, the window's top goes 20 pixels above the
    // area's top and its height grows by 20, so the client widget under the bar lands exactly on
    // the area.
    const QRect area = twips::rect(60, 690, 11850, 7890);
    setGeometry(area.x(), area.y() - menuHeight, area.width(), area.height() + menuHeight);

    // Ticked once straight away so the labels show the time before the first timeout; at 500 ms
    // the shown minute turns at most half a second late.
    tickClock();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(500);
    connect(m_clockTimer, &QTimer::timeout, this, &FrmMain::tickClock);
    m_clockTimer->start();

    // Opened last, once setUpReader has bound the title and chapter boxes to the bar's fields.
    m_chapterBar->open();
}

// Defaulted here, where NotesDocument is complete. m_notesDocument is a member, so it is destroyed
// before the QMainWindow base deletes the child widgets, while the notes box and label it was
// given still exist.
FrmMain::~FrmMain() = default;

TextBox& FrmMain::proverbsBox()
{
    // Set by buildControls in the constructor; the box belongs to the client widget.
    return *m_chapterText;
}

NotesBox& FrmMain::notesBox()
{
    return *m_notesBox;
}

const RecordSource& FrmMain::chapterSource() const
{
    return *m_chapterBar->recordset();
}

void FrmMain::showChapter(const QString& title)
{
    // An exact, case-sensitive match against the items: "Chapter 3" gives index 2. A title not in
    // the list leaves the list as it was, yet the record lookup below still runs.
    const int item = m_chapterList->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        m_chapterList->setCurrentIndex(item);
    m_chapterBar->recordset()->findFirstEqual(QStringLiteral("Title"), title);
}

void FrmMain::buildControls()
{
    using namespace colors;
    const QFont bold = fonts::systemBold();
    const QFont times = fonts::timesBold();
    // From the back to the front: where two controls overlap, the later one lies on top.
    const controltable::Control controls[] = {
        // kind         design name    kept in               parent      left, top, width, height  caption             background  text     font               tab    make
        // The chapter reader.
        {Kind::Field,   "txtProverbs", m_chapterText,        {},         {600, 720, 5415, 5535},   {},                 lightGrey,  navy,    times,             0},
        {Kind::Field,   "txtTitle",    m_chapterTitle,       {},         {2520, 360, 1695, 375},   {},                 teal,       navy,    bold,              9},
        {Kind::Made,    "Combo1",      m_chapterList,        {},         {600, 7080, 2775, 360},   {},                 lightGrey,  navy,    bold,              10,    plain<QComboBox>},
        {Kind::Made,    "DataP1",      m_chapterBar,         {},         {600, 6720, 2775, 375},   {},                 teal,       darkRed, bold,              noTab, chapterRecords},
        {Kind::Made,    "Label1",      m_infoAreaLabel,      {},         {3600, 7200, 1575, 255},  tr("To Info Area"), teal,       darkRed, bold,              noTab, plain<QLabel>},
        {Kind::Picture, "Image1",      m_bookshelfPicture,   {},         bookshelfTwips},
        // The notes and their commands.
        {Kind::Made,    "txtNotes",    m_notesBox,           {},         {6840, 1200, 4295, 4815}, {},                 lightGrey,  darkRed, times,             1,     plain<NotesBox>},
        {Kind::Made,    "Picture1",    m_fileNameStrip,      {},         {6840, 6000, 4295, 270},  {},                 lightGrey,  darkRed, {},                noTab, plain<QFrame>},
        {Kind::Made,    "lblFileName", m_fileNameLabel,      "Picture1", {1560, 0, 915, 300},      {},                 lightGrey,  darkRed, {},                noTab, plain<QLabel>},
        {Kind::Button,  "cmdANnew",    m_newButton,          {},         {7560, 720, 705, 495},    tr("New"),          {},         {},      {},                3},
        {Kind::Button,  "cmdANopen",   m_openButton,         {},         {8280, 720, 705, 495},    tr("Open"),         {},         {},      {},                4},
        {Kind::Button,  "cmdANsave",   m_saveButton,         {},         {9000, 720, 705, 495},    tr("Save"),         {},         {},      {},                5},
        {Kind::Button,  "cmdANcopy",   m_copyButton,         {},         {9720, 720, 705, 495},    tr("Copy"),         {},         {},      {},                6},
        {Kind::Button,  "cmdANprint",  m_printButton,        {},         {10440, 720, 705, 495},   tr("Print"),        {},         {},      {},                7},
        {Kind::Made,    "Picture2",    m_findInNotesFrame,   {},         {6840, 720, 705, 495},    {},                 {},         {},      {},                noTab, plain<QFrame>},
        {Kind::Picture, "Image2",      m_findInNotesPicture, "Picture2", binocularsTwips},
        // The clock and the window's own commands.
        {Kind::Made,    "lblDate",     m_dateLabel,          {},         {5520, 360, 75, 240},     {},                 teal,       navy,    fonts::sansBold(), noTab, plain<QLabel>},
        {Kind::Made,    "LblTime",     m_timeLabel,          {},         {6840, 120, 735, 255},    {},                 teal,       navy,    {},                noTab, plain<QLabel>},
        {Kind::Button,  "cmdExit",     m_exitButton,         {},         {10080, 7080, 1335, 495}, tr("E&xit"),        {},         {},      bold,              2},
        {Kind::Button,  "cmdIntro",    m_introButton,        {},         {6480, 7080, 1335, 495},  tr("&Intro"),       {},         {},      bold,              8},
    };
    // build makes each row's control under the client widget, in the table's order, and stores it
    // in the row's member; every line below uses those members, so they must follow this call.
    controltable::build(centralWidget(), controls);

    // Screen readers get names for the controls whose shown content is not a name: the text boxes,
    // the list, the bar, the strip and the pictures.
    m_chapterText->setAccessibleName(tr("Chapter text"));
    m_chapterTitle->setAccessibleName(tr("Chapter title"));
    m_chapterList->setAccessibleName(tr("Chapters"));
    m_chapterBar->setAccessibleName(tr("Proverbs chapters"));
    m_bookshelfPicture->setAccessibleName(tr("To Info Area"));
    m_notesBox->setAccessibleName(tr("Notes"));
    m_fileNameStrip->setAccessibleName(tr("Notes file"));
    m_findInNotesPicture->setAccessibleName(tr("Search Notes"));
    // A label's name is its text: what it shows is said in its description.
    m_fileNameLabel->setAccessibleDescription(tr("notes file"));
    m_dateLabel->setAccessibleDescription(tr("date"));
    m_timeLabel->setAccessibleDescription(tr("time"));

    // The lambda captures this, not the document, and reads m_notesDocument at each click: the
    // document is only made later, in setUpNotes, and each click still reaches it.
    const auto onClick = [this](QPushButton* button, void (NotesDocument::*command)()) {
        connect(button, &QPushButton::clicked, this, [this, command] { (*m_notesDocument.*command)(); });
    };
    onClick(m_newButton, &NotesDocument::newPage);
    onClick(m_openButton, &NotesDocument::open);
    onClick(m_saveButton, &NotesDocument::save);
    onClick(m_copyButton, &NotesDocument::copyButton);
    onClick(m_printButton, &NotesDocument::print);
    // The Exit button asks first through confirmExit; the menu's Exit calls exitWithoutAsking
    // instead.
    connect(m_exitButton, &QPushButton::clicked, this, &FrmMain::confirmExit);
    connect(m_introButton, &QPushButton::clicked, this, &FrmMain::introAsked);
    connect(m_bookshelfPicture, &Picture::clicked, this, &FrmMain::informationAsked);
    connect(m_findInNotesPicture, &Picture::clicked, this, &FrmMain::findInNotesAsked);
}

void FrmMain::setUpReader()
{
    m_chapterText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The chapter text's context menu; its request for similar verses is passed on as this
    // window's own signal.
    auto* menu = new ChapterMenu(m_chapterText, m_chapterTitle);
    connect(menu, &ChapterMenu::versesLikeAsked, this, &FrmMain::versesLikeAsked);

    m_chapterTitle->setMultiLine(false);
    m_chapterTitle->setFrameShape(QFrame::NoFrame);
    m_chapterTitle->setCentred(true);

    // The table has given the list its colours and font already: each change lays
    // the list of items out again.
    m_chapterList->setEditable(true);
    // Typed text never becomes an item, so the list keeps only the chapter titles added below.
    m_chapterList->setInsertPolicy(QComboBox::NoInsert);
    // Typing selects no chapter: no completion, and the edit field's text is never matched.
    m_chapterList->setCompleter(nullptr);
    m_chapterList->setDuplicatesEnabled(true);
    // QComboBox would select an item whose text was typed once editing finishes.
    QObject::disconnect(m_chapterList->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    // The items are the chapters' titles in pad.mdb, which a choice looks up: not translated.
    QStringList chapters;
    // Item i is "Chapter i+1": 31 items, index 0 to 30, whose texts showChapter matches exactly
    // and showChosenChapter looks up.
    for (int i = 1; i <= 31; ++i)
        chapters << QStringLiteral("Chapter %1").arg(i);
    m_chapterList->addItems(chapters);
    // No item chosen, so the edit field shows the "Chapters" prompt set next instead of the first
    // title.
    m_chapterList->setCurrentIndex(-1);
    m_chapterList->setEditText(tr("Chapters"));
    m_chapterList->setMaxVisibleItems(12);
    shortcuts::yieldToMenus(m_chapterList);
    // Only a choice by the user emits activated; the selection that showChapter makes in code does
    // not, so it brings no second lookup.
    connect(m_chapterList, &QComboBox::activated, this, &FrmMain::showChosenChapter);

    m_chapterBar->setCaption(tr("      Proverbs"));
    // Bound by the field names that chapterRecords gives the bar.
    m_chapterBar->bind(m_chapterTitle, QStringLiteral("title"));
    m_chapterBar->bind(m_chapterText, QStringLiteral("chapter"));

    m_infoAreaLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The same picture and pointer that drawPicturesAhead prepares.
    m_bookshelfPicture->setPicture(bookshelf);
    m_bookshelfPicture->setPointer(pencil, pencilPoint);
    // F2 reaches the information area from the keyboard; the tooltip names the key.
    m_bookshelfPicture->setOpens(tr("Open the information area"), Qt::Key_F2);
}

void FrmMain::setUpNotes(NotesStore& store)
{
    m_notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_fileNameStrip->setFrameShape(QFrame::Box);
    m_fileNameLabel->setFrameShape(QFrame::Box);
    m_fileNameLabel->setAlignment(Qt::AlignCenter);
    m_fileNameLabel->hide(); // an empty auto-sized label shows nothing

    m_findInNotesFrame->setFrameShape(QFrame::Panel);
    m_findInNotesFrame->setFrameShadow(QFrame::Sunken);
    m_findInNotesPicture->setPicture(binoculars);
    m_findInNotesPicture->setPointer(lightBulb, lightBulbPoint);
    m_findInNotesPicture->setOpens(tr("Open Find in your Notes"));

    // Made once the notes box and file name label exist, and before buildMenus gives it its menu
    // items; the window owns it through the unique pointer.
    m_notesDocument = std::make_unique<NotesDocument>(m_notesBox, m_fileNameLabel, store);
}

void FrmMain::buildMenus()
{
    // The menu bar shows the menus in this order.
    const std::pair<const char*, QString> menus[] = {
        {"mnuFile",   tr("&File")},
        {"mnuEdit",   tr("&Edit")},
        {"mnuFormat", tr("F&ormat")},
        {"mnuSearch", tr("&Search")},
        {"mnuHelp",   tr("&Help")},
    };
    // Within a menu the items appear in table order, because the loop below scans every row for
    // each menu; rows with a name only are separators.
    const MenuItem items[] = {
        // menu       design name          text                             shortcut               command                              kept in
        {"mnuFile",   "mnuFileNewPage",    tr("&New Page"),                 {},                    &NotesDocument::newPage},
        {"mnuFile",   "mnuFileOpenNotes",  tr("&Open Notes"),               Qt::CTRL | Qt::Key_O,  &NotesDocument::open},
        {"mnuFile",   "mnuFileSave",       tr("&Save Notes"),               Qt::CTRL | Qt::Key_S,  &NotesDocument::save},
        {"mnuFile",   "mnuFileSaveAs",     tr("Save &As"),                  Qt::Key_F3,            &NotesDocument::saveAs},
        {"mnuFile",   "mnuFilePrint",      tr("&Print"),                    Qt::CTRL | Qt::Key_P,  &NotesDocument::print},
        {"mnuFile",   "mnuFileSep"},
        {"mnuFile",   "mnuFileExit",       tr("E&xit"),                     Qt::CTRL | Qt::Key_Q,  &FrmMain::exitWithoutAsking},
        {"mnuEdit",   "mnuEditCopy",       tr("&Copy"),                     Qt::CTRL | Qt::Key_C,  &NotesDocument::copy,                &m_copyItem},
        {"mnuEdit",   "mnuEditCut",        tr("Cu&t"),                      Qt::CTRL | Qt::Key_X,  &NotesDocument::cut,                 &m_cutItem},
        {"mnuEdit",   "mnuEditPaste",      tr("&Paste"),                    Qt::CTRL | Qt::Key_V,  &NotesDocument::paste,               &m_pasteItem},
        {"mnuFormat", "mnuFormatFont",     tr("&Font"),                     Qt::CTRL | Qt::Key_F,  &NotesDocument::chooseFont},
        {"mnuFormat", "mnuFormatBold",     tr("&Bold"),                     Qt::CTRL | Qt::Key_B,  &NotesDocument::toggleBold,          &m_boldItem},
        {"mnuSearch", "mnuSearchProverbs", tr("Search &Proverbs"),          Qt::CTRL | Qt::Key_Z,  &FrmMain::findInProverbsAsked},
        {"mnuSearch", "mnuSearchNotes",    tr("Search &Notes"),             {},                    &FrmMain::findInNotesAsked},
        {"mnuSearch", "mnuSearchAll",      tr("Search &All Chapters"),      Qt::CTRL | Qt::SHIFT | Qt::Key_F, &FrmMain::findAllAsked},
        {"mnuHelp",   "mnuHelpAbout",      tr("&About This Program"),       {},                    &FrmMain::showAbout},
        {"mnuHelp",   "mnuHelpHowTo",      tr("&How to Use This Program"),  Qt::Key_F1,            &FrmMain::helpAsked},
        {"mnuHelp",   "mnuHelpSep1"},
        {"mnuHelp",   "mnuHelpBookShelf",  tr("&Book Shelf"),               {},                    &FrmMain::bookshelfAsked},
        {"mnuHelp",   "mnuHelpRealHelp",   tr("&Real Help"),                {},                    &FrmMain::scriptureAsked},
    };

    // For each menu, every item row is checked against its name: 5 menus by 20 rows.
    for (const auto& [menuName, menuText] : menus) {
        QMenu* menu = menuBar()->addMenu(menuText);
        menu->setObjectName(QString::fromLatin1(menuName));
        for (const MenuItem& row : items) {
            if (qstrcmp(row.menu, menuName) != 0)
                continue;
            // Empty text marks a separator, which still gets its design name so it can be found by
            // name.
            if (row.text.isEmpty()) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(row.name));
                continue;
            }
            QAction* item = menu->addAction(row.text);
            item->setObjectName(QString::fromLatin1(row.name));
            item->setShortcut(row.shortcut);
            // Window context: the shortcut works wherever the focus is within this window.
            item->setShortcutContext(Qt::WindowShortcut);
            // A FrmMain member is connected directly; otherwise the NotesDocument member is called
            // through m_notesDocument when the item is triggered. Separators never reach here, so
            // a row's default command is never connected.
            if (const auto* own = std::get_if<void (FrmMain::*)()>(&row.command))
                connect(item, &QAction::triggered, this, *own);
            else
                connect(item, &QAction::triggered, this,
                        [this, notes = std::get<void (NotesDocument::*)()>(row.command)] { (*m_notesDocument.*notes)(); });
            // Hands the made item to the member keep points to: m_copyItem, m_cutItem, m_pasteItem
            // or m_boldItem.
            if (row.keep)
                *row.keep = item;
        }
    }
    // Checkable so that the notes can mark Bold on or off.
    m_boldItem->setCheckable(true);
    // The notes box takes cut, copy and paste in that order for its context menu; the document
    // takes copy, cut and bold, the items it greys or marks.
    m_notesBox->setClipboardActions(m_cutItem, m_copyItem, m_pasteItem);
    m_notesDocument->setMenuItems(m_copyItem, m_cutItem, m_boldItem);
}

void FrmMain::tickClock()
{
    // One moment, read through platform(), feeds both labels so the time and date agree.
    const QDateTime now = platform().now();
    m_timeLabel->setText(clockformat::time(now.time()));
    // The table gives the date label only 75 twips of width; the adjustSize below widens it to its
    // text.
    m_dateLabel->setText(clockformat::date(now.date(), platform().locale()));
    m_dateLabel->adjustSize(); // the date is as wide as its text
}

void FrmMain::showChosenChapter()
{
    // currentText is the title of the item just chosen; the lookup searches the Title field for
    // it.
    m_chapterBar->recordset()->findFirstEqual(QStringLiteral("Title"), m_chapterList->currentText());
}

void FrmMain::confirmExit()
{
    // Anything but OK (Cancel, or the box closed) leaves the program running and the notes
    // untouched.
    if (platform().messageBox(tr("Are you sure you want to end your study?"),
                              programTitle(), MsgIcon::Question, MsgButtons::OkCancel)
        != MsgResult::Ok)
        return;
    // After OK: a beep, the notes document's own ending, then endAsked for whatever ends the
    // program.
    platform().beep();
    m_notesDocument->endAsDesigned();
    emit endAsked();
}

void FrmMain::closeEvent(QCloseEvent* e)
{
    // The main window never closes by itself: a close request asks first.
    e->ignore();
    // Asked after the event is ignored, so even an OK leaves this window open here; ending is left
    // to whoever receives endAsked.
    confirmExit();
}

// The menu's Exit (Ctrl+Q): the same ending as confirmExit, with no question and no beep.
void FrmMain::exitWithoutAsking()
{
    m_notesDocument->endAsDesigned();
    emit endAsked();
}

void FrmMain::showAbout()
{
    platform().beep();
    // %1 appears twice in the text, so arg fills both places with the program title.
    platform().messageBox(tr("%1, written by the %1 developers for daily study of Proverbs, Version 1.1.0").arg(programTitle()),
                          tr("About %1").arg(programTitle()), MsgIcon::Information, MsgButtons::Ok);
}
