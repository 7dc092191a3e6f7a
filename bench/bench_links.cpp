// SPDX-License-Identifier: GPL-3.0-or-later
// What the links cost the typist: a keystroke in the largest notes the box takes
// (16 MiB, in paragraphs as long as the box takes, or in lines of 80), full of
// references, against the same keystroke in the same notes where no reference is
// (each reference changed into a look-alike of the same length that is none). Each
// iteration types in both boxes in turn, so the ratio comes from one run. Also the
// recogniser alone over the longest paragraph, and Open of those notes.
//
//   bench_links [Google Benchmark options]
#include "notes/notesbox.h"
#include "search/references.h"
#include "storage/notesfile.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A student's notes: prose with a reference every 40 characters or so, in the forms
// people write. Without references, the same characters with each one spoiled.
const QString withLinks = QStringLiteral(
    "My son, forget not my law (Prov 3:1); trust in the LORD, Pr 3:5-6. A soft answer "
    "turneth away wrath: see Proverbs 15:1 and 16:25, beside 14:12. Read prov. 31 whole. ");

QString spoiled(QString text)
{
    // "Prov 3:1" becomes "Prow 3;1", "Pr 3:5-6" "Pw 3;5-6", "16:25" "16;25".
    return text.replace(u':', u';').replace(QStringLiteral("Pr "), QStringLiteral("Pw ")).replace(
        QStringLiteral("rov"), QStringLiteral("row"));
}

// 16 MiB of the unit in paragraphs of the longest, or in lines of 80 (78 and a CR LF).
QString notes(const QString& unit, bool lines)
{
    const qsizetype paragraph = lines ? 78 : NotesBox::longestParagraph;
    QString text;
    text.reserve(notesfile::longestNotes);
    qsizetype column = 0;
    while (text.size() < notesfile::longestNotes) {
        for (const QChar c : unit) {
            if (column == paragraph) {
                text += u"\r\n";
                column = 0;
            }
            text += c;
            ++column;
        }
    }
    text.truncate(notesfile::longestNotes);
    return text;
}

struct Box {
    std::unique_ptr<NotesBox> box = std::make_unique<NotesBox>();
    explicit Box(const QString& text, int caret)
    {
        box->resize(286, 321); // txtNotes on the main window
        box->show();
        box->setText(text);
        box->setSelStart(caret);
        box->setFocus();
        QApplication::processEvents();
        box->repaint();
    }
    // One key handled, the box laid out and painted again: the CPU it took, in ms.
    double key(int code, const QString& text)
    {
        const double before = cpuMs();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(box.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(box.get(), &release);
        box->repaint();
        return cpuMs() - before;
    }
};

void BM_Keystroke(benchmark::State& state)
{
    const bool lines = state.range(0) != 0;
    const QString linked = notes(withLinks, lines);
    const QString plain = notes(spoiled(withLinks), lines);
    if (references::find(QStringView(plain).first(100000)).size() != 0
        || references::find(QStringView(linked).first(100000)).size() < 2000)
        state.SkipWithError("the texts are not what they should be");
    // In the middle of the notes, in a word that is no reference in either.
    const int caret = int(linked.indexOf(QStringLiteral("turneth"), linked.size() / 2)) + 3;
    Box a(linked, caret);
    Box b(plain, caret);
    double withMs = 0;
    double withoutMs = 0;
    // Backspace, then the same letter again: the text stays as it was. The boxes take
    // turns at going first.
    auto type = [](Box& box) {
        return box.key(Qt::Key_Backspace, QStringLiteral("\b")) + box.key(Qt::Key_R, QStringLiteral("r"));
    };
    bool linksFirst = true;
    for (auto _ : state) {
        if (linksFirst) {
            withMs += type(a);
            withoutMs += type(b);
        } else {
            withoutMs += type(b);
            withMs += type(a);
        }
        linksFirst = !linksFirst;
    }
    if (a.box->text() != linked || b.box->text() != plain)
        state.SkipWithError("the keys did not reach the boxes");
    const double keys = 2.0 * double(state.iterations());
    state.counters["links_ms"] = withMs / keys;
    state.counters["plain_ms"] = withoutMs / keys;
    state.counters["ratio"] = withMs / withoutMs;
}

// Open: the notes put into the box, their references found, the box painted; links
// against none, in one run.
void BM_Open(benchmark::State& state)
{
    const bool lines = state.range(0) != 0;
    const QString linked = notes(withLinks, lines);
    const QString plain = notes(spoiled(withLinks), lines);
    double withMs = 0;
    double withoutMs = 0;
    for (auto _ : state) {
        for (const bool links : {true, false}) {
            NotesBox box;
            box.resize(286, 321);
            box.show();
            const double before = cpuMs();
            box.setText(links ? linked : plain);
            box.repaint();
            (links ? withMs : withoutMs) += cpuMs() - before;
        }
    }
    state.counters["links_ms"] = withMs / double(state.iterations());
    state.counters["plain_ms"] = withoutMs / double(state.iterations());
    state.counters["ratio"] = withMs / withoutMs;
}

// The recogniser over the longest paragraph, full of references and without.
void BM_Recognise(benchmark::State& state)
{
    const QString text = notes(state.range(0) ? withLinks : spoiled(withLinks), false).left(NotesBox::longestParagraph);
    for (auto _ : state)
        benchmark::DoNotOptimize(references::find(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

} // namespace

BENCHMARK(BM_Keystroke)->ArgName("lines")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Keystroke)->ArgName("lines")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_Open)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Recognise)->ArgName("links")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
