// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesbox.h"

#include "controls/exacttext.h"
#include "controls/style.h"
#include "storage/cp1252.h"
#include "notes/keyfilter.h"
#include "notes/referencehighlighter.h"
#include "search/passage.h"
#include "storage/notesfile.h"
#include "platform/platform.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <cmath>
#include <utility>

NotesBox::NotesBox(QWidget* parent)
    : TextBox(parent)
{
    setFontAttributes(m_font);
    new ReferenceHighlighter(document()); // the document's child
    viewport()->setMouseTracking(true);     // a link under the pointer with Ctrl held
    // Every change of the text passes here, whatever made it. Only an edit makes a
    // new undo step; Open puts text in with undo off, and Undo and Redo go back to
    // states that kept the limits, so those are let through.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { m_newUndoStep = true; });
    connect(document(), &QTextDocument::contentsChange, this, &NotesBox::checkChange);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { m_kept.changed(from, removed, added); });
    connect(document(), &QTextDocument::contentsChanged, this, &NotesBox::refuseBrokenChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &NotesBox::noteSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &NotesBox::noteSelection);
}

const QByteArray* NotesBox::exactBytes()
{
    bool exact = false;
    const QByteArray& bytes = m_kept.bytes(&exact);
    return exact ? &bytes : nullptr;
}

void NotesBox::openText(QString&& text, QByteArray fileBytes)
{
    m_openedBytes = std::move(fileBytes);
    setText(std::move(text));
    m_openedBytes = QByteArray();
}

void NotesBox::shownTextSet(const QString& shown)
{
    if (m_openedBytes.isNull())
        m_kept.reset(shown);
    else
        m_kept.reset(std::move(m_openedBytes)); // no need to encode what the file holds
}

void NotesBox::noteSelection()
{
    if (m_broken != Paste::Done)
        return; // keep the selection from before the change that is about to be undone
    const QTextCursor c = textCursor();
    m_anchor = c.anchor();
    m_position = c.position();
}

void NotesBox::checkChange(int from, int removed, int added)
{
    const qsizetype lengthBefore = std::exchange(m_length, length());
    const int paragraphsBefore = std::exchange(m_paragraphs, document()->blockCount());
    if (!std::exchange(m_newUndoStep, false) || m_broken != Paste::Done)
        return;
    // Text put in whole (Open) may be over a limit already: a change that makes it
    // no worse is let through, such as a deletion inside one paragraph.
    const bool insideOneParagraph = m_paragraphs == paragraphsBefore
        && document()->findBlock(from) == document()->findBlock(from + added);
    if (m_length > lengthBefore && m_length > notesfile::longestNotes)
        m_broken = Paste::NotesTooLong;
    else if (!(insideOneParagraph && added <= removed) && paragraphTooLong(from, added))
        m_broken = Paste::ParagraphTooLong;
}

bool NotesBox::paragraphTooLong(int from, int added) const
{
    // Paragraphs are blocks here, and a block holds its paragraph's model
    // characters one for one.
    const QTextBlock last = document()->findBlock(from + added);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() - 1 > longestParagraph)
            return true;
        if (b == last)
            break;
    }
    return false;
}

void NotesBox::refuseBrokenChange()
{
    // Qt adds typing to the previous undo step while the document counts as
    // modified; kept unmodified, every edit is an undo step of its own, and
    // undoing the one refused takes back nothing else.
    document()->setModified(false);
    if (m_broken == Paste::Done || m_refusing)
        return;
    m_refusing = true;
    document()->undo();
    document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    m_refused = std::exchange(m_broken, Paste::Done);
    QTextCursor c = textCursor();
    c.setPosition(m_anchor);
    c.setPosition(m_position, QTextCursor::KeepAnchor);
    setTextCursor(c);
    m_refusing = false;
    if (!m_quiet)
        platform().beep();
}

void NotesBox::setSelText(const QString& text)
{
    const int start = selStart();
    const int length = selLength();
    m_refused = Paste::Done;
    TextBox::setSelText(text);
    if (m_refused != Paste::Done)
        setSelection(start, length); // exact, even between a CR and its LF
}

NotesBox::Paste NotesBox::pasteText(const QString& text)
{
    // Shown as it will be saved: what the notes file cannot hold becomes '?' at once.
    m_quiet = true;
    setSelText(cp1252::narrow(text));
    m_quiet = false;
    return m_refused;
}

void NotesBox::insertFromMimeData(const QMimeData* source)
{
    // The guard refuses what breaks a limit once the whole edit is done: for a drag,
    // taking the text out and putting it in again.
    if (!isReadOnly() && source)
        insertAtCaret(cp1252::narrow(exacttext::fromMime(*source)));
}

void NotesBox::setFontAttributes(const FontAttributes& font)
{
    m_font = font;
    setFont(font.toFont());
    setTextColor(this, font.ForeColor);
}

void NotesBox::keyPressEvent(QKeyEvent* e)
{
    const int code = keyfilter::typedCode(e->key(), e->modifiers(), e->text());
    if (code == keyfilter::noCharacter) {
        TextBox::keyPressEvent(e);
        return;
    }
    if (!keyfilter::accepts(code)) {
        // Refused before the base class sees it, which would select all on Ctrl+A.
        platform().beep();
        e->accept();
        return;
    }
    // Ctrl+H, Ctrl+I and Ctrl+M type the same codes as Backspace, Tab and Enter.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (code == keycode::backspace && ctrl && e->key() != Qt::Key_Backspace) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        TextBox::keyPressEvent(&backspace);
        e->accept();
        return;
    }
    if ((code == keycode::tab && (ctrl || e->key() != Qt::Key_Tab)) || (code == keycode::enter && ctrl)) {
        insertPlainText(code == keycode::tab ? QStringLiteral("\t") : QStringLiteral("\n"));
        e->accept();
        return;
    }
    TextBox::keyPressEvent(e);
}

void NotesBox::inputMethodEvent(QInputMethodEvent* e)
{
    // Text composed by an input method is typed text too.
    for (const QChar c : e->commitString()) {
        const int b = cp1252::toByte(c);
        if (!keyfilter::accepts(b < 0 ? keyfilter::foreign : b)) {
            platform().beep();
            QInputMethodEvent withoutCommit(e->preeditString(), e->attributes());
            TextBox::inputMethodEvent(&withoutCommit);
            e->accept();
            return;
        }
    }
    TextBox::inputMethodEvent(e);
}

void NotesBox::setClipboardActions(QAction* cut, QAction* copy, QAction* paste)
{
    m_clipboardActions = {cut, copy, paste};
}

QMenu* NotesBox::createContextMenu(const references::Reference& reference)
{
    // The box's own commands carry no key: Ctrl+Z is a menu shortcut of the window,
    // and Ctrl+Shift+Z and Ctrl+A type control characters, which the box refuses.
    auto* menu = new QMenu(this);
    const QTextCursor cursor = textCursor();
    if (reference.chapter > 0) {
        QAction* go = menu->addAction(tr("&Go to %1").arg(references::name(reference)), this,
                                      [this, reference] { goTo(reference); });
        go->setObjectName(QStringLiteral("goToReference"));
        menu->addSeparator();
    }
    menu->addAction(tr("&Undo"), this, &NotesBox::undo)->setEnabled(document()->isUndoAvailable());
    menu->addAction(tr("&Redo"), this, &NotesBox::redo)->setEnabled(document()->isRedoAvailable());
    menu->addSeparator();
    for (QAction* a : m_clipboardActions) {
        if (a)
            menu->addAction(a);
    }
    menu->addAction(tr("&Delete"), this, [this] { setSelText(QString()); })
        ->setEnabled(cursor.hasSelection());
    menu->addSeparator();
    menu->addAction(tr("Select &All"), this, &NotesBox::selectAll)->setEnabled(!document()->isEmpty());
    return menu;
}

void NotesBox::contextMenuEvent(QContextMenuEvent* e)
{
    // From the mouse, the reference under it; from the keyboard, the one at the caret.
    const references::Reference r = e->reason() == QContextMenuEvent::Mouse
        ? referenceUnder(e->pos())
        : referenceAt(textCursor().position(), true);
    QMenu* menu = createContextMenu(r);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void NotesBox::setChapters(std::function<QList<versesearch::Chapter>()> chapters)
{
    m_chapters = std::move(chapters);
}

references::Reference NotesBox::referenceAt(int position, bool endCounts) const
{
    const QTextBlock block = document()->findBlock(position);
    const qsizetype inBlock = position - block.position();
    for (const references::Reference& r : ReferenceHighlighter::referencesOf(block)) {
        const qsizetype end = r.position + r.length;
        if (inBlock >= r.position && (inBlock < end || (endCounts && inBlock == end)))
            return r;
    }
    return {};
}

references::Reference NotesBox::referenceUnder(QPoint at) const
{
    const QTextCursor c = cursorForPosition(at);
    const QRect caret = cursorRect(c);
    if (at.y() < caret.top() || at.y() > caret.bottom())
        return {}; // below the last line
    // The caret place nearest the point: the character under it is the one after, or
    // the one before when the point lies to the left of the place.
    int position = c.position();
    if (at.x() < caret.x() && !c.atBlockStart())
        --position;
    else if (c.atBlockEnd())
        return {}; // beyond the end of its line
    return referenceAt(position, false);
}

QString NotesBox::versesTip(const references::Reference& r) const
{
    const references::Passage passage = references::passageOf(m_chapters ? m_chapters() : QList<versesearch::Chapter>{}, r);
    // A long passage shows its first verses; the chapter text shows the rest.
    constexpr qsizetype mostLines = 8;
    QString tip = QStringLiteral("<b>%1</b>").arg(references::name(r).toHtmlEscaped());
    for (qsizetype i = 0; i < passage.lines.size() && i < mostLines; ++i)
        tip += QStringLiteral("<br>") + passage.lines[i].toHtmlEscaped();
    if (passage.lines.size() > mostLines)
        tip += QStringLiteral("<br>\u2026");
    return tip;
}

NotesBox::Underlines NotesBox::linkUnderlines(const QRect& area)
{
    // As the font's own underline is drawn: its place below the baseline, its thickness.
    const QFontMetricsF metrics(font());
    const qreal below = std::ceil(metrics.underlinePos()) + 0.5;
    const QTextCursor cursor = textCursor();
    Underlines lines;
    // The paragraphs the box paints, walked as it walks them.
    QPointF offset = contentOffset();
    for (QTextBlock b = firstVisibleBlock(); b.isValid() && offset.y() <= area.bottom(); b = b.next()) {
        const QRectF r = blockBoundingRect(b).translated(offset);
        offset.ry() += r.height();
        if (r.bottom() < area.top() || !b.isVisible())
            continue;
        const QList<references::Reference> found = ReferenceHighlighter::referencesOf(b);
        if (found.isEmpty())
            continue;
        const QTextLayout* layout = b.layout();
        const QPointF origin = r.topLeft() + layout->position();
        // A long paragraph (whose layout the box keeps) is one shaped run, in which
        // cursorToX counts from the run's start: a frame's time deep in it. There the
        // font measures the line's own text from the line's start instead.
        const bool long_ = layout->cacheEnabled();
        const QString text = long_ ? b.text() : QString();
        // The selected part of the paragraph, whose text has the selection's colour.
        const qsizetype selectedFrom = cursor.selectionStart() - b.position();
        const qsizetype selectedTo = cursor.selectionEnd() - b.position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype lineStart = line.textStart();
            const qsizetype lineEnd = lineStart + line.textLength();
            if (origin.y() + line.y() > area.bottom() || origin.y() + line.y() + line.height() < area.top())
                continue;
            auto xOf = [&](qsizetype at) {
                if (!long_)
                    return origin.x() + line.cursorToX(int(at));
                return origin.x() + line.x()
                    + metrics.horizontalAdvance(QStringView(text).sliced(lineStart, at - lineStart).toString());
            };
            const qreal y = origin.y() + line.y() + line.ascent() + below;
            auto add = [&](QList<QLineF>& to, qsizetype from, qsizetype upTo) {
                if (from < upTo)
                    to.append(QLineF(xOf(from), y, xOf(upTo), y));
            };
            for (const references::Reference& ref : found) {
                const qsizetype start = std::max(ref.position, lineStart);
                const qsizetype end = std::min(ref.position + ref.length, lineEnd);
                add(lines.plain, start, std::min(end, selectedFrom));
                add(lines.selected, std::max(start, selectedFrom), std::min(end, selectedTo));
                add(lines.plain, std::max(start, selectedTo), end);
            }
        }
    }
    return lines;
}

void NotesBox::paintEvent(QPaintEvent* e)
{
    // The underlines' places are found before the text is drawn: a short paragraph
    // forgets its shaped glyphs once drawn, and the drawing reuses those this shapes.
    const Underlines underlines = linkUnderlines(e->rect());
    TextBox::paintEvent(e);
    if (underlines.plain.isEmpty() && underlines.selected.isEmpty())
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Text), QFontMetricsF(font()).lineWidth());
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(underlines.plain);
    pen.setColor(palette().color(QPalette::HighlightedText));
    painter.setPen(pen);
    painter.drawLines(underlines.selected);
}

bool NotesBox::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const references::Reference r = referenceUnder(help->pos());
        if (r.chapter > 0)
            QToolTip::showText(help->globalPos(), versesTip(r), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return TextBox::viewportEvent(e);
}

void NotesBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && e->modifiers() == Qt::ControlModifier) {
        if (const references::Reference r = referenceUnder(e->position().toPoint()); r.chapter > 0) {
            goTo(r);
            e->accept();
            return;
        }
    }
    TextBox::mousePressEvent(e);
}

void NotesBox::mouseMoveEvent(QMouseEvent* e)
{
    // With Ctrl held, a reference under the pointer takes the pointing hand.
    const bool onLink = e->buttons() == Qt::NoButton && e->modifiers() == Qt::ControlModifier
        && referenceUnder(e->position().toPoint()).chapter > 0;
    if (onLink != std::exchange(m_pointing, onLink))
        viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    TextBox::mouseMoveEvent(e);
}

void NotesBox::goTo(const references::Reference& r)
{
    emit verseAsked(r.chapter, r.firstVerse, r.lastVerse);
}
