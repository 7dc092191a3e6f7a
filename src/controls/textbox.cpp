// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox.h"

#include "exacttext.h"
#include "shortcuts.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(2);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::keepLongLayouts);
    auto userMoved = [this] {
        if (!m_settingSelection)
            m_selExact = false;
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, userMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, userMoved);
    showSelection(false);
}

QString TextBox::text() const
{
    // Gathered afresh each time rather than kept beside the document, which would
    // hold large notes twice.
    return exacttext::fromDisplay(shownText(), document()->blockCount() - 1);
}

int TextBox::length() const
{
    // Each break between blocks is one display character and two model characters.
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

void TextBox::setText(const QString& text)
{
    setShownText(exacttext::toDisplay(text));
}

void TextBox::setText(QString&& text)
{
    setShownText(exacttext::toDisplay(std::move(text)));
}

void TextBox::setShownText(const QString& shown)
{
    clearMark();
    m_settingSelection = true;
    setPlainText(shown);
    shownTextSet(shown);
    m_settingSelection = false;
    m_selStart = 0;
    m_selLength = 0;
    m_selExact = true;
}

void TextBox::keepLongLayouts(int from, int, int added)
{
    // A block's layout normally forgets its shaped glyphs and character attributes
    // once laid out, and the caret (cursorToX) and the painter then shape the whole
    // block again: every caret blink costs time in proportion to the paragraph.
    // Long paragraphs keep them; short ones are cheap to shape again and keep
    // nothing, as Qt does.
    const QTextBlock last = document()->findBlock(from + added);
    for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() > longBlock)
            b.layout()->setCacheEnabled(true);
        if (b == last)
            break;
    }
}

int TextBox::toModel(int displayPos) const
{
    return displayPos + document()->findBlock(displayPos).blockNumber();
}

int TextBox::toDisplay(int modelPos) const
{
    // Block k starts at model offset position + k; find the last block that starts
    // at or before the offset.
    modelPos = qBound(0, modelPos, length());
    int lo = 0;
    int hi = document()->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (document()->findBlockByNumber(mid).position() + mid <= modelPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = document()->findBlockByNumber(lo);
    // An offset between the CR and the LF of a break stays at the paragraph's end.
    return b.position() + qMin(modelPos - (b.position() + lo), b.length() - 1);
}

int TextBox::selStart() const
{
    if (m_selExact)
        return m_selStart;
    return toModel(textCursor().selectionStart());
}

int TextBox::selLength() const
{
    if (m_selExact)
        return m_selLength;
    const QTextCursor c = textCursor();
    return toModel(c.selectionEnd()) - toModel(c.selectionStart());
}

QString TextBox::selText() const
{
    // Made from the shown text of the selection alone, not from the text of the
    // whole box, which for large notes is megabytes copied to take a few words out.
    const int from = selStart();
    const int to = from + selLength();
    const int first = toDisplay(from);
    // One character more, so that an end between a CR and its LF still has the CR.
    const int last = qMin(toDisplay(to) + 1, document()->characterCount() - 1);
    QTextCursor shown(document());
    shown.setPosition(first);
    shown.setPosition(last, QTextCursor::KeepAnchor);
    return exacttext::fromDisplay(shown.selectedText()).mid(from - toModel(first), to - from);
}

void TextBox::setSelStart(int start)
{
    setSelection(start, 0);
}

void TextBox::setSelLength(int length)
{
    setSelection(selStart(), length);
}

void TextBox::setSelection(int start, int length)
{
    const int len = TextBox::length();
    m_selStart = qBound(0, start, len);
    m_selLength = qBound(0, length, len - m_selStart);
    m_selExact = true;
    clearMark();
    applySelection();
}

void TextBox::applySelection()
{
    QTextCursor c = textCursor();
    c.setPosition(toDisplay(m_selStart));
    c.setPosition(toDisplay(m_selStart + m_selLength), QTextCursor::KeepAnchor);
    m_settingSelection = true;
    setTextCursor(c);
    m_settingSelection = false;
}

void TextBox::setSelText(const QString& text)
{
    const int start = selStart();
    QTextCursor c = textCursor();
    c.setPosition(toDisplay(start));
    c.setPosition(toDisplay(start + selLength()), QTextCursor::KeepAnchor);
    m_settingSelection = true;
    c.insertText(exacttext::toDisplay(text));
    m_settingSelection = false;
    setSelection(start + int(text.size()), 0);
}

void TextBox::markSelection()
{
    // A focused box shows its selection already. The widget paints its own selection
    // over any extra one, so the mark is that selection in the focused colours.
    m_marked = textCursor().hasSelection() && !hasFocus();
    showSelection(hasFocus() || m_marked);
}

void TextBox::clearMark()
{
    if (!m_marked)
        return;
    m_marked = false;
    showSelection(hasFocus());
}

void TextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked) // read-only, yet the caret can be placed and text selected
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBox::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (!multiLine) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void TextBox::setCentred(bool centred)
{
    QTextOption o = document()->defaultTextOption();
    o.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(o);
}

bool TextBox::event(QEvent* e)
{
    if (isReadOnly() && e->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
        e->accept(); // a reading box copies its own selection, even where Copy is a menu key
        return true;
    }
    if (shortcuts::isMenuShortcut(e, this)) {
        e->ignore(); // the window's menu shortcut wins over the box's own key
        return true;
    }
    return QPlainTextEdit::event(e);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !m_multiLine) {
        e->ignore(); // a single-line box leaves Enter to the window's default button
        return;
    }
    if (enter && (e->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
        // Shift+Enter would store a line separator; a line break is always CR LF.
        textCursor().insertText(QStringLiteral("\n"));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly() && source)
        insertAtCaret(exacttext::fromMime(*source));
}

void TextBox::insertAtCaret(const QString& text)
{
    // A drop comes here inside the document's edit block, with the dragged text
    // already taken out and the caret at the drop point. Until that block ends the
    // paragraphs keep their layouts from before, so nothing here may ask where text
    // is drawn (setTextCursor does, to keep the caret in view). The widget's cursor
    // moves on past the text; Qt shows it once the edit is over.
    textCursor().insertText(exacttext::toDisplay(text));
}

QMimeData* TextBox::createMimeDataFromSelection() const
{
    return exacttext::toMime(exacttext::fromDisplay(textCursor().selectedText()));
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    clearMark(); // the selection itself shows from now on
    showSelection(true);
    QPlainTextEdit::focusInEvent(e);
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    showSelection(false);
    QPlainTextEdit::focusOutEvent(e);
}

void TextBox::showSelection(bool focused)
{
    // The selection stays while unfocused but its highlight shows only with the focus.
    if (m_applyingPalette)
        return;
    m_applyingPalette = true;
    QPalette p = palette();
    const QPalette::ColorGroup g = QPalette::Inactive;
    if (focused) {
        p.setColor(g, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(g, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        p.setColor(g, QPalette::Highlight, p.color(QPalette::Active, QPalette::Base));
        p.setColor(g, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    }
    setPalette(p);
    m_applyingPalette = false;
}

void TextBox::changeEvent(QEvent* e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        showSelection(hasFocus() || m_marked);
}
