// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a notes file, made in one pass from the text as the notes box holds
// it (QTextDocument::toRawText): a paragraph break becomes CR LF, a control picture
// its control character, every other character its Windows-1252 byte or '?', and
// CR LF ends the file. Going through the exact text first would copy megabytes twice.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace shownbytes {

// With `exact`, tells whether every character had a byte of its own: then each
// character of the exact text is one byte, and the bytes hold the text whole.
QByteArray encode(QStringView shown, bool* exact = nullptr);
// Appends the bytes of one paragraph or more and their closing CR LF to out;
// returns what `exact` tells.
bool append(QStringView shown, QByteArray& out);

} // namespace shownbytes
