// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the search of the whole book: "the", the word with most hits,
// looked for in all 31 chapters (the search alone), then the same with the list
// filled and painted as the window shows it. Beside them, std::string_view::find
// finding every "the" in the same chapter texts (their UTF-8 bytes), in the same run.
// A reference typed into the window's words box (its verse and the verses like it),
// beside the ordinary search of words in the same window.
#include "records/databasefolder.h"
#include "records/recordsource.h"
#include "search/frmfindall.h"
#include "search/hitlist.h"
#include "search/hitlistmodel.h"
#include "search/likeverses.h"
#include "search/versesearch.h"

#include <QApplication>
#include <QLineEdit>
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

// The window's words box given a text, turn about with a second one, and the list
// laid out and painted: what one query costs from the text to the list on screen.
void typeInWindow(benchmark::State& state, const QString& one, const QString& other)
{
    FrmFindAll window([] { return chapters(); });
    auto* words = window.findChild<QLineEdit*>(QStringLiteral("txtFindAll"));
    auto* list = window.findChild<HitList*>(QStringLiteral("lstHits"));
    QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
    bool turn = false;
    for (auto _ : state) {
        words->setText((turn = !turn) ? one : other);
        list->doItemsLayout();
        list->render(&frame);
    }
    state.counters["rows"] = double(list->hits()->rowCount());
}

// The baseline: the ordinary search of a common word and a longer one.
void BM_WindowWordsTyped(benchmark::State& state)
{
    typeInWindow(state, QStringLiteral("the"), QStringLiteral("they"));
}
BENCHMARK(BM_WindowWordsTyped)->Unit(benchmark::kMicrosecond);

// A reference typed: its verse and the twelve most like it (the word index already read).
void BM_WindowReferenceTyped(benchmark::State& state)
{
    typeInWindow(state, QStringLiteral("16:25"), QStringLiteral("Proverbs 14:12"));
}
BENCHMARK(BM_WindowReferenceTyped)->Unit(benchmark::kMicrosecond);

// The first reference typed in a new window also reads the book into the word index.
void BM_WindowFirstReference(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<FrmFindAll>([] { return chapters(); });
        auto* words = window->findChild<QLineEdit*>(QStringLiteral("txtFindAll"));
        auto* list = window->findChild<HitList*>(QStringLiteral("lstHits"));
        QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        words->setText(QStringLiteral("16:25"));
        list->doItemsLayout();
        list->render(&frame);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFirstReference)->Unit(benchmark::kMicrosecond);

// The ranking alone: the word index read, and one verse's likes.
void BM_ReadWordIndex(benchmark::State& state)
{
    for (auto _ : state) {
        const likeverses::LikeVerses likes(book());
        benchmark::DoNotOptimize(likes.verseCount());
    }
}
BENCHMARK(BM_ReadWordIndex)->Unit(benchmark::kMicrosecond);

void BM_RankVersesLike(benchmark::State& state)
{
    const likeverses::LikeVerses likes(book());
    const int verse = book().indexOf(16, 25);
    for (auto _ : state)
        benchmark::DoNotOptimize(likes.list(verse, 12).data());
}
BENCHMARK(BM_RankVersesLike)->Unit(benchmark::kMicrosecond);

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
