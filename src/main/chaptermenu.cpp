// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaptermenu.h"

#include "controls/textbox.h"
#include "search/versesearch.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>

ChapterMenu::ChapterMenu(TextBox* chapterText, const TextBox* chapterTitle)
    : QObject(chapterText)
    , m_text(chapterText)
    , m_title(chapterTitle)
{
    // The mouse opens the menu in the viewport, the keyboard in the box itself.
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
}

QString ChapterMenu::referenceAt(int position) const
{
    // A title with no chapter number gives 0, which leaves the menu item disabled below.
    const int chapter = versesearch::chapterNumber(m_title->text());
    // A verse is a line of its own that starts with its number.
    const QString line = m_text->document()->findBlock(position).text();
    // Only the first verse found on the line is used.
    const std::vector<versesearch::Verse> verses = versesearch::splitVerses(line);
    if (chapter == 0 || verses.empty())
        return {};
    // Chapter 16 and a line whose first verse is 25 give "16:25".
    return QStringLiteral("%1:%2").arg(chapter).arg(verses.front().number);
}

bool ChapterMenu::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true below keeps the box from also showing its own menu; every other event, and
    // any other watched object, goes on as usual.
    if (e->type() != QEvent::ContextMenu || (watched != m_text && watched != m_text->viewport()))
        return QObject::eventFilter(watched, e);
    const auto* menuEvent = static_cast<QContextMenuEvent*>(e);
    const bool byMouse = menuEvent->reason() == QContextMenuEvent::Mouse;
    // An event on the box itself carries box coordinates. They are mapped into the viewport, where
    // cursorForPosition and createStandardContextMenu expect them.
    const QPoint inViewport = watched == m_text ? m_text->viewport()->mapFrom(m_text, menuEvent->pos()) : menuEvent->pos();
    // The mouse picks the text under the pointer; the keyboard uses the caret.
    const int position = byMouse ? m_text->cursorForPosition(inViewport).position() : m_text->textCursor().position();
    QMenu* menu = menuAt(inViewport, position);
    // Each opening builds a fresh menu, so each one is deleted once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(menuEvent->globalPos());
    return true;
}

QMenu* ChapterMenu::menuAt(const QPoint& viewportPoint, int position)
{
    QMenu* menu = m_text->createStandardContextMenu(viewportPoint);
    menu->addSeparator();
    QAction* like = menu->addAction(tr("Verses &Like This One"));
    like->setObjectName(QStringLiteral("mnuVersesLike"));
    const QString reference = referenceAt(position);
    like->setEnabled(!reference.isEmpty());
    // The reference is copied when the menu is built, so the action emits that verse even if the
    // text changes while the menu is open.
    connect(like, &QAction::triggered, this, [this, reference] { emit versesLikeAsked(reference); });
    return menu;
}
