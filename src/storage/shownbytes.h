// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a notes file, made in one pass from the text as the notes box holds
// it (QTextDocument::toRawText): a paragraph break becomes CR LF, a control picture
// its control character, every other character its Windows-1252 byte or '?', and
// CR LF ends the file. Going through the exact text first would copy megabytes twice.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace shownbytes {

QByteArray encode(QStringView shown);

} // namespace shownbytes
