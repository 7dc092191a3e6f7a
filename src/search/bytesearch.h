// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the find dialogs over a text held one byte a character in
// Windows-1252, as a notes file holds it: no copy of the text is made.
#pragma once

#include "textsearch.h"

#include <QByteArrayView>

namespace bytesearch {

// What textsearch::find gives for the exact text whose bytes are `text`, every
// character one byte at the same offset (a line break is its CR and its LF).
std::optional<textsearch::Result> find(QByteArrayView text, qsizetype selStart, QStringView searchText,
                                       bool ignoreCase);

} // namespace bytesearch
