// SPDX-License-Identifier: GPL-3.0-or-later
#include "referencehighlighter.h"

#include <QTextBlock>

namespace {
struct Found final : QTextBlockUserData {
    QList<references::Reference> references;
};
} // namespace

ReferenceHighlighter::ReferenceHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    setObjectName(QStringLiteral("referenceHighlighter"));
}

QList<references::Reference> ReferenceHighlighter::referencesOf(const QTextBlock& block)
{
    const auto* found = static_cast<const Found*>(block.userData());
    return found ? found->references : QList<references::Reference>{};
}

void ReferenceHighlighter::highlightBlock(const QString& text)
{
    QList<references::Reference> now = references::find(text);
    auto* found = static_cast<Found*>(currentBlockUserData());
    if (now.isEmpty()) {
        if (found)
            setCurrentBlockUserData(nullptr); // the block deletes it
        return;
    }
    if (!found) {
        found = new Found;
        setCurrentBlockUserData(found); // the block owns it
    }
    found->references = std::move(now);
}
