#include "frmmain.h"

#include "controls/contextmenukey.h"
#include "controls/focusring.h"
#include "controls/form.h"
#include "controls/picture.h"
#include "controls/programtitle.h"
#include "controls/shortcuts.h"
#include "controls/style.h"
#include "controls/twips.h"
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
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <variant>

namespace {
// The member that holds a control; its type is the kind of control the row makes.
using Member = std::variant<TextBox* FrmMain::*, NotesBox* FrmMain::*, QComboBox* FrmMain::*,
                            DataBar* FrmMain::*, QLabel* FrmMain::*, Picture* FrmMain::*,
                            QFrame* FrmMain::*, QPushButton* FrmMain::*>;

// What a button, picture or menu item does: a command of the window or of its notes.
using Command = std::variant<void (FrmMain::*)(), void (NotesDocument::*)()>;

struct Twips {
    int left, top, width, height;
    QRect pixels() const { return twips::rect(left, top, width, height); }
};

struct Colours {
    QColor background, text; // invalid: the parent's
};

struct ControlRow {
    Member member;
    const char* name;                    // the design name: the control's objectName
    QFrame* FrmMain::*parent = nullptr;  // none: the window's client area
    Twips place;                         // in its parent
    const char* caption = nullptr;
    Colours colours = {};
    QFont (*font)() = nullptr;           // none: the window's font
    int tab = -1;                        // place in the tab order; -1: Tab passes it by
    Command click = {};                  // buttons and pictures
    const char* spokenName = nullptr;    // what a screen reader calls a control that shows no caption
    const char* description = nullptr;   // a label's name is its text: what it shows is said here
};

struct MenuRow {
    const char* name; // design name
    const char* text;
};

struct MenuItemRow {
    const char* menu;                        // the design name of its menu
    const char* name;                        // design name
    const char* text = nullptr;              // none: a separator
    QKeyCombination key = {};                // Qt::Key_unknown: no shortcut
    Command command = {};
    QAction* FrmMain::*member = nullptr;     // the items the notes commands grey or mark
};

// The pictures of the window.
const QString redBook = QStringLiteral(":/pictures/redbook.svg");
const QString bookshelf = QStringLiteral(":/pictures/bookshelf.svg");
const QString pencil = QStringLiteral(":/pictures/pencil.svg");
const QString binoculars = QStringLiteral(":/pictures/binoculars.svg");
const QString lightBulb = QStringLiteral(":/pictures/lightbulb.svg");
const QPoint pencilPoint(1, 30);
const QPoint lightBulbPoint(16, 16);

// A new control of the member's kind.
template <class W>
W* makeControl(W* FrmMain::*, QWidget* parent)
{
    if constexpr (std::is_same_v<W, DataBar>) // the chapters: titles and texts of pad.mdb's pad table
        return new DataBar(QStringLiteral("pad.mdb"), QStringLiteral("pad"),
                           {QStringLiteral("title"), QStringLiteral("chapter")}, parent);
    else
        return new W(parent);
}

// Runs the command whenever the sender sends the signal.
template <class Sender, class Signal>
void wire(FrmMain* window, Sender* sender, Signal signal, const Command& command)
{
    if (const auto* own = std::get_if<void (FrmMain::*)()>(&command)) {
        if (*own)
            QObject::connect(sender, signal, window, *own);
    } else {
        const auto notes = std::get<void (NotesDocument::*)()>(command);
        QObject::connect(sender, signal, window, [window, notes] { (window->notesDocument().*notes)(); });
    }
}
} // namespace

struct FrmMain::Layout {
    // From the back to the front: where two controls overlap, the later one lies on top.
    static inline const ControlRow controls[] = {
        // The chapter reader.
        {.member = &FrmMain::m_chapterText, .name = "txtProverbs", .place = {600, 720, 5415, 5535},
         .colours = {colors::lightGrey, colors::navy}, .font = fonts::timesBold, .tab = 0,
         .spokenName = QT_TR_NOOP("Chapter text")},
        {.member = &FrmMain::m_chapterTitle, .name = "txtTitle", .place = {2520, 360, 1695, 375},
         .colours = {colors::teal, colors::navy}, .font = fonts::systemBold, .tab = 9,
         .spokenName = QT_TR_NOOP("Chapter title")},
        {.member = &FrmMain::m_chapterList, .name = "Combo1", .place = {600, 7080, 2775, 360},
         .colours = {colors::lightGrey, colors::navy}, .font = fonts::systemBold, .tab = 10,
         .spokenName = QT_TR_NOOP("Chapters")},
        {.member = &FrmMain::m_chapterBar, .name = "DataP1", .place = {600, 6720, 2775, 375},
         .caption = QT_TR_NOOP("      Proverbs"), .colours = {colors::teal, colors::darkRed}, .font = fonts::systemBold,
         .spokenName = QT_TR_NOOP("Proverbs chapters")},
        {.member = &FrmMain::m_infoAreaLabel, .name = "Label1", .place = {3600, 7200, 1575, 255},
         .caption = QT_TR_NOOP("To Info Area"), .colours = {colors::teal, colors::darkRed}, .font = fonts::systemBold},
        {.member = &FrmMain::m_bookshelfPicture, .name = "Image1", .place = {4080, 6480, 615, 615},
         .click = &FrmMain::informationAsked, .spokenName = QT_TR_NOOP("To Info Area")},

        // The notes and their commands.
        {.member = &FrmMain::m_notesBox, .name = "txtNotes", .place = {6840, 1200, 4295, 4815},
         .colours = {colors::lightGrey, colors::darkRed}, .font = fonts::timesBold, .tab = 1,
         .spokenName = QT_TR_NOOP("Notes")},
        {.member = &FrmMain::m_fileNameStrip, .name = "Picture1", .place = {6840, 6000, 4295, 270},
         .colours = {colors::lightGrey, colors::darkRed}, .spokenName = QT_TR_NOOP("Notes file")},
        {.member = &FrmMain::m_fileNameLabel, .name = "lblFileName", .parent = &FrmMain::m_fileNameStrip,
         .place = {1560, 0, 915, 300}, .colours = {colors::lightGrey, colors::darkRed},
         .description = QT_TR_NOOP("notes file")},
        {.member = &FrmMain::m_newButton, .name = "cmdANnew", .place = {7560, 720, 705, 495},
         .caption = QT_TR_NOOP("New"), .tab = 3, .click = &NotesDocument::newPage},
        {.member = &FrmMain::m_openButton, .name = "cmdANopen", .place = {8280, 720, 705, 495},
         .caption = QT_TR_NOOP("Open"), .tab = 4, .click = &NotesDocument::open},
        {.member = &FrmMain::m_saveButton, .name = "cmdANsave", .place = {9000, 720, 705, 495},
         .caption = QT_TR_NOOP("Save"), .tab = 5, .click = &NotesDocument::save},
        {.member = &FrmMain::m_copyButton, .name = "cmdANcopy", .place = {9720, 720, 705, 495},
         .caption = QT_TR_NOOP("Copy"), .tab = 6, .click = &NotesDocument::copyButton},
        {.member = &FrmMain::m_printButton, .name = "cmdANprint", .place = {10440, 720, 705, 495},
         .caption = QT_TR_NOOP("Print"), .tab = 7, .click = &NotesDocument::print},
        {.member = &FrmMain::m_findInNotesFrame, .name = "Picture2", .place = {6840, 720, 705, 495}},
        {.member = &FrmMain::m_findInNotesPicture, .name = "Image2", .parent = &FrmMain::m_findInNotesFrame,
         .place = {120, 0, 480, 480}, .click = &FrmMain::findInNotesAsked, .spokenName = QT_TR_NOOP("Search Notes")},

        // The clock and the window's own commands.
        {.member = &FrmMain::m_dateLabel, .name = "lblDate", .place = {5520, 360, 75, 240},
         .colours = {colors::teal, colors::navy}, .font = fonts::sansBold, .description = QT_TR_NOOP("date")},
        {.member = &FrmMain::m_timeLabel, .name = "LblTime", .place = {6840, 120, 735, 255},
         .colours = {colors::teal, colors::navy}, .description = QT_TR_NOOP("time")},
        {.member = &FrmMain::m_exitButton, .name = "cmdExit", .place = {10080, 7080, 1335, 495},
         .caption = QT_TR_NOOP("E&xit"), .font = fonts::systemBold, .tab = 2, .click = &FrmMain::confirmExit},
        {.member = &FrmMain::m_introButton, .name = "cmdIntro", .place = {6480, 7080, 1335, 495},
         .caption = QT_TR_NOOP("&Intro"), .font = fonts::systemBold, .tab = 8, .click = &FrmMain::introAsked},
    };

    static inline const MenuRow menus[] = {
        {"mnuFile", QT_TR_NOOP("&File")},
        {"mnuEdit", QT_TR_NOOP("&Edit")},
        {"mnuFormat", QT_TR_NOOP("F&ormat")},
        {"mnuSearch", QT_TR_NOOP("&Search")},
        {"mnuHelp", QT_TR_NOOP("&Help")},
    };

    static inline const MenuItemRow menuItems[] = {
        {"mnuFile", "mnuFileNewPage", QT_TR_NOOP("&New Page"), {}, &NotesDocument::newPage},
        {"mnuFile", "mnuFileOpenNotes", QT_TR_NOOP("&Open Notes"), Qt::CTRL | Qt::Key_O, &NotesDocument::open},
        {"mnuFile", "mnuFileSave", QT_TR_NOOP("&Save Notes"), Qt::CTRL | Qt::Key_S, &NotesDocument::save},
        {"mnuFile", "mnuFileSaveAs", QT_TR_NOOP("Save &As"), Qt::Key_F3, &NotesDocument::saveAs},
        {"mnuFile", "mnuFilePrint", QT_TR_NOOP("&Print"), Qt::CTRL | Qt::Key_P, &NotesDocument::print},
        {"mnuFile", "mnuFileSep"},
        {"mnuFile", "mnuFileExit", QT_TR_NOOP("E&xit"), Qt::CTRL | Qt::Key_Q, &FrmMain::exitWithoutAsking},

        {"mnuEdit", "mnuEditCopy", QT_TR_NOOP("&Copy"), Qt::CTRL | Qt::Key_C, &NotesDocument::copy, &FrmMain::m_copyItem},
        {"mnuEdit", "mnuEditCut", QT_TR_NOOP("Cu&t"), Qt::CTRL | Qt::Key_X, &NotesDocument::cut, &FrmMain::m_cutItem},
        {"mnuEdit", "mnuEditPaste", QT_TR_NOOP("&Paste"), Qt::CTRL | Qt::Key_V, &NotesDocument::paste, &FrmMain::m_pasteItem},

        {"mnuFormat", "mnuFormatFont", QT_TR_NOOP("&Font"), Qt::CTRL | Qt::Key_F, &NotesDocument::chooseFont},
        {"mnuFormat", "mnuFormatBold", QT_TR_NOOP("&Bold"), Qt::CTRL | Qt::Key_B, &NotesDocument::toggleBold, &FrmMain::m_boldItem},

        {"mnuSearch", "mnuSearchProverbs", QT_TR_NOOP("Search &Proverbs"), Qt::CTRL | Qt::Key_Z, &FrmMain::findInProverbsAsked},
        {"mnuSearch", "mnuSearchNotes", QT_TR_NOOP("Search &Notes"), {}, &FrmMain::findInNotesAsked},

        {"mnuHelp", "mnuHelpAbout", QT_TR_NOOP("&About This Program"), {}, &FrmMain::showAbout},
        {"mnuHelp", "mnuHelpHowTo", QT_TR_NOOP("&How to Use This Program"), Qt::Key_F1, &FrmMain::helpAsked},
        {"mnuHelp", "mnuHelpSep1"},
        {"mnuHelp", "mnuHelpBookShelf", QT_TR_NOOP("&Book Shelf"), {}, &FrmMain::bookshelfAsked},
        {"mnuHelp", "mnuHelpRealHelp", QT_TR_NOOP("&Real Help"), {}, &FrmMain::scriptureAsked},
    };

    // The place of the control with that design name.
    static QRect place(const char* name)
    {
        for (const ControlRow& row : controls) {
            if (qstrcmp(row.name, name) == 0)
                return row.place.pixels();
        }
        return {};
    }
};

void FrmMain::drawPicturesAhead()
{
    Picture::icon(redBook);
    Picture::render(bookshelf, Layout::place("Image1").size());
    Picture::pointer(pencil, pencilPoint);
    Picture::render(binoculars, Layout::place("Image2").size());
    Picture::pointer(lightBulb, lightBulbPoint);
}

FrmMain::FrmMain()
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
    setUpNotes();
    buildMenus();
    setTabOrder();
    new FocusRing(this);
    contextmenukey::install(this);

    // The client area lies at a fixed place and size; the menu bar sits above it.
    const int menuHeight = menuBar()->sizeHint().height();
    const QRect area = twips::rect(60, 690, 11850, 7890);
    setGeometry(area.x(), area.y() - menuHeight, area.width(), area.height() + menuHeight);

    tickClock();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(500);
    connect(m_clockTimer, &QTimer::timeout, this, &FrmMain::tickClock);
    m_clockTimer->start();

    m_chapterBar->open();
    m_chapterText->setFocus();
}

FrmMain::~FrmMain() = default;

TextBox& FrmMain::proverbsBox()
{
    return *m_chapterText;
}

TextBox& FrmMain::notesBox()
{
    return *m_notesBox;
}

void FrmMain::buildControls()
{
    for (const ControlRow& row : Layout::controls) {
        QWidget* parent = row.parent ? this->*row.parent : centralWidget();
        QWidget* w = std::visit([&](auto member) -> QWidget* {
            auto* made = makeControl(member, parent);
            this->*member = made;
            made->setObjectName(QString::fromLatin1(row.name));
            made->setGeometry(row.place.pixels());
            using Kind = std::remove_pointer_t<decltype(made)>;
            if (row.caption) {
                if constexpr (std::is_same_v<Kind, DataBar>)
                    made->setCaption(tr(row.caption));
                else if constexpr (std::is_same_v<Kind, QLabel> || std::is_same_v<Kind, QPushButton>)
                    made->setText(tr(row.caption));
            }
            if constexpr (std::is_same_v<Kind, QPushButton>) {
                made->setAutoDefault(false);
                wire(this, made, &QPushButton::clicked, row.click);
            }
            if constexpr (std::is_same_v<Kind, Picture>)
                wire(this, made, &Picture::clicked, row.click);
            return made;
        }, row.member);
        if (row.colours.background.isValid())
            setColors(w, row.colours.background, row.colours.text);
        if (row.font)
            w->setFont(row.font());
        if (row.spokenName)
            w->setAccessibleName(tr(row.spokenName));
        if (row.description)
            w->setAccessibleDescription(tr(row.description));
    }
}

void FrmMain::setUpReader()
{
    m_chapterText->setLocked(true);
    m_chapterText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_chapterTitle->setMultiLine(false);
    m_chapterTitle->setLocked(true);
    m_chapterTitle->setFrameShape(QFrame::NoFrame);
    m_chapterTitle->setCentred(true);

    // The table has given the list its colours and font already: each change lays
    // the list of items out again.
    m_chapterList->setEditable(true);
    m_chapterList->setInsertPolicy(QComboBox::NoInsert);
    // Typing selects no chapter: no completion, and the edit field's text is never matched.
    m_chapterList->setCompleter(nullptr);
    m_chapterList->setDuplicatesEnabled(true);
    // QComboBox would select an item whose text was typed once editing finishes.
    QObject::disconnect(m_chapterList->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    // The items are the chapters' titles in pad.mdb, which a choice looks up: not translated.
    QStringList chapters;
    for (int i = 1; i <= 31; ++i)
        chapters << QStringLiteral("Chapter %1").arg(i);
    m_chapterList->addItems(chapters);
    m_chapterList->setCurrentIndex(-1);
    m_chapterList->setEditText(tr("Chapters"));
    m_chapterList->setMaxVisibleItems(12);
    shortcuts::yieldToMenus(m_chapterList);
    connect(m_chapterList, &QComboBox::activated, this, &FrmMain::showChosenChapter);

    m_chapterBar->bind(m_chapterTitle, QStringLiteral("title"));
    m_chapterBar->bind(m_chapterText, QStringLiteral("chapter"));

    m_infoAreaLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_bookshelfPicture->setPicture(bookshelf);
    m_bookshelfPicture->setPointer(pencil, pencilPoint);
    // F2 reaches the information area from the keyboard; the tooltip names the key.
    m_bookshelfPicture->setOpens(tr("Open the information area"), Qt::Key_F2);
}

void FrmMain::setUpNotes()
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

    m_notesDocument = std::make_unique<NotesDocument>(m_notesBox, m_fileNameLabel);
}

void FrmMain::buildMenus()
{
    for (const MenuRow& menuRow : Layout::menus) {
        QMenu* menu = menuBar()->addMenu(tr(menuRow.text));
        menu->setObjectName(QString::fromLatin1(menuRow.name));
        for (const MenuItemRow& row : Layout::menuItems) {
            if (qstrcmp(row.menu, menuRow.name) != 0)
                continue;
            if (!row.text) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(row.name));
                continue;
            }
            QAction* item = menu->addAction(tr(row.text));
            item->setObjectName(QString::fromLatin1(row.name));
            item->setShortcut(row.key == QKeyCombination() ? QKeySequence() : QKeySequence(row.key));
            item->setShortcutContext(Qt::WindowShortcut);
            wire(this, item, &QAction::triggered, row.command);
            if (row.member)
                this->*row.member = item;
        }
    }
    m_boldItem->setCheckable(true);
    m_notesBox->setClipboardActions(m_cutItem, m_copyItem, m_pasteItem);
    m_notesDocument->setMenuItems(m_copyItem, m_cutItem, m_boldItem);
}

void FrmMain::setTabOrder()
{
    QMap<int, QWidget*> order;
    for (const ControlRow& row : Layout::controls) {
        if (row.tab >= 0)
            order.insert(row.tab, std::visit([this](auto member) -> QWidget* { return this->*member; }, row.member));
    }
    const QList<QWidget*> widgets = order.values();
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i], widgets[i + 1]);
}

void FrmMain::tickClock()
{
    const QDateTime now = platform().now();
    m_timeLabel->setText(clockformat::time(now.time()));
    m_dateLabel->setText(clockformat::date(now.date(), platform().locale()));
    m_dateLabel->adjustSize(); // the date is as wide as its text
}

void FrmMain::showChosenChapter()
{
    m_chapterBar->recordset()->findFirstEqual(QStringLiteral("Title"), m_chapterList->currentText());
}

void FrmMain::confirmExit()
{
    if (platform().messageBox(tr("Are you sure you want to end your study?"),
                              programTitle(), MsgIcon::Question, MsgButtons::OkCancel)
        != MsgResult::Ok)
        return;
    platform().beep();
    m_notesDocument->endAsDesigned();
    emit endAsked();
}

void FrmMain::closeEvent(QCloseEvent* e)
{
    // The main window never closes by itself: a close request asks first.
    e->ignore();
    confirmExit();
}

void FrmMain::exitWithoutAsking()
{
    m_notesDocument->endAsDesigned();
    emit endAsked();
}

void FrmMain::showAbout()
{
    platform().beep();
    platform().messageBox(tr("%1, written by the %1 developers for daily study of Proverbs, Version 1.1.0").arg(programTitle()),
                          tr("About %1").arg(programTitle()), MsgIcon::Information, MsgButtons::Ok);
}
