// txtNotes: the editable text box that holds the study notes. It takes only what a
// notes file can store: typed control characters and characters outside the 8-bit
// set are refused with a beep, and pasted text is narrowed to the set at once.
#pragma once

#include "controls/textbox.h"
#include "platform/fontattributes.h"

#include <QPointer>

class QAction;
class QMenu;

class NotesBox final : public TextBox {
    Q_OBJECT
public:
    explicit NotesBox(QWidget* parent = nullptr);

    // Replaces the selection with clipboard text, as a paste does. False, and the
    // notes stay as they were, when they would grow longer than a notes file holds.
    bool pasteText(const QString& text);

    // The window's Cut, Copy and Paste, which the context menu offers as they
    // stand in the Edit menu: greyed together, with the keys that run them.
    void setClipboardActions(QAction* cut, QAction* copy, QAction* paste);
    // The context menu: Undo and Redo, the window's clipboard commands, Delete and
    // Select All. It shows no key that the box would refuse with a beep.
    QMenu* createContextMenu();

    // The box has one font and one text colour for all of its text.
    FontAttributes fontAttributes() const { return m_font; }
    void setFontAttributes(const FontAttributes& font);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // Drops and the box's own Paste: too long for a notes file, they are refused with a beep.
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QString acceptPastedText(const QString& text) const override;

private:
    FontAttributes m_font;
    QList<QPointer<QAction>> m_clipboardActions;
};
