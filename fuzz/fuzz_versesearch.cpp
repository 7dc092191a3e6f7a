// SPDX-License-Identifier: GPL-3.0-or-later
// The search of the whole book against the slow model of the tests: chapters cut
// into verse lines, every verse tried word by word. The chapters, the typed text
// and the options come from the input; the hits, their order, the places of their
// verses and the matching words must agree.
#include "fuzzinput.h"
#include "search/versesearch.h"
#include "support/versemodel.h"

#include <cstdlib>

namespace {
// Input: a byte of options, two of placement, then the text. The text's lines become
// verse lines ("7 …") unless the options ask for it as it stands; the typed text is
// either a slice of it, so that hits are common, or the text's own first bytes.
struct Input {
    QList<versemodel::Chapter> chapters;
    QString typed;
    bool ignoreCase;
    bool phrase;
};

Input read(const uint8_t* data, size_t size)
{
    const uint8_t options = data[0];
    Input in{{}, {}, bool(options & 1), bool(options & 2)};
    const bool raw = options & 4;
    const bool slice = options & 8;
    const int chapterCount = 1 + (options >> 4) % 3;
    const QString all = fuzzinput::text(data + 3, size - 3);

    qsizetype typedLength = data[2] % 16;
    QString text = all;
    if (!slice) {
        typedLength = std::min(typedLength, all.size());
        in.typed = all.left(typedLength);
        text = all.mid(typedLength);
    }
    const qsizetype part = text.size() / chapterCount + 1;
    for (int c = 0; c < chapterCount; ++c) {
        QString chapter = text.mid(c * part, part);
        if (!raw) {
            QStringList lines = chapter.split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                lines[i] = QString::number(i + 1) + u' ' + lines[i];
            chapter = lines.join(QStringLiteral("\r\n"));
        }
        // The last chapter comes first; with one option the first title names no chapter.
        const int number = chapterCount - c;
        const QString title = (options & 0x40) && c == 0 ? QStringLiteral("Chapter 0%1").arg(number)
                                                         : QStringLiteral("Chapter %1").arg(number);
        in.chapters.append({title, chapter});
    }
    if (slice && !text.isEmpty()) {
        const qsizetype from = data[1] % text.size();
        in.typed = text.mid(from, typedLength);
    }
    return in;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Input in = read(data, size);

    QList<versesearch::Chapter> chapters;
    for (const versemodel::Chapter& c : in.chapters)
        chapters.append({c.title, c.text});
    const versesearch::VerseSearch search(chapters);
    const std::vector<versesearch::Hit> got =
        search.find(in.typed, in.phrase ? versesearch::Mode::Phrase : versesearch::Mode::AllWords, in.ignoreCase);
    const QList<versemodel::Hit> want = versemodel::find(in.chapters, in.typed, in.phrase, in.ignoreCase);

    if (qsizetype(got.size()) != want.size())
        std::abort();
    for (qsizetype i = 0; i < want.size(); ++i) {
        const versesearch::Verse& v = search.verses()[size_t(got[size_t(i)].verse)];
        if (QStringLiteral("%1:%2").arg(v.chapter).arg(v.number) != want[i].reference || v.title != want[i].title
            || v.inChapter != want[i].inChapter)
            std::abort();
        const auto& spans = got[size_t(i)].spans;
        if (spans.size() != want[i].spans.size())
            std::abort();
        for (qsizetype s = 0; s < spans.size(); ++s) {
            if (spans[s].start != want[i].spans[s].first || spans[s].start + spans[s].length != want[i].spans[s].second)
                std::abort();
        }
    }
    return 0;
}
