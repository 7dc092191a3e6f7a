// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedverse.h"

#include <QRegularExpression>

namespace typedverse {

std::optional<Place> leadingVerse(QStringView typed)
{
    // The book's name and its short forms, the chapter, the verse, an optional range;
    // then the end or a space.
    static const QRegularExpression reference(
        QStringLiteral(R"(^\s*(?:(?:proverbs|prov|prv|pr)(?:\.\s*|\s+))?([1-9]\d{0,2}):([1-9]\d{0,2})(?:[-\x{2013}][1-9]\d{0,2})?(?:\s|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = reference.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    return Place{m.capturedView(1).toInt(), m.capturedView(2).toInt()};
}

} // namespace typedverse
