// SPDX-License-Identifier: GPL-3.0-or-later
// Random edits of a notes box, as a user makes them: typing, deleting, pasting
// paragraphs, undo and redo, font changes, and the whole text set anew. Each draws
// its choices from `next(n)`, a number below n, so a test and a fuzzer share them.
#pragma once

#include "notes/notesbox.h"

#include <QTextCursor>
#include <functional>

namespace notesedits {

// Characters the notes hold, with line breaks, lone CR and LF, letters whose case
// the search folds, and '?' (which also stands for a character a file cannot hold).
inline QString piece(const std::function<int(int)>& next)
{
    static const QString chars = QStringLiteral("aAbB zZ?\u00DF\u00B5\u00FF\u0178\u0161\u0160\t\r\n.");
    QString s;
    for (int i = next(6); i > 0; --i) {
        if (next(5) == 0)
            s += QStringLiteral("\r\n");
        else
            s += chars[next(int(chars.size()))];
    }
    return s;
}

inline void edit(NotesBox& box, const std::function<int(int)>& next)
{
    const int length = box.length();
    const int at = next(length + 1);
    switch (next(7)) {
    case 0: // type or replace a selection with model text, as the find dialogs' callers do
        box.setSelection(at, next(4));
        box.setSelText(piece(next));
        break;
    case 1: { // an edit at the widget's cursor, as the keyboard makes it
        QTextCursor c(box.document());
        const int shownEnd = box.document()->characterCount() - 1;
        c.setPosition(qMin(next(shownEnd + 1), shownEnd));
        c.setPosition(qMin(c.position() + next(3), shownEnd), QTextCursor::KeepAnchor);
        c.insertText(next(2) ? QStringLiteral("\n") : QStringLiteral("x"));
        break;
    }
    case 2: // a paste of several paragraphs
        box.setSelection(at, next(8));
        box.pasteText(piece(next) + QStringLiteral("\r\n") + piece(next));
        break;
    case 3:
        box.undo();
        break;
    case 4:
        box.redo();
        break;
    case 5: {
        FontAttributes font = box.fontAttributes();
        font.FontSize = 8 + next(20);
        font.FontBold = next(2);
        box.setFontAttributes(font);
        break;
    }
    default:
        if (next(8) == 0) { // now and then, Open
            box.setText(piece(next) + QStringLiteral("\r\n") + piece(next));
        } else { // a deletion
            box.setSelection(at, 1 + next(6));
            box.setSelText(QString());
        }
        break;
    }
}

} // namespace notesedits
