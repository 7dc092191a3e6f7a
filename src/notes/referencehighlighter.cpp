// SPDX-License-Identifier: GPL-3.0-or-later
#include "referencehighlighter.h"

#include "search/references.h"

ReferenceHighlighter::ReferenceHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    setObjectName(QStringLiteral("referenceHighlighter"));
}

void ReferenceHighlighter::highlightBlock(const QString& text)
{
    // An underline in the text's own colour, whatever font and colour the notes have.
    QTextCharFormat link;
    link.setFontUnderline(true);
    for (const references::Reference& r : references::find(text))
        setFormat(int(r.position), int(r.length), link);
}
