// SPDX-License-Identifier: GPL-3.0-or-later
// What the notes commands cost next to the least they could cost: the print layout
// of the longest notes it takes against a loop that only sums the same widths;
// Open Notes of 4 MiB and 16 MiB in lines of 80 characters against Qt's own
// QPlainTextEdit::setPlainText of the same text, and Save Notes against a plain
// QSaveFile write of the same bytes.
#include "controls/exacttext.h"
#include "search/bytesearch.h"
#include "search/textsearch.h"
#include "storage/cp1252.h"
#include "notes/notesbox.h"
#include "storage/notesfile.h"
#include "storage/notesstore.h"
#include "storage/systemcalls.h"
#include "notes/printlayout.h"
#include "platform/qtprinterjob.h"
#include "prose.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <array>
#include <benchmark/benchmark.h>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace {
QTemporaryDir* scratch = nullptr;

// The program's store, its state folder in the scratch folder.
NotesStore& store()
{
    static NotesStore own({scratch->filePath(QStringLiteral("state"))});
    return own;
}

// Widths of the notes font in twips, measured once: the layout's own work, apart
// from the printer's.
PrintLayout::Width tableWidths()
{
    static const std::array<double, 256> table = [] {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(1440 / 0.0254));
        device.setDotsPerMeterY(qRound(1440 / 0.0254));
        const QFontMetricsF fm(FontAttributes().toFont(), &device);
        std::array<double, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = fm.horizontalAdvance(cp1252::toChar(uchar(b)));
        return t;
    }();
    return [](QChar c) { return std::optional<double>(table[cp1252::toByte(c) & 0xFF]); };
}

// Widths from a printer job, as the Print command measures them.
PrintLayout::Width printerWidths(QtPrinterJob& job)
{
    return [&job](QChar c) { return job.textWidth(c); };
}

void sumWidths(benchmark::State& state, const PrintLayout::Width& width)
{
    const QString text = verses(32766);
    for (auto _ : state) {
        double sum = 0;
        for (const QChar c : text)
            sum += width(c).value_or(0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

void layOut(benchmark::State& state, const PrintLayout::Width& width)
{
    const QString text = verses(32766);
    PrintLayout layout;
    for (auto _ : state) {
        if (!layout.reformatDoc(text, width))
            state.SkipWithError("the layout failed");
        benchmark::DoNotOptimize(layout.printText.data());
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

void BM_SumWidths_Table(benchmark::State& state) { sumWidths(state, tableWidths()); }
void BM_Layout_Table(benchmark::State& state) { layOut(state, tableWidths()); }

void BM_SumWidths_Printer(benchmark::State& state)
{
    auto job = QtPrinterJob::pdfFile(scratch->filePath(QStringLiteral("unused.pdf")));
    job->setFont(FontAttributes());
    sumWidths(state, printerWidths(*job));
}

void BM_Layout_Printer(benchmark::State& state)
{
    auto job = QtPrinterJob::pdfFile(scratch->filePath(QStringLiteral("unused.pdf")));
    job->setFont(FontAttributes());
    layOut(state, printerWidths(*job));
}

QString notesFile(qsizetype size)
{
    const QString path = scratch->filePath(QStringLiteral("notes-%1.txt").arg(size));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(prose(size, true).toLatin1()) != size)
            qFatal("cannot write the notes file");
    }
    return path;
}

// A box as on the main window, shown, so that it lays out and paints what shows.
template <class Box>
void showBox(Box& box)
{
    box.resize(286, 321);
    box.show();
    QCoreApplication::processEvents();
}

// Page faults of this process so far: beside CPU time, since at these sizes a
// fresh page costs more than the work done in it.
long pageFaults()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_minflt + use.ru_majflt;
}

// Counts the page faults of a benchmark's iterations, per iteration.
class FaultCount {
public:
    explicit FaultCount(benchmark::State& state)
        : m_state(state), m_start(pageFaults()) {}
    ~FaultCount()
    {
        m_state.counters["faults"] = benchmark::Counter(double(pageFaults() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long m_start;
};

// The notes of the second argument's shape: 0, lines of 80 characters; 1,
// paragraphs of 64 KiB, the longest a paragraph may be.
QString shapedNotes(qsizetype size, int64_t shape)
{
    if (shape == 0)
        return prose(size, true);
    QString text = prose(size, false);
    for (qsizetype at = exacttext::paragraphLimit; at + 2 < size; at += exacttext::paragraphLimit + 2)
        text.replace(at, 2, QStringLiteral("\r\n"));
    return text;
}

// The floor of Find Next in the notes: a failed search of the file's bytes.
constexpr const char* missing = "wisdom is folly";

void BM_StringViewFindNotes(benchmark::State& state)
{
    const QByteArray bytes = shapedNotes(state.range(0), state.range(1)).toLatin1();
    const std::string_view hay(bytes.constData(), size_t(bytes.size()));
    FaultCount faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(hay.find(missing));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Find Next in the notes, a failed search ignoring case as the dialog starts, each
// one the first after a keystroke: the changed paragraph is encoded again first.
void BM_FindNextNotes(benchmark::State& state)
{
    NotesBox box;
    showBox(box);
    box.setText(shapedNotes(state.range(0), state.range(1)));
    const QString needle = QString::fromLatin1(missing);
    FaultCount faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        box.setSelection(box.length() / 2, 1);
        box.setSelText(QStringLiteral("x"));
        box.setSelection(0, 0);
        state.ResumeTiming();
        const QByteArray* bytes = box.exactBytes();
        if (!bytes || !bytesearch::find(QByteArrayView(*bytes).chopped(2), box.selStart(), needle, true)->notFound)
            state.SkipWithError("found");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same search the way it went before: the box's exact text gathered afresh.
void BM_FindNextThroughText(benchmark::State& state)
{
    NotesBox box;
    showBox(box);
    box.setText(shapedNotes(state.range(0), state.range(1)));
    const QString needle = QString::fromLatin1(missing);
    FaultCount faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(textsearch::find(box.text(), box.selStart(), needle, true));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The floor of Save Notes as the issue of speed sees it: a QFile write of the
// same bytes and fsync.
void BM_FileWriteFsync(benchmark::State& state)
{
    const QByteArray bytes = shapedNotes(state.range(0) - 2, state.range(1)).toLatin1() + "\r\n";
    const QString path = scratch->filePath(QStringLiteral("fsynced.txt"));
    FaultCount faults(state);
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || ::fsync(f.handle()) != 0)
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PlainRead(benchmark::State& state)
{
    const QString path = notesFile(state.range(0));
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The floor of Open Notes: Qt's own text box given the same text, already read,
// with a line feed between lines, and painted.
void BM_SetPlainText(benchmark::State& state)
{
    const QString display = prose(state.range(0), true).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPlainTextEdit box;
    showBox(box);
    FaultCount faults(state);
    for (auto _ : state) {
        box.setPlainText(display);
        box.repaint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Open Notes: the whole file read and decoded, put into the notes box, painted.
void BM_OpenNotes(benchmark::State& state)
{
    const QString path = notesFile(state.range(0));
    NotesBox box;
    showBox(box);
    FaultCount faults(state);
    for (auto _ : state) {
        notesfile::ReadResult file = notesfile::read(sys::systemOwn(), path);
        if (file.status != notesfile::ReadResult::Read)
            state.SkipWithError("cannot read");
        box.openText(std::move(file.text), std::move(file.bytes));
        box.repaint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The file half of Open Notes alone: read and decoded, not yet in the box.
void BM_ReadNotesFile(benchmark::State& state)
{
    const QString path = notesFile(state.range(0));
    for (auto _ : state) {
        const notesfile::ReadResult file = notesfile::read(sys::systemOwn(), path);
        benchmark::DoNotOptimize(file.text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The floor of Save Notes: the same bytes written through QSaveFile.
void BM_SaveFileWrite(benchmark::State& state)
{
    const QByteArray bytes = prose(state.range(0) - 2, true).toLatin1() + "\r\n";
    const QString path = scratch->filePath(QStringLiteral("plain.txt"));
    for (auto _ : state) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The file half of Save Notes alone: encoded, written and renamed into place.
void BM_WriteNotesFile(benchmark::State& state)
{
    const QString text = exacttext::toDisplay(prose(state.range(0) - 2, true));
    const QString path = scratch->filePath(QStringLiteral("written.txt"));
    for (auto _ : state) {
        if (!store().save(path, text).done)
            state.SkipWithError("cannot save");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same for a file with a second hard link, which a rename would leave behind:
// the old text copied aside, the file rewritten in place, the copy removed.
void BM_WriteNotesFileInPlace(benchmark::State& state)
{
    const QString text = exacttext::toDisplay(prose(state.range(0) - 2, true));
    const QString path = scratch->filePath(QStringLiteral("linked.txt"));
    const QString second = scratch->filePath(QStringLiteral("second-link.txt"));
    QFile::remove(second); // from the benchmark's previous run of this function
    if (!store().save(path, text).done
        || ::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) != 0) {
        state.SkipWithError("cannot set up");
        return;
    }
    for (auto _ : state) {
        if (!store().save(path, text).done)
            state.SkipWithError("cannot save");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The one public way to the box's text without a layout: the document's raw text,
// gathered from its piece table, two pieces a line (the text and the break).
void BM_ShownText(benchmark::State& state)
{
    NotesBox box;
    showBox(box);
    box.setText(prose(state.range(0) - 2, true));
    for (auto _ : state) {
        const QString shown = box.shownText();
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Save Notes: the text gathered from the box, encoded, written to a
// temporary file and renamed over the notes file.
void BM_SaveNotes(benchmark::State& state)
{
    NotesBox box;
    showBox(box);
    box.setText(shapedNotes(state.range(0) - 2, state.range(1)));
    const QString path = scratch->filePath(QStringLiteral("saved.txt"));
    FaultCount faults(state);
    for (auto _ : state) {
        if (!store().saveBytes(path, box.fileBytes()).done)
            state.SkipWithError("cannot save");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_SumWidths_Table);
BENCHMARK(BM_Layout_Table);
BENCHMARK(BM_SumWidths_Printer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout_Printer)->Unit(benchmark::kMillisecond);
constexpr int64_t fourMiB = 4 * 1024 * 1024;
constexpr int64_t sixteenMiB = 16 * 1024 * 1024;
BENCHMARK(BM_PlainRead)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNotesFile)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainText)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNotes)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileWrite)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNotesFile)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNotesFileInPlace)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownText)->Arg(fourMiB)->Arg(sixteenMiB)->Unit(benchmark::kMillisecond);
// The notes in lines of 80 and in paragraphs of 64 KiB.
void shapes(benchmark::internal::Benchmark* b)
{
    for (const int64_t size : {fourMiB, sixteenMiB})
        for (const int64_t shape : {0, 1})
            b->Args({size, shape});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FileWriteFsync)->Apply(shapes);
BENCHMARK(BM_SaveNotes)->Apply(shapes);
BENCHMARK(BM_StringViewFindNotes)->Apply(shapes);
BENCHMARK(BM_FindNextNotes)->Apply(shapes);
BENCHMARK(BM_FindNextThroughText)->Apply(shapes);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    scratch = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
