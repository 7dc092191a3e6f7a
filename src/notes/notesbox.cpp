#include "notesbox.h"

#include "controls/exacttext.h"
#include "controls/style.h"
#include "notes/cp1252.h"
#include "notes/keyfilter.h"
#include "notes/notesfile.h"
#include "platform/platform.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>

NotesBox::NotesBox(QWidget* parent)
    : TextBox(parent)
{
    setFontAttributes(m_font);
}

NotesBox::Paste NotesBox::pasteText(const QString& text)
{
    // Shown as it will be saved: what the notes file cannot hold becomes '?' at once.
    const QString pasted = cp1252::narrow(text);
    if (!notesFit(pasted.size()))
        return Paste::NotesTooLong;
    if (!paragraphsFit(pasted))
        return Paste::ParagraphTooLong;
    setSelText(pasted);
    return Paste::Done;
}

void NotesBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    if (pasteText(exacttext::fromMime(*source)) != Paste::Done)
        platform().beep();
}

bool NotesBox::paragraphsFit(QStringView inserted, Extent extent) const
{
    // Paragraphs are blocks here, and a block holds its paragraph's model
    // characters one for one.
    QTextCursor c = textCursor();
    if (extent != Extent::Selection && !c.hasSelection())
        c.movePosition(extent == Extent::CharBefore ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                       QTextCursor::KeepAnchor);
    const QTextBlock first = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    if (inserted.isEmpty() && first == last)
        return true; // a deletion inside one paragraph only shortens it
    const qsizetype before = c.selectionStart() - first.position();
    const qsizetype after = last.position() + last.length() - 1 - c.selectionEnd();
    const qsizetype firstBreak = inserted.indexOf(u"\r\n");
    if (firstBreak < 0)
        return before + inserted.size() + after <= longestParagraph;
    const qsizetype lastLine = inserted.size() - inserted.lastIndexOf(u"\r\n") - 2;
    return before + firstBreak <= longestParagraph && lastLine + after <= longestParagraph
        && exacttext::longestParagraph(inserted) <= longestParagraph;
}

bool NotesBox::notesFit(qsizetype added) const
{
    const qsizetype replaced = selLength();
    return added <= replaced || length() - replaced + added <= notesfile::longestNotes;
}

void NotesBox::setFontAttributes(const FontAttributes& font)
{
    // A font is no change to the notes: the document would count it as one.
    const bool modified = document()->isModified();
    m_font = font;
    setFont(font.toFont());
    setTextColor(this, font.ForeColor);
    document()->setModified(modified);
}

void NotesBox::keyPressEvent(QKeyEvent* e)
{
    const int code = keyfilter::typedCode(e->key(), e->modifiers(), e->text());
    if (code == keyfilter::noCharacter) {
        if (e->key() == Qt::Key_Delete && !paragraphsFit({}, Extent::CharAfter)) {
            platform().beep(); // it would join two paragraphs into one too long
            e->accept();
            return;
        }
        TextBox::keyPressEvent(e);
        return;
    }
    // Backspace may join two paragraphs; Enter only splits one, but adds two
    // characters to the notes.
    const bool tooLong = code == 8 ? !paragraphsFit({}, Extent::CharBefore)
                                   : !notesFit(code == 13 ? 2 : 1) || (code != 13 && !paragraphsFit(QStringView(u"x")));
    if (!keyfilter::accepts(code) || tooLong) {
        // Refused before the base class sees it, which would select all on Ctrl+A.
        platform().beep();
        e->accept();
        return;
    }
    // Ctrl+H, Ctrl+I and Ctrl+M type the same codes as Backspace, Tab and Enter.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (code == 8 && ctrl && e->key() != Qt::Key_Backspace) {
        QTextCursor c = textCursor();
        c.deletePreviousChar();
        setTextCursor(c);
        e->accept();
        return;
    }
    if ((code == 9 && (ctrl || e->key() != Qt::Key_Tab)) || (code == 13 && ctrl)) {
        insertPlainText(code == 9 ? QStringLiteral("\t") : QStringLiteral("\n"));
        e->accept();
        return;
    }
    TextBox::keyPressEvent(e);
}

void NotesBox::inputMethodEvent(QInputMethodEvent* e)
{
    // Text composed by an input method is typed text too.
    const QString commit = e->commitString();
    const bool fits = notesFit(commit.size()) && paragraphsFit(commit);
    for (const QChar c : commit) {
        const int b = cp1252::toByte(c);
        if (!keyfilter::accepts(b < 0 ? keyfilter::foreign : b) || !fits) {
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

QMenu* NotesBox::createContextMenu()
{
    // The box's own commands carry no key: Ctrl+Z is a menu shortcut of the window,
    // and Ctrl+Shift+Z and Ctrl+A type control characters, which the box refuses.
    auto* menu = new QMenu(this);
    const QTextCursor cursor = textCursor();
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
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
