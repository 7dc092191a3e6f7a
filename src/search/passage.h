// SPDX-License-Identifier: GPL-3.0-or-later
// The verses a reference names, found in the chapter texts: the chapter's title,
// where the verses stand in its text, and their lines.
#pragma once

#include "search/references.h"
#include "search/versesearch.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace references {

struct Passage {
    QString title;          // the chapter's title; empty when no chapter has that number
    qsizetype start = 0;    // where the first verse's words start in the chapter text
    qsizetype length = 0;   // up to the end of the last verse's words; 0 for a chapter alone
    QStringList lines;      // the verse lines as the chapter holds them ("5 Trust in…"); a
                            // chapter alone gives all of its lines
};

Passage passageOf(const QList<versesearch::Chapter>& chapters, const Reference& r);

} // namespace references
