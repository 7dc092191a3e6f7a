// SPDX-License-Identifier: GPL-3.0-or-later
#include "passage.h"

namespace references {

// Reads only the first chapter whose title's number matches, then stops; no later chapter is
// searched.
Passage passageOf(const QList<versesearch::Chapter>& chapters, const Reference& r)
{
    Passage p;
    for (const versesearch::Chapter& c : chapters) {
        if (versesearch::chapterNumber(c.title) != r.chapter)
            continue;
        p.title = c.title;
        const QStringView text(c.text);
        for (const versesearch::Verse& v : versesearch::splitVerses(text)) {
            const bool wanted = r.firstVerse == 0 || (v.number >= r.firstVerse && v.number <= r.lastVerse);
            if (!wanted)
                continue;
            // Verse positions mark where the words start, so this walks back to the line break to
            // keep the verse number in the line.
            qsizetype lineStart = v.inChapter;
            while (lineStart > 0 && text[lineStart - 1] != u'\r' && text[lineStart - 1] != u'\n')
                --lineStart;
            p.lines.append(text.sliced(lineStart, v.inChapter + v.length - lineStart).toString());
            if (r.firstVerse == 0)
                continue;
            // Set once at the first verse; length is recomputed for each wanted verse, so it ends
            // up reaching the end of the last one.
            if (v.number == r.firstVerse)
                p.start = v.inChapter;
            p.length = v.inChapter + v.length - p.start;
        }
        break;
    }
    return p;
}

} // namespace references
