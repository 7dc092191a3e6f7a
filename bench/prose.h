// SPDX-License-Identifier: GPL-3.0-or-later
// The text the notes benchmarks measure with: proverbs prose of a given length.
#pragma once

#include <QString>

inline QString proverb()
{
    return QStringLiteral("The fear of the LORD is the beginning of knowledge: but fools despise wisdom and "
                          "instruction. My son, hear the instruction of thy father, and forsake not the law "
                          "of thy mother.");
}

// One paragraph, or lines of 80 characters (78 and a CR LF).
inline QString prose(qsizetype length, bool lines)
{
    const QString words = proverb() + u' ';
    QString text;
    text.reserve(length + words.size());
    qsizetype column = 0;
    while (text.size() < length) {
        for (const QChar c : words) {
            if (lines && column == 78) {
                text += u"\r\n";
                column = 0;
            }
            text += c;
            ++column;
        }
    }
    text.truncate(length);
    return text;
}

// The proverb a paragraph each, as verses stand in the chapters.
inline QString verses(qsizetype length)
{
    const QString verse = proverb() + QStringLiteral("\r\n");
    QString text;
    text.reserve(length + verse.size());
    while (text.size() < length)
        text += verse;
    text.truncate(length);
    return text;
}
