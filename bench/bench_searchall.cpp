// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the search of the whole book: "the", the word with most hits,
// looked for in all 31 chapters (the search alone), then the same with the list
// filled and painted as the window shows it. Beside them, std::string_view::find
// finding every "the" in the same chapter texts (their UTF-8 bytes), in the same run.
#include "records/databasefolder.h"
#include "records/recordsource.h"
#include "search/hitlist.h"
#include "search/hitlistmodel.h"
#include "search/versesearch.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace {

const QList<versesearch::Chapter>& chapters()
{
    static const QList<versesearch::Chapter> all = [] {
        RecordSource records(QStringLiteral("pad.mdb"), QStringLiteral("pad"),
                             {QStringLiteral("title"), QStringLiteral("chapter")});
        if (!records.open().isEmpty())
            qFatal("pad.mdb cannot be read in %s", QUILLMERE_BUILD_DIR);
        QList<versesearch::Chapter> list;
        const QStringList titles = records.values(QStringLiteral("title"));
        const QStringList texts = records.values(QStringLiteral("chapter"));
        for (qsizetype i = 0; i < titles.size(); ++i)
            list.append({titles[i], texts[i]});
        return list;
    }();
    return all;
}

const versesearch::VerseSearch& book()
{
    static const versesearch::VerseSearch search(chapters());
    return search;
}

void BM_StringViewFindEveryThe(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (const versesearch::Chapter& c : chapters())
        texts.push_back(c.text.toStdString());
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& t : texts) {
            const std::string_view hay(t);
            for (size_t at = hay.find("the"); at != std::string_view::npos; at = hay.find("the", at + 1))
                ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_StringViewFindEveryThe)->Unit(benchmark::kMicrosecond);

void BM_FindAllThe(benchmark::State& state)
{
    const versesearch::VerseSearch& search = book();
    size_t hits = 0;
    for (auto _ : state) {
        const auto found = search.find(u"the", versesearch::Mode::AllWords, true);
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["verses"] = double(hits);
}
BENCHMARK(BM_FindAllThe)->Unit(benchmark::kMicrosecond);

void BM_FindAllTheCaseKept(benchmark::State& state)
{
    const versesearch::VerseSearch& search = book();
    for (auto _ : state)
        benchmark::DoNotOptimize(search.find(u"the", versesearch::Mode::AllWords, false).data());
}
BENCHMARK(BM_FindAllTheCaseKept)->Unit(benchmark::kMicrosecond);

// The keystroke as the window handles it: the search, the list's rows replaced,
// laid out and the visible ones painted.
void BM_KeystrokeListFilled(benchmark::State& state)
{
    const auto search = std::make_shared<versesearch::VerseSearch>(chapters());
    HitList list;
    list.resize(352, 296); // the list's size in the window
    list.hits()->setSearch(search);
    QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list.hits()->setHits(search->find(u"the", versesearch::Mode::AllWords, true), true);
        list.doItemsLayout();
        list.render(&frame);
    }
    state.counters["rows"] = double(list.hits()->rowCount());
}
BENCHMARK(BM_KeystrokeListFilled)->Unit(benchmark::kMicrosecond);

// Once, when the window is made: the verses split and every word start sorted.
void BM_MakeVerseSearch(benchmark::State& state)
{
    for (auto _ : state) {
        const versesearch::VerseSearch search(chapters());
        benchmark::DoNotOptimize(search.verses().data());
    }
}
BENCHMARK(BM_MakeVerseSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    databasefolder::settle(QStringLiteral(QUILLMERE_BUILD_DIR));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
