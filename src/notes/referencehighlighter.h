// SPDX-License-Identifier: GPL-3.0-or-later
// Underlines the references to verses in the notes box, paragraph by paragraph, as
// the document changes. The underline is part of the layout only, never of the text.
#pragma once

#include <QSyntaxHighlighter>

class ReferenceHighlighter final : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit ReferenceHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
