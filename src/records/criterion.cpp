// SPDX-License-Identifier: GPL-3.0-or-later
#include "criterion.h"

namespace {
// How many units the name character at i takes (a letter beyond 16 bits takes
// two), or 0 when none stands there.
qsizetype nameCharAt(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text.at(i + 1))) ? 2 : 0;
    return c.isLetterOrNumber() || c == u'_' ? 1 : 0;
}
} // namespace

std::optional<Criterion> Criterion::parse(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text.at(i) == u' ')
            ++i;
    };
    skipSpaces();
    const qsizetype nameStart = i;
    for (qsizetype k; i < n && (k = nameCharAt(text, i)) > 0;)
        i += k;
    if (i == nameStart)
        return std::nullopt;
    Criterion c;
    c.field = text.mid(nameStart, i - nameStart);
    skipSpaces();
    if (i >= n || text.at(i) != u'=')
        return std::nullopt;
    ++i;
    skipSpaces();
    if (i >= n || text.at(i) != u'\'')
        return std::nullopt;
    ++i;
    for (;;) {
        if (i >= n)
            return std::nullopt; // no closing quote
        const QChar ch = text.at(i++);
        if (ch != u'\'') {
            c.value.append(ch);
        } else if (i < n && text.at(i) == u'\'') {
            c.value.append(u'\'');
            ++i;
        } else {
            break;
        }
    }
    skipSpaces();
    if (i != n)
        return std::nullopt; // something after the value
    return c;
}

QString Criterion::build(const QString& field, const QString& value)
{
    return field + QStringLiteral("='") + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
}
