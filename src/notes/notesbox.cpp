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

NotesBox::NotesBox(QWidget* parent)
    : TextBox(parent)
{
    setFontAttributes(m_font);
}

bool NotesBox::pasteText(const QString& text)
{
    const QString pasted = acceptPastedText(text);
    const qint64 after = qint64(length()) - selLength() + pasted.size();
    if (after > notesfile::longestNotes && pasted.size() > selLength())
        return false;
    setSelText(pasted);
    return true;
}

void NotesBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source)
        return;
    if (!pasteText(exacttext::fromMime(*source)))
        platform().beep();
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
    for (const QChar c : commit) {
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

QMenu* NotesBox::createContextMenu()
{
    // The box's own commands carry no key: Ctrl+Z is a menu shortcut of the window,
    // and Ctrl+Shift+Z and Ctrl+A type control characters, which the box refuses.
    auto* menu = new QMenu(this);
    const QTextCursor cursor = textCursor();
    menu->addAction(QStringLiteral("&Undo"), this, &NotesBox::undo)->setEnabled(document()->isUndoAvailable());
    menu->addAction(QStringLiteral("&Redo"), this, &NotesBox::redo)->setEnabled(document()->isRedoAvailable());
    menu->addSeparator();
    for (QAction* a : m_clipboardActions) {
        if (a)
            menu->addAction(a);
    }
    menu->addAction(QStringLiteral("&Delete"), this, [this] { setSelText(QString()); })
        ->setEnabled(cursor.hasSelection());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select &All"), this, &NotesBox::selectAll)->setEnabled(!document()->isEmpty());
    return menu;
}

void NotesBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

QString NotesBox::acceptPastedText(const QString& text) const
{
    // Shown as it will be saved: what the notes file cannot hold becomes '?' at once.
    return cp1252::narrow(text);
}
