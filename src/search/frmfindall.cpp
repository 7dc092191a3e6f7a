// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmfindall.h"

#include "controls/controltable.h"
#include "controls/picture.h"
#include "controls/placement.h"
#include "controls/style.h"
#include "platform/platform.h"
#include "search/hitlist.h"
#include "search/hitlistmodel.h"
#include "search/typedverse.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <limits>

using controltable::Kind;
using controltable::noTab;

namespace {
template <class W>
QWidget* plain(QWidget* parent)
{
    return new W(parent);
}

// Where it stands until it is placed beside the window that shows the hits.
const QRect placeTwips(6240, 1500, 5520, 6000);

// How many verses like a verse are listed below it.
constexpr int mostLike = 12;
} // namespace

FrmFindAll::FrmFindAll(const Chapters& chapters)
    : Form(QStringLiteral("frmFindAll"), tr("Search All Chapters"), placeTwips, Frame::FixedDialogNoClose)
    , m_search(std::make_shared<versesearch::VerseSearch>(chapters()))
{
    buildControls();
    m_list->hits()->setSearch(m_search);
}

void FrmFindAll::setShownIn(QWidget* window, const QList<QWidget*>& keptClear)
{
    m_shownIn = window;
    m_keptClear = {keptClear.begin(), keptClear.end()};
}

void FrmFindAll::place()
{
    if (!m_shownIn || !m_shownIn->screen())
        return;
    QList<QRect> kept;
    for (const QWidget* w : m_keptClear) {
        if (w && w->isVisible())
            kept << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const QRect framed = placement::besideKeptClear(frameGeometry().size(), m_shownIn->screen()->availableGeometry(),
                                                    m_shownIn->frameGeometry(), kept);
    setGeometry(framed - frame);
}

void FrmFindAll::buildControls()
{
    using namespace colors;
    controltable::fillBackground(this, teal);
    const QFont bold = fonts::systemBold();
    QPushButton* close = nullptr;
    Picture* picture = nullptr;
    const controltable::Control controls[] = {
        // kind          design name    kept in       parent  left, top, width, height  caption              background  text  font                  tab    make
        {Kind::LineEdit, "txtFindAll",  m_words,      {},     {120, 120, 3975, 375},    {},                  {},         {},   fonts::defaultFont(), 0},
        {Kind::Button,   "cmdCloseAll", close,        {},     {4200, 120, 1215, 375},   tr("&Close"),        {},         {},   bold,                 5},
        {Kind::CheckBox, "chkFindAll",  m_ignoreCase, {},     {120, 600, 1575, 375},    tr("Ignore Case"),   teal,       navy, bold,                 2},
        {Kind::Made,     "optAllWords", m_allWords,   {},     {1800, 600, 1455, 375},   tr("&All Words"),    teal,       navy, bold,                 3,     plain<QRadioButton>},
        {Kind::Made,     "optPhrase",   m_phrase,     {},     {3300, 600, 1095, 375},   tr("P&hrase"),       teal,       navy, bold,                 4,     plain<QRadioButton>},
        {Kind::Picture,  "Image1",      picture,      {},     {4560, 540, 480, 480}},
        {Kind::Heading,  "lblHits",     m_count,      {},     {120, 1140, 5280, 255},   {},                  teal,       navy, bold,                 noTab},
        {Kind::Made,     "lstHits",     m_list,       {},     {120, 1440, 5280, 4440},  {},                  lightGrey,  navy, fonts::sans(),        1,     plain<HitList>},
    };
    controltable::build(this, controls);

    m_words->setAccessibleName(tr("Words to find"));
    m_words->setMaxLength(std::numeric_limits<int>::max());
    m_ignoreCase->setChecked(true);
    m_allWords->setChecked(true);
    m_list->setAccessibleName(tr("Verses found"));
    m_count->setAccessibleDescription(tr("verses found"));
    m_count->hide(); // nothing typed: no count, and no empty line for a screen reader
    picture->setAccessibleName(tr("A red book"));
    picture->setPicture(QStringLiteral(":/pictures/redbook.svg"));
    setCancelButton(close);

    connect(m_words, &QLineEdit::textChanged, this, &FrmFindAll::refresh);
    connect(m_ignoreCase, &QCheckBox::toggled, this, &FrmFindAll::refresh);
    connect(m_allWords, &QRadioButton::toggled, this, &FrmFindAll::refresh);
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& i) {
        // A row made current by the keys alone is not selected: it becomes the one selected.
        if (!m_list->selectionModel()->hasSelection())
            m_list->showRow(i.row());
        choose(i.row());
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_words, &QLineEdit::returnPressed, this, &FrmFindAll::chooseFirst);
}

void FrmFindAll::showVersesLike(const QString& reference)
{
    m_words->setText(reference);
    focusWords();
}

void FrmFindAll::refresh()
{
    const QString typed = m_words->text();
    const auto mode = m_allWords->isChecked() ? versesearch::Mode::AllWords : versesearch::Mode::Phrase;
    HitListModel* model = m_list->hits();
    const QString before = model->summary();
    if (!listVersesLike(typed))
        model->setHits(m_search->find(typed, mode, m_ignoreCase->isChecked()),
                       std::any_of(typed.begin(), typed.end(), [](QChar c) { return !c.isSpace(); }));
    const bool verseWasShown = !m_words->accessibleDescription().isEmpty();
    if (model->summary() == before && !verseWasShown)
        return;
    // A label's name is its text: a screen reader hears the new count as a name change.
    m_count->setText(model->summary());
    m_count->setVisible(!model->summary().isEmpty());
    describe(m_list, model->summary());
    describe(m_words, {}); // the verse shown is no hit of these words
}

// A reference typed or pasted lists its verse and the verses like it; false for words.
bool FrmFindAll::listVersesLike(const QString& typed)
{
    const std::optional<typedverse::Place> place = typedverse::leadingVerse(typed);
    const int verse = place ? m_search->indexOf(place->chapter, place->verse) : -1;
    if (verse < 0)
        return false;
    if (!m_likes)
        m_likes = std::make_unique<likeverses::LikeVerses>(*m_search);
    m_list->hits()->setVersesLike(m_likes->list(verse, mostLike));
    return true;
}

void FrmFindAll::choose(int row)
{
    HitListModel* model = m_list->hits();
    if (row < 0 || row >= model->rowCount())
        return;
    const versesearch::Verse& verse = model->verse(row);
    const auto& spans = model->hit(row).spans;
    // The matched words from the first to the last: all of "a soft answer" for "answer soft".
    const qsizetype start = spans.isEmpty() ? 0 : spans.front().start;
    const qsizetype end = spans.isEmpty() ? 0 : spans.back().start + spans.back().length;
    emit hitChosen(verse.title, int(verse.inChapter + start), int(end - start));

    // A screen reader hears a description change of the control it reads: the list,
    // or the words box after Enter there.
    const QString shown = tr("Proverbs %1:%2 shown").arg(verse.chapter).arg(verse.number);
    describe(m_list, tr("%1; %2").arg(shown, model->summary()));
    describe(m_words, shown);
}

void FrmFindAll::describe(QWidget* control, const QString& description)
{
    // Qt 6.4 changes the description without telling the screen reader.
    control->setAccessibleDescription(description);
    QAccessibleEvent changed(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void FrmFindAll::chooseFirst()
{
    if (m_list->hits()->rowCount() == 0) {
        platform().beep(); // no hit to show
        return;
    }
    m_list->showRow(0);
    choose(0);
}

void FrmFindAll::enterList()
{
    if (!m_list->currentIndex().isValid() && m_list->hits()->rowCount() > 0)
        m_list->showRow(0);
    m_list->setFocus(Qt::TabFocusReason);
}

void FrmFindAll::focusWords()
{
    m_words->setFocus(Qt::OtherFocusReason);
    m_words->selectAll();
    if (isActiveWindow())
        return;
    // The line edit puts its cursor back once the window is active, in a call of its
    // own that it queues: select again after that.
    m_selectWordsWhenActive = true;
}

void FrmFindAll::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && m_selectWordsWhenActive && QApplication::activeWindow() == this) {
        m_selectWordsWhenActive = false;
        QMetaObject::invokeMethod(m_words, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

void FrmFindAll::step(int by)
{
    const int rows = m_list->hits()->rowCount();
    const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    int row = current + by;
    if (current < 0)
        row = by > 0 ? 0 : rows - 1;
    if (row < 0 || row >= rows) {
        platform().beep(); // no hit further on
        return;
    }
    m_list->showRow(row);
    choose(row);
}

void FrmFindAll::showEvent(QShowEvent* e)
{
    if (!m_placed && !e->spontaneous()) {
        m_placed = true; // where the user puts it later, it stays
        place();
    }
    // A tool window of the other, kept above it while both show. (A window of its own
    // for Qt: as its child it would take the other's menu keys, Ctrl+C among them.)
    if (m_shownIn && m_shownIn->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(m_shownIn->windowHandle());
    // Ctrl+G and Ctrl+Shift+G are read before any control of the two windows sees them.
    qApp->installEventFilter(this);
    Form::showEvent(e);
}

void FrmFindAll::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    Form::hideEvent(e);
    if (!e->spontaneous()) // put away by the program, not minimised
        emit closed();
}

bool FrmFindAll::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return Form::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (watched == m_words && key->key() == Qt::Key_Down && mods == Qt::NoModifier) {
        enterList();
        return true;
    }
    if (key->key() != Qt::Key_G || (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier)))
        return Form::eventFilter(watched, e);
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window != this && (!m_shownIn || window != m_shownIn))
        return Form::eventFilter(watched, e);
    step(mods & Qt::ShiftModifier ? -1 : 1);
    return true;
}

void FrmFindAll::closeEvent(QCloseEvent* e)
{
    // No close box; should the window manager still ask (Alt+F4), it leaves as Close does.
    e->ignore();
    hide();
}
