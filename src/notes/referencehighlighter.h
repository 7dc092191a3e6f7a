// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the references to verses in each paragraph of the notes as the document
// changes (only the paragraphs a change touches) and keeps them with the paragraph,
// for the notes box to underline and to answer the mouse. Nothing of the text or of
// its layout changes: a format on the layout would cut a paragraph's shaping at
// every reference, which costs a long paragraph more than a frame.
#pragma once

#include "search/references.h"

#include <QSyntaxHighlighter>

class ReferenceHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit ReferenceHighlighter(QTextDocument* document);

    // The references of a paragraph, as last found; positions within its text.
    static QList<references::Reference> referencesOf(const QTextBlock& block);

protected:
    void highlightBlock(const QString& text) override;
};
