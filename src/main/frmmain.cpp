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
#include "records/criterion.h"
#include "records/databar.h"
#include "records/recordsource.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {
template <class W>
W* named(W* w, const QString& name, QRect geometry)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// The pictures of the window, and where they stand.
const QString redBook = QStringLiteral(":/pictures/redbook.svg");
const QString bookshelf = QStringLiteral(":/pictures/bookshelf.svg");
const QString pencil = QStringLiteral(":/pictures/pencil.svg");
const QString binoculars = QStringLiteral(":/pictures/binoculars.svg");
const QString lightBulb = QStringLiteral(":/pictures/lightbulb.svg");
const QRect image1Place = twips::rect(4080, 6480, 615, 615);
const QRect image2Place = twips::rect(120, 0, 480, 480);
const QPoint pencilPoint(1, 30);
const QPoint lightBulbPoint(16, 16);
} // namespace

void FrmMain::drawPicturesAhead()
{
    Picture::icon(redBook);
    Picture::render(bookshelf, image1Place.size());
    Picture::pointer(pencil, pencilPoint);
    Picture::render(binoculars, image2Place.size());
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

    buildReader();
    buildNotes();
    buildClockAndCommands();
    buildMenus();
    setTabOrder();
    nameForAccessibility();
    new FocusRing(this);
    contextmenukey::install(this);

    // The client area lies at a fixed place and size; the menu bar sits above it.
    const int menuHeight = menuBar()->sizeHint().height();
    const QRect area = twips::rect(60, 690, 11850, 7890);
    setGeometry(area.x(), area.y() - menuHeight, area.width(), area.height() + menuHeight);

    Form_Load();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);
    Timer1->start();

    DataP1->open();
    txtProverbs->setFocus();
}

FrmMain::~FrmMain() = default;

TextBox& FrmMain::notesBox()
{
    return *txtNotes;
}

QPushButton* FrmMain::button(const QString& name, const QString& text, QRect geometry, bool systemFont)
{
    auto* b = named(new QPushButton(text, centralWidget()), name, geometry);
    b->setAutoDefault(false);
    if (systemFont)
        b->setFont(fonts::systemBold());
    return b;
}

void FrmMain::buildReader()
{
    QWidget* c = centralWidget();
    txtProverbs = named(new TextBox(c), QStringLiteral("txtProverbs"), twips::rect(600, 720, 5415, 5535));
    txtProverbs->setLocked(true);
    txtProverbs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setColors(txtProverbs, colors::lightGrey, colors::navy);
    txtProverbs->setFont(fonts::timesBold());

    txtTitle = named(new TextBox(c), QStringLiteral("txtTitle"), twips::rect(2520, 360, 1695, 375));
    txtTitle->setMultiLine(false);
    txtTitle->setLocked(true);
    txtTitle->setFrameShape(QFrame::NoFrame);
    txtTitle->setCentred(true);
    setColors(txtTitle, colors::teal, colors::navy);
    txtTitle->setFont(fonts::systemBold());

    Combo1 = named(new QComboBox(c), QStringLiteral("Combo1"), twips::rect(600, 7080, 2775, 360));
    // Colours and font first: each change lays the list of items out again.
    setColors(Combo1, colors::lightGrey, colors::navy);
    Combo1->setFont(fonts::systemBold());
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // Typing selects no chapter: no completion, and the edit field's text is never matched.
    Combo1->setCompleter(nullptr);
    Combo1->setDuplicatesEnabled(true);
    // QComboBox would select an item whose text was typed once editing finishes.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    // The items are the chapters' titles in pad.mdb, which a choice looks up: not translated.
    QStringList chapters;
    for (int i = 1; i <= 31; ++i)
        chapters << QStringLiteral("Chapter %1").arg(i);
    Combo1->addItems(chapters);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(tr("Chapters"));
    Combo1->setMaxVisibleItems(12);
    shortcuts::yieldToMenus(Combo1);
    connect(Combo1, &QComboBox::activated, this, &FrmMain::Combo1_Click);

    DataP1 = named(new DataBar(QStringLiteral("pad.mdb"), QStringLiteral("pad"),
                               {QStringLiteral("title"), QStringLiteral("chapter")}, c),
                   QStringLiteral("DataP1"), twips::rect(600, 6720, 2775, 375));
    DataP1->setCaption(tr("      Proverbs"));
    setColors(DataP1, colors::teal, colors::darkRed);
    DataP1->setFont(fonts::systemBold());
    DataP1->bind(txtTitle, QStringLiteral("title"));
    DataP1->bind(txtProverbs, QStringLiteral("chapter"));

    Label1 = named(new QLabel(tr("To Info Area"), c), QStringLiteral("Label1"),
                   twips::rect(3600, 7200, 1575, 255));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColors(Label1, colors::teal, colors::darkRed);
    Label1->setFont(fonts::systemBold());

    Image1 = named(new Picture(c), QStringLiteral("Image1"), image1Place);
    Image1->setPicture(bookshelf);
    Image1->setPointer(pencil, pencilPoint);
    // F2 reaches the information area from the keyboard; the tooltip names the key.
    Image1->setOpens(tr("Open the information area"), Qt::Key_F2);
    connect(Image1, &Picture::clicked, this, &FrmMain::Image1_Click);
}

void FrmMain::buildNotes()
{
    QWidget* c = centralWidget();
    txtNotes = named(new NotesBox(c), QStringLiteral("txtNotes"), twips::rect(6840, 1200, 4295, 4815));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setColors(txtNotes, colors::lightGrey, colors::darkRed);
    txtNotes->setFont(fonts::timesBold());

    Picture1 = named(new QFrame(c), QStringLiteral("Picture1"), twips::rect(6840, 6000, 4295, 270));
    Picture1->setFrameShape(QFrame::Box);
    setColors(Picture1, colors::lightGrey, colors::darkRed);
    lblFileName = named(new QLabel(Picture1), QStringLiteral("lblFileName"), twips::rect(1560, 0, 915, 300));
    lblFileName->setFrameShape(QFrame::Box);
    lblFileName->setAlignment(Qt::AlignCenter);
    setColors(lblFileName, colors::lightGrey, colors::darkRed);
    lblFileName->hide(); // an empty auto-sized label shows nothing

    cmdANnew = button(QStringLiteral("cmdANnew"), tr("New"), twips::rect(7560, 720, 705, 495), false);
    cmdANopen = button(QStringLiteral("cmdANopen"), tr("Open"), twips::rect(8280, 720, 705, 495), false);
    cmdANsave = button(QStringLiteral("cmdANsave"), tr("Save"), twips::rect(9000, 720, 705, 495), false);
    cmdANcopy = button(QStringLiteral("cmdANcopy"), tr("Copy"), twips::rect(9720, 720, 705, 495), false);
    cmdANprint = button(QStringLiteral("cmdANprint"), tr("Print"), twips::rect(10440, 720, 705, 495), false);
    connect(cmdANnew, &QPushButton::clicked, this, &FrmMain::mnuFileNewPage_Click);
    connect(cmdANopen, &QPushButton::clicked, this, &FrmMain::mnuFileOpenNotes_Click);
    connect(cmdANsave, &QPushButton::clicked, this, &FrmMain::mnuFileSave_Click);
    connect(cmdANcopy, &QPushButton::clicked, this, &FrmMain::cmdANcopy_Click);
    connect(cmdANprint, &QPushButton::clicked, this, &FrmMain::mnuFilePrint_Click);

    Picture2 = named(new QFrame(c), QStringLiteral("Picture2"), twips::rect(6840, 720, 705, 495));
    Picture2->setFrameShape(QFrame::Panel);
    Picture2->setFrameShadow(QFrame::Sunken);
    Image2 = named(new Picture(Picture2), QStringLiteral("Image2"), image2Place);
    Image2->setPicture(binoculars);
    Image2->setPointer(lightBulb, lightBulbPoint);
    Image2->setOpens(tr("Open Find in your Notes"));
    connect(Image2, &Picture::clicked, this, &FrmMain::Image2_Click);

    m_notesDocument = std::make_unique<NotesDocument>(txtNotes, lblFileName);
}

void FrmMain::buildClockAndCommands()
{
    QWidget* c = centralWidget();
    lblDate = named(new QLabel(c), QStringLiteral("lblDate"), twips::rect(5520, 360, 75, 240));
    setColors(lblDate, colors::teal, colors::navy);
    lblDate->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 9.75, 700));
    LblTime = named(new QLabel(c), QStringLiteral("LblTime"), twips::rect(6840, 120, 735, 255));
    setColors(LblTime, colors::teal, colors::navy);

    cmdExit = button(QStringLiteral("cmdExit"), tr("E&xit"), twips::rect(10080, 7080, 1335, 495), true);
    connect(cmdExit, &QPushButton::clicked, this, &FrmMain::cmdExit_Click);
    cmdIntro = button(QStringLiteral("cmdIntro"), tr("&Intro"), twips::rect(6480, 7080, 1335, 495), true);
    connect(cmdIntro, &QPushButton::clicked, this, &FrmMain::cmdIntro_Click);
}

QAction* FrmMain::item(QMenu* menu, const QString& name, const QString& text,
                       const QKeySequence& shortcut, void (FrmMain::*handler)())
{
    auto* a = menu->addAction(text);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

void FrmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [bar](const QString& name, const QString& text) {
        QMenu* m = bar->addMenu(text);
        m->setObjectName(name);
        return m;
    };
    mnuFile = menu(QStringLiteral("mnuFile"), tr("&File"));
    mnuFileNewPage = item(mnuFile, QStringLiteral("mnuFileNewPage"), tr("&New Page"), {}, &FrmMain::mnuFileNewPage_Click);
    mnuFileOpenNotes = item(mnuFile, QStringLiteral("mnuFileOpenNotes"), tr("&Open Notes"), Qt::CTRL | Qt::Key_O, &FrmMain::mnuFileOpenNotes_Click);
    mnuFileSave = item(mnuFile, QStringLiteral("mnuFileSave"), tr("&Save Notes"), Qt::CTRL | Qt::Key_S, &FrmMain::mnuFileSave_Click);
    mnuFileSaveAs = item(mnuFile, QStringLiteral("mnuFileSaveAs"), tr("Save &As"), Qt::Key_F3, &FrmMain::mnuFileSaveAs_Click);
    mnuFilePrint = item(mnuFile, QStringLiteral("mnuFilePrint"), tr("&Print"), Qt::CTRL | Qt::Key_P, &FrmMain::mnuFilePrint_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep"));
    mnuFileExit = item(mnuFile, QStringLiteral("mnuFileExit"), tr("E&xit"), Qt::CTRL | Qt::Key_Q, &FrmMain::mnuFileExit_Click);

    mnuEdit = menu(QStringLiteral("mnuEdit"), tr("&Edit"));
    mnuEditCopy = item(mnuEdit, QStringLiteral("mnuEditCopy"), tr("&Copy"), Qt::CTRL | Qt::Key_C, &FrmMain::mnuEditCopy_Click);
    mnuEditCut = item(mnuEdit, QStringLiteral("mnuEditCut"), tr("Cu&t"), Qt::CTRL | Qt::Key_X, &FrmMain::mnuEditCut_Click);
    mnuEditPaste = item(mnuEdit, QStringLiteral("mnuEditPaste"), tr("&Paste"), Qt::CTRL | Qt::Key_V, &FrmMain::mnuEditPaste_Click);
    txtNotes->setClipboardActions(mnuEditCut, mnuEditCopy, mnuEditPaste);

    mnuFormat = menu(QStringLiteral("mnuFormat"), tr("F&ormat"));
    mnuFormatFont = item(mnuFormat, QStringLiteral("mnuFormatFont"), tr("&Font"), Qt::CTRL | Qt::Key_F, &FrmMain::mnuFormatFont_Click);
    mnuFormatBold = item(mnuFormat, QStringLiteral("mnuFormatBold"), tr("&Bold"), Qt::CTRL | Qt::Key_B, &FrmMain::mnuFormatBold_Click);
    mnuFormatBold->setCheckable(true);
    m_notesDocument->setMenuItems(mnuEditCopy, mnuEditCut, mnuFormatBold);

    mnuSearch = menu(QStringLiteral("mnuSearch"), tr("&Search"));
    mnuSearchProverbs = item(mnuSearch, QStringLiteral("mnuSearchProverbs"), tr("Search &Proverbs"), Qt::CTRL | Qt::Key_Z, &FrmMain::mnuSearchProverbs_Click);
    mnuSearchNotes = item(mnuSearch, QStringLiteral("mnuSearchNotes"), tr("Search &Notes"), {}, &FrmMain::mnuSearchNotes_Click);

    mnuHelp = menu(QStringLiteral("mnuHelp"), tr("&Help"));
    mnuHelpAbout = item(mnuHelp, QStringLiteral("mnuHelpAbout"), tr("&About This Program"), {}, &FrmMain::mnuHelpAbout_Click);
    mnuHelpHowTo = item(mnuHelp, QStringLiteral("mnuHelpHowTo"), tr("&How to Use This Program"), Qt::Key_F1, &FrmMain::mnuHelpHowTo_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpSep1"));
    mnuHelpBookShelf = item(mnuHelp, QStringLiteral("mnuHelpBookShelf"), tr("&Book Shelf"), {}, &FrmMain::mnuHelpBookShelf_Click);
    mnuHelpRealHelp = item(mnuHelp, QStringLiteral("mnuHelpRealHelp"), tr("&Real Help"), {}, &FrmMain::mnuHelpRealHelp_Click);
}

void FrmMain::nameForAccessibility()
{
    // Buttons are named by their captions and labels by what they show; these
    // controls show no caption.
    txtProverbs->setAccessibleName(tr("Chapter text"));
    txtTitle->setAccessibleName(tr("Chapter title"));
    txtNotes->setAccessibleName(tr("Notes"));
    Combo1->setAccessibleName(tr("Chapters"));
    DataP1->setAccessibleName(tr("Proverbs chapters"));
    Image1->setAccessibleName(tr("To Info Area"));
    Image2->setAccessibleName(tr("Search Notes"));
    Picture1->setAccessibleName(tr("Notes file"));
    // A name would replace the text: a screen reader would say "time", never the time.
    lblFileName->setAccessibleDescription(tr("notes file"));
    lblDate->setAccessibleDescription(tr("date"));
    LblTime->setAccessibleDescription(tr("time"));
}

void FrmMain::setTabOrder()
{
    const QList<QWidget*> order = {txtProverbs, txtNotes, cmdExit, cmdANnew, cmdANopen, cmdANsave,
                                   cmdANcopy, cmdANprint, cmdIntro, txtTitle, Combo1};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void FrmMain::Form_Load()
{
    const QDateTime now = platform().now();
    lblDate->setText(clockformat::date(now.date(), platform().locale()));
    lblDate->adjustSize();
    LblTime->setText(clockformat::time(now.time()));
}

void FrmMain::Timer1_Timer()
{
    const QDateTime now = platform().now();
    LblTime->setText(clockformat::time(now.time()));
    lblDate->setText(clockformat::date(now.date(), platform().locale()));
    lblDate->adjustSize();
}

void FrmMain::cmdExit_Click()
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
    cmdExit_Click();
}

void FrmMain::mnuFileExit_Click()
{
    m_notesDocument->endAsDesigned();
    emit endAsked();
}

void FrmMain::mnuHelpAbout_Click()
{
    platform().beep();
    platform().messageBox(tr("%1, written by the %1 developers for daily study of Proverbs, Version 1.1.0").arg(programTitle()),
                          tr("About %1").arg(programTitle()), MsgIcon::Information, MsgButtons::Ok);
}

void FrmMain::Combo1_Click()
{
    DataP1->recordset()->findFirst(Criterion::build(QStringLiteral("Title"), Combo1->currentText()));
}

void FrmMain::cmdIntro_Click() { emit introAsked(); }
void FrmMain::Image2_Click() { emit findInNotesAsked(); }
void FrmMain::mnuSearchProverbs_Click() { emit findInProverbsAsked(); }
void FrmMain::mnuSearchNotes_Click() { emit findInNotesAsked(); }
void FrmMain::mnuHelpBookShelf_Click() { emit bookshelfAsked(); }
void FrmMain::mnuHelpRealHelp_Click() { emit scriptureAsked(); }
void FrmMain::Image1_Click() { emit informationAsked(); }
void FrmMain::mnuHelpHowTo_Click() { emit helpAsked(); }

// The notes commands belong to the notes document.
void FrmMain::mnuFileNewPage_Click() { m_notesDocument->newPage(); }
void FrmMain::mnuFileOpenNotes_Click() { m_notesDocument->open(); }
void FrmMain::mnuFileSave_Click() { m_notesDocument->save(); }
void FrmMain::mnuFileSaveAs_Click() { m_notesDocument->saveAs(); }
void FrmMain::mnuFilePrint_Click() { m_notesDocument->print(); }
void FrmMain::cmdANcopy_Click() { m_notesDocument->copyButton(); }
void FrmMain::mnuEditCopy_Click() { m_notesDocument->copy(); }
void FrmMain::mnuEditCut_Click() { m_notesDocument->cut(); }
void FrmMain::mnuEditPaste_Click() { m_notesDocument->paste(); }
void FrmMain::mnuFormatFont_Click() { m_notesDocument->chooseFont(); }
void FrmMain::mnuFormatBold_Click() { m_notesDocument->toggleBold(); }
