// SPDX-License-Identifier: GPL-3.0-or-later
// A classic text box over QPlainTextEdit that keeps the exact text: a line break is
// CR LF and counts two characters in the text, the selection start and its length.
// Never read the widget with toPlainText(): it folds breaks and no-break spaces.
#pragma once

#include <QPlainTextEdit>
#include <QTextDocument>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const;
    // The text as the widget holds it, one copy of the document's buffer: blocks
    // joined by U+2029 and control characters shown as their pictures.
    QString shownText() const { return document()->toRawText(); }
    void setText(const QString& text);
    // The same, made in the text's own memory where no one else shares it.
    void setText(QString&& text);
    int length() const;

    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Setting the start collapses the selection there, as a classic text box does;
    // a start or length past the end stops at the end.
    void setSelStart(int start);
    void setSelLength(int length);
    void setSelection(int start, int length);
    // Replaces the selection with model text; the caret ends after it.
    virtual void setSelText(const QString& text);
    // Shows the selection as a focused box shows it while the focus is elsewhere,
    // until the box takes the focus or its text or selection is set again.
    void markSelection();
    void clearMark();
    bool isMarked() const { return m_marked; }

    void setLocked(bool locked);
    bool isLocked() const { return isReadOnly(); }

    void setMultiLine(bool multiLine);
    void setCentred(bool centred);

    // The notes file's bytes of the text, made current, when the box keeps them and
    // each character of its exact text is one byte at the same offset (the bytes end
    // with one CR LF more); else null.
    virtual const QByteArray* exactBytes() { return nullptr; }

protected:
    // The whole text was just set: `shown` is what the widget now holds.
    virtual void shownTextSet(const QString& shown) { Q_UNUSED(shown); }
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A drop and the box's own paste put text where the widget's caret and
    // selection are, not the model selection.
    void insertFromMimeData(const QMimeData* source) override;
    void insertAtCaret(const QString& text);
    QMimeData* createMimeDataFromSelection() const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Paragraphs longer than this keep their layout between paints.
    static constexpr int longBlock = 2048;
    void keepLongLayouts(int from, int removed, int added);
    int toModel(int displayPos) const;
    int toDisplay(int modelPos) const;
    void applySelection();
    void setShownText(const QString& shown);
    void showSelection(bool focused);

    // The selection as last set through the model; it stays exact (even between a
    // CR and its LF) until the user moves the caret.
    int m_selStart = 0;
    int m_selLength = 0;
    bool m_selExact = true;
    bool m_settingSelection = false;
    bool m_multiLine = true;
    bool m_applyingPalette = false;
    bool m_marked = false;
};
