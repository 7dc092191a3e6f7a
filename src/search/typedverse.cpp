// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedverse.h"

#include "search/references.h"

namespace typedverse {

std::optional<Place> leadingVerse(QStringView typed)
{
    qsizetype start = 0;
    while (start < typed.size() && typed[start].isSpace())
        ++start;
    // No reference reaches across a line break: the first line is all that is read.
    qsizetype end = start;
    while (end < typed.size() && typed[end] != u'\r' && typed[end] != u'\n' && typed[end] != QChar::ParagraphSeparator)
        ++end;
    const QList<references::Reference> found = references::find(typed.sliced(start, end - start));
    if (found.isEmpty() || found.front().position != 0 || found.front().firstVerse == 0)
        return std::nullopt;
    return Place{found.front().chapter, found.front().firstVerse};
}

} // namespace typedverse
