// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the chapter text: the box's own commands, then "Verses Like
// This One" for the verse under the mouse, or at the caret when the keyboard opens it.
#pragma once

#include <QObject>
#include <QString>

class TextBox;
class QMenu;
class QPoint;

class ChapterMenu final : public QObject {
    Q_OBJECT
public:
    // `chapterTitle` names the chapter shown ("Chapter 16").
    ChapterMenu(TextBox* chapterText, const TextBox* chapterTitle);

signals:
    void versesLikeAsked(const QString& reference);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QMenu* menuAt(const QPoint& viewportPoint, int position);
    // The reference of the verse whose line holds the display position ("16:25"),
    // or empty where no verse stands.
    QString referenceAt(int position) const;

    TextBox* m_text;
    const TextBox* m_title;
};
