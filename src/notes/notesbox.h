// SPDX-License-Identifier: GPL-3.0-or-later
// txtNotes: the editable text box that holds the study notes. It takes only what a
// notes file can store: typed control characters and characters outside the 8-bit
// set are refused with a beep, and pasted text is narrowed to the set at once.
// A paragraph holds at most longestParagraph characters: each keystroke lays its
// whole paragraph out again, so a longer one would make typing lag. The notes hold
// no more than a notes file can. One guard watches every change of the text, by
// whatever way it comes (typing, Cut, Delete, a drag, Paste): a change that breaks
// either limit is undone at once, with a beep.
// References to verses in the notes ("Prov 3:5") show as links: underlined, their
// verses shown when the mouse rests on them, and shown in the chapter text on
// Ctrl+click or through the context menu's first item.
#pragma once

#include "controls/exacttext.h"
#include "controls/textbox.h"
#include "notes/keptbytes.h"
#include "platform/fontattributes.h"
#include "search/references.h"
#include "search/versesearch.h"

#include <QPointer>
#include <functional>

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
    // Unlike the box's other refusals, this one does not beep.
    enum class Paste { Done, NotesTooLong, ParagraphTooLong };
    Paste pasteText(const QString& text);
    // A refused replacement leaves the selection as it was.
    void setSelText(const QString& text) override;

    // The window's Cut, Copy and Paste, which the context menu offers as they
    // stand in the Edit menu: greyed together, with the keys that run them.
    void setClipboardActions(QAction* cut, QAction* copy, QAction* paste);
    // The context menu: Undo and Redo, the window's clipboard commands, Delete and
    // Select All. It shows no key that the box would refuse with a beep. Given a
    // reference, "Go to" it comes first.
    QMenu* createContextMenu(const references::Reference& reference = {});

    // Where the box reads the verses it shows when the mouse rests on a reference.
    void setChapters(std::function<QList<versesearch::Chapter>()> chapters);
    // The reference that holds the character at `position` of the shown text, or
    // ends there when `endCounts` (as at the caret); chapter 0 when there is none.
    references::Reference referenceAt(int position, bool endCounts) const;
    // The tooltip for a reference: its name and its verses.
    QString versesTip(const references::Reference& r) const;

    // The box has one font and one text colour for all of its text.
    FontAttributes fontAttributes() const { return m_font; }
    void setFontAttributes(const FontAttributes& font);

    // The bytes Save writes, kept current as the text changes.
    const QByteArray& fileBytes() { return m_kept.bytes(); }
    const QByteArray* exactBytes() override;
    // Open: the text of a notes file and the file's bytes, which it decodes.
    void openText(QString&& text, QByteArray fileBytes);

signals:
    // Show these verses (firstVerse 0: the chapter alone) in the chapter text.
    void verseAsked(int chapter, int firstVerse, int lastVerse);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // Drops and the box's own Paste: refused with a beep where the menu's Paste
    // would say why.
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void shownTextSet(const QString& shown) override;

private:
    // The underlines of the references in the part of the viewport to paint, apart
    // where the text is selected.
    struct Underlines {
        QList<QLineF> plain;
        QList<QLineF> selected;
    };
    Underlines linkUnderlines(const QRect& area);
    // The reference under a point of the viewport.
    references::Reference referenceUnder(QPoint at) const;
    void goTo(const references::Reference& r);

    // The guard, in two steps: a change of the text is checked as the document
    // reports it, and undone once the document has finished with it.
    void checkChange(int from, int removed, int added);
    void refuseBrokenChange();
    // Whether a paragraph of the display text from `from` to `from + added` is too long.
    bool paragraphTooLong(int from, int added) const;
    void noteSelection();

    FontAttributes m_font;
    KeptBytes m_kept{document()};
    QByteArray m_openedBytes; // the file's bytes while Open sets its text
    QList<QPointer<QAction>> m_clipboardActions;
    std::function<QList<versesearch::Chapter>()> m_chapters;

    qsizetype m_length = 0;          // the length the last change left
    int m_paragraphs = 1;            // and its number of paragraphs
    bool m_newUndoStep = false;      // the change under way is an edit, not Undo, Redo or Open
    Paste m_broken = Paste::Done;    // the limit the change under way broke
    Paste m_refused = Paste::Done;   // the limit the last refused change broke
    bool m_pointing = false;         // the pointer shows a link under it (Ctrl held)
    bool m_quiet = false;            // refuse without a beep
    bool m_refusing = false;         // undoing a refused change
    // The selection before the change under way, to put back when it is refused.
    int m_anchor = 0;
    int m_position = 0;
};
