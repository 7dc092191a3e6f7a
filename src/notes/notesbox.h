// txtNotes: the editable text box that holds the study notes. It takes only what a
// notes file can store: typed control characters and characters outside the 8-bit
// set are refused with a beep, and pasted text is narrowed to the set at once.
// A paragraph holds at most longestParagraph characters: each keystroke lays its
// whole paragraph out again, so a longer one would make typing lag. The notes hold
// no more than a notes file can: typing past that is refused with a beep too.
#pragma once

#include "controls/exacttext.h"
#include "controls/textbox.h"
#include "platform/fontattributes.h"

#include <QPointer>

class QAction;
class QMenu;

class NotesBox final : public TextBox {
    Q_OBJECT
public:
    explicit NotesBox(QWidget* parent = nullptr);

    static constexpr qsizetype longestParagraph = exacttext::paragraphLimit;

    // Replaces the selection with clipboard text, as a paste does, unless the notes
    // would grow longer than a notes file holds or a paragraph longer than
    // longestParagraph; then the notes stay as they were and the answer says why.
    enum class Paste { Done, NotesTooLong, ParagraphTooLong };
    Paste pasteText(const QString& text);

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
    // Drops and the box's own Paste: refused with a beep where the menu's Paste
    // would say why.
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Whether replacing the selection (or, with no selection, the character before
    // or after the caret) with model text keeps every paragraph within
    // longestParagraph.
    enum class Extent { Selection, CharBefore, CharAfter };
    bool paragraphsFit(QStringView inserted, Extent extent = Extent::Selection) const;
    // Whether replacing the selection with this many model characters keeps the
    // notes within what a notes file holds (or at least makes them no longer).
    bool notesFit(qsizetype added) const;

    FontAttributes m_font;
    QList<QPointer<QAction>> m_clipboardActions;
};
