// SPDX-License-Identifier: GPL-3.0-or-later
#include "programwindows.h"

#include "app/frmprovs.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "notes/notesdocument.h"
#include "platform/platform.h"
#include "records/recordsource.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"
#include "search/frmfindall.h"
#include "search/passage.h"

#include <QTimer>

namespace {
// The chapters the main window reads, every record of its chapter table.
QList<versesearch::Chapter> chaptersOf(const RecordSource& records)
{
    const QStringList titles = records.values(QStringLiteral("title"));
    const QStringList texts = records.values(QStringLiteral("chapter"));
    QList<versesearch::Chapter> chapters;
    for (qsizetype i = 0; i < titles.size() && i < texts.size(); ++i)
        chapters.append({titles[i], texts[i]});
    return chapters;
}
} // namespace

ProgramWindows::ProgramWindows(std::function<NotesStore&()> store, QString notesFile)
    : m_store(std::move(store))
    , m_notesFile(std::move(notesFile))
    , m_splash([this] { return makeSplash(); })
    , m_main([this] { return makeMain(); })
    // Each find dialog asks for its box when it searches: the information window may
    // have been closed and is then made again, hidden.
    , m_findInProverbs([this] { return new FrmFind(FrmFind::proverbs(), [this]() -> TextBox& { return m_main->proverbsBox(); }); })
    , m_findInNotes([this] { return new FrmFind(FrmFind::notes(), [this]() -> TextBox& { return m_main->notesBox(); }); })
    , m_findInInformation([this] { return new FrmFind(FrmFind::info(), [this]() -> TextBox& { return m_information->informationBox(); }); })
    , m_findAll([this] { return makeFindAll(); })
    , m_information([this] { return makeInformation(); })
    , m_help([] { return new FrmHelp; })
    , m_bookshelf([] { return new FrmBook; })
    , m_intro([this] { return makeIntro(); })
    , m_outline([] { return new FrmOutline; })
    , m_scripture([] { return new FrmReal; })
{
}

ProgramWindows::~ProgramWindows() = default;

template <class F>
void ProgramWindows::forEachSlot(F f)
{
    f(m_splash); f(m_main); f(m_findInProverbs); f(m_findInNotes); f(m_findInInformation);
    f(m_findAll); f(m_information); f(m_help); f(m_bookshelf); f(m_intro); f(m_outline); f(m_scripture);
}

void ProgramWindows::start()
{
    m_splash.show();
}

void ProgramWindows::keepUnsavedNotes()
{
    if (m_main.isCreated())
        m_main->notesDocument().keepUnsavedNow();
}

void ProgramWindows::destroyAll()
{
    forEachSlot([](auto& slot) { slot.destroy(); });
}

bool ProgramWindows::anyCreated()
{
    bool any = false;
    forEachSlot([&](auto& slot) { any = any || slot.isCreated(); });
    return any;
}

FrmProvS* ProgramWindows::makeSplash()
{
    auto* w = new FrmProvS;
    connect(w, &FrmProvS::timeUp, this, &ProgramWindows::showMainAfterSplash);
    // The four seconds are idle time: the main window's pictures get drawn now,
    // so that its creation after the tick finds them ready.
    QTimer::singleShot(0, w, &FrmMain::drawPicturesAhead);
    return w;
}

FrmMain* ProgramWindows::makeMain()
{
    auto* w = new FrmMain(m_store());
    connect(w, &FrmMain::introAsked, this, [this] { m_intro.show(); });
    connect(w, &FrmMain::informationAsked, this, &ProgramWindows::showInformationAtFirstRecord);
    connect(w, &FrmMain::helpAsked, this, &ProgramWindows::showHelpAtFirstRecord);
    connect(w, &FrmMain::bookshelfAsked, this, [this] { m_bookshelf.show(); });
    connect(w, &FrmMain::scriptureAsked, this, [this] { m_scripture.show(); });
    connect(w, &FrmMain::findInProverbsAsked, this, [this] { m_findInProverbs.show(); });
    connect(w, &FrmMain::findInNotesAsked, this, [this] { m_findInNotes.show(); });
    connect(w, &FrmMain::findAllAsked, this, [this] {
        m_findAll.show();
        m_findAll->focusWords();
    });
    connect(w, &FrmMain::endAsked, this, &ProgramWindows::endProgram);
    connect(w, &FrmMain::versesLikeAsked, this, [this](const QString& reference) {
        m_findAll.show();
        m_findAll->showVersesLike(reference);
    });
    w->notesBox().setChapters([w] { return chaptersOf(w->chapterSource()); });
    connect(&w->notesBox(), &NotesBox::verseAsked, this, &ProgramWindows::showReference);
    return w;
}

FrmInfo* ProgramWindows::makeInformation()
{
    auto* w = new FrmInfo;
    connect(w, &FrmInfo::mainAsked, this, [this] { m_main.show(); });
    connect(w, &FrmInfo::outlineAsked, this, [this] { m_outline.show(); });
    connect(w, &FrmInfo::findAsked, this, [this] { m_findInInformation.show(); });
    return w;
}

FrmFindAll* ProgramWindows::makeFindAll()
{
    // The verses are those the main window reads, so a hit's place is a place in its chapter text.
    auto* w = new FrmFindAll([this] { return chaptersOf(m_main->chapterSource()); });
    // Placed beside the main window where it covers neither the chapter text nor the notes and their buttons.
    QList<QWidget*> keptClear;
    for (const char* name : {"txtProverbs", "txtNotes", "Picture1", "Picture2", "cmdANnew", "cmdANopen", "cmdANsave",
                             "cmdANcopy", "cmdANprint"})
        keptClear << m_main->findChild<QWidget*>(QLatin1String(name));
    w->setShownIn(&m_main.get(), keptClear);
    connect(w, &FrmFindAll::hitChosen, this, &ProgramWindows::showVerses);
    connect(w, &FrmFindAll::closed, this, [this] {
        if (m_main.isCreated())
            m_main->proverbsBox().clearMark();
    });
    return w;
}

void ProgramWindows::showVerses(const QString& title, int start, int length)
{
    m_main->showChapter(title);
    TextBox& box = m_main->proverbsBox();
    // The start first, then the end: as much of the verses as the box holds is in view.
    box.setSelection(start, 0);
    box.setSelection(start, length);
    // The focus stays where it is (the hit list, the notes), where the box's own
    // selection does not show.
    box.markSelection();
}

void ProgramWindows::showReference(int chapter, int firstVerse, int lastVerse)
{
    const references::Passage p = references::passageOf(chaptersOf(m_main->chapterSource()),
                                                        {0, 0, chapter, firstVerse, lastVerse});
    if (!p.title.isEmpty())
        showVerses(p.title, int(p.start), int(p.length));
}

FrmIntro* ProgramWindows::makeIntro()
{
    auto* w = new FrmIntro;
    connect(w, &FrmIntro::outlineAsked, this, [this] { m_outline.show(); });
    return w;
}

void ProgramWindows::showMainAfterSplash()
{
    // The main window is built while the splash still shows, so the screen is never
    // left empty while it is made; the program itself ends only through its exit commands.
    FrmMain& main = m_main.get();
    m_splash.destroy();
    m_main.show();
    // Once the window shows: what an earlier run left, and the file asked for.
    QTimer::singleShot(0, &main, [&main, file = m_notesFile] { main.notesDocument().start(file); });
}

// Opened from the main window, these two start again at their first record.
void ProgramWindows::showInformationAtFirstRecord()
{
    m_information.show();
    m_information->moveFirst();
}

void ProgramWindows::showHelpAtFirstRecord()
{
    m_help.show();
    m_help->moveFirst();
}

void ProgramWindows::endProgram()
{
    destroyAll();
    platform().quit();
}
