// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "contextmenukey.h"
#include "controls/picture.h"
#include "focusring.h"
#include "textbox.h"
#include "twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

Form::Form(const QString& name, const QString& caption, QRect clientTwips, Frame frame)
{
    setObjectName(name);
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame != Frame::FixedDialogNoClose)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowIcon(Picture::icon(QStringLiteral(":/pictures/redbook.svg")));
    setGeometry(twips::rect(clientTwips.x(), clientTwips.y(), clientTwips.width(), clientTwips.height()));
    setFixedSize(size());
    setSizeGripEnabled(false);
    setModal(false);
    new FocusRing(this);
    contextmenukey::install(this);
}

QString Form::caption(const QString& prefix, int total, const QString& suffix)
{
    return prefix + QString(total - prefix.size() - suffix.size(), u' ') + suffix;
}

void Form::closeEvent(QCloseEvent* e)
{
    // The close box destroys the window; the next opening creates it afresh.
    // (QDialog's own handling would route it through reject(), which only the buttons may do.)
    m_closing = true;
    setAttribute(Qt::WA_DeleteOnClose);
    e->accept();
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        return; // without a cancel button Esc does nothing
    }
    // A focused button has taken Enter itself; QDialog presses the default button on
    // Enter from anywhere else, if there is one.
    QDialog::keyPressEvent(e);
}

void Form::setScrolledText(TextBox* box, QPushButton* from)
{
    m_scrolled = box;
    m_scrollFrom = from;
    from->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_scrollFrom && e->type() == QEvent::KeyPress && scrollText(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(watched, e);
}

bool Form::scrollText(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
        default: break;
        }
    } else if (mods == Qt::ControlModifier) {
        if (e->key() == Qt::Key_Home)
            action = QAbstractSlider::SliderToMinimum;
        else if (e->key() == Qt::Key_End)
            action = QAbstractSlider::SliderToMaximum;
    }
    if (action == QAbstractSlider::SliderNoAction)
        return false;
    m_scrolled->verticalScrollBar()->triggerAction(action);
    return true;
}
