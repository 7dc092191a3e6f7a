// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-text model of a text box and its on-screen form.
//
// The model is the text as the program sees it: a line break is carriage return +
// line feed and counts two characters. On screen each CR LF is a paragraph break
// (one position), and every other control character is shown as its visible
// symbol from the Control Pictures block so that it stays in the text.
#pragma once

#include <QString>

class QMimeData;

namespace exacttext {

// Model text → display text with '\n' between paragraphs.
QString toDisplay(const QString& model);
// The same over the model text's own memory where no one else shares it.
QString toDisplay(QString&& model);
// Whole display text ('\n' or U+2029 between paragraphs, as QTextDocument's raw
// text has them) → model text.
QString fromDisplay(QStringView display);
// The same, told how many paragraph breaks the display text holds, which saves
// counting them; a wrong count costs time, never the text.
QString fromDisplay(QStringView display, qsizetype breaks);

// The length of the longest paragraph of model text: the longest run of
// characters between CR LF line breaks.
qsizetype longestParagraph(QStringView model);

// The most characters a paragraph of a text box holds. The box lays a paragraph
// out whole when it shows it, and again at every keystroke in it: at this length
// a keystroke still costs less than a frame of 16 ms (bench/paragraph-cpu.sh).
inline constexpr qsizetype paragraphLimit = 64 * 1024;

// Model offset → display offset. An offset between the CR and the LF of a line
// break maps to the paragraph's end.
qsizetype toDisplayOffset(QStringView model, qsizetype offset);

// Text from other programs, whose lines end in a bare LF here: each such LF
// becomes a CR LF line break.
QString fromForeign(QStringView text);

// Model text for other programs, whose lines end in LF here: each CR LF line
// break becomes one LF; a lone CR or LF stays as it is.
QString toForeign(QStringView model);

// Mime data that carries a box's exact text in the program's own format beside
// the plain text for other programs (toForeign()), so that what the program
// copies comes back exactly, lone CR and LF included.
QMimeData* toMime(const QString& text);
// The text of mime data: exact when the program made it, else fromForeign().
QString fromMime(const QMimeData& data);

// The display character for a model character, and back.
QChar displayChar(QChar c);
QChar modelChar(QChar c);

} // namespace exacttext
