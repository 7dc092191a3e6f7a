// SPDX-License-Identifier: GPL-3.0-or-later
// A secondary window of the program: a fixed-size client area at its fixed
// screen place, the program's icon, an optional default (Enter) and cancel (Esc)
// button, and a close box that destroys it. Enter presses the focused button, else
// the default button if the window has one, else nothing. A window whose only tab
// stop is a button may name a text that the scrolling keys scroll from there.
#pragma once

#include <QDialog>

class QPushButton;
class TextBox;

class Form : public QDialog {
    Q_OBJECT
public:
    enum class Frame { FixedSingle, FixedDialog, FixedDialogNoClose };

    Form(const QString& name, const QString& caption, QRect clientTwips, Frame frame);

    // True from the close box on: the window is on its way out and a new one is due.
    bool isClosing() const { return m_closing; }
    void setCancelButton(QPushButton* b) { m_cancel = b; }
    // Up, Down, Page Up, Page Down, Ctrl+Home and Ctrl+End scroll the box while the
    // button has the focus (a button would move the focus on Up and Down).
    void setScrolledText(TextBox* box, QPushButton* from);

    // The caption: the name, spaces, and a word pushed to the right end, `total` characters in all.
    static QString caption(const QString& prefix, int total, const QString& suffix);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // A hidden QDialog must never end through reject()/accept(): only the buttons hide it.
    void reject() override {}
    void accept() override {}

private:
    bool scrollText(const QKeyEvent* e);

    bool m_closing = false;
    QPushButton* m_cancel = nullptr;
    TextBox* m_scrolled = nullptr;
    QPushButton* m_scrollFrom = nullptr;
};
