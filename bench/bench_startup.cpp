// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost: from the splash timer's tick to the main window shown with its
// chapter painted, beside a bare Qt window shown and painted in the same run.
//   bench_startup                      Google Benchmark timings
//   bench_startup rss main|bare        resident memory (KiB) once the window is painted
//   bench_startup profile main|bare N  the window N times more after one warm-up, for
//                                      callgrind --toggle-collect (see profile-startup.sh)
#include "app/programwindows.h"
#include "storage/notesstore.h"
#include "app/frmprovs.h"
#include "controls/picture.h"
#include "controls/programstyle.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The program's windows, as the program owns them.
ProgramWindows& windows()
{
    static NotesStore store({QDir::tempPath() + QStringLiteral("/quillmere-bench-state")});
    static auto* owner = new ProgramWindows([]() -> NotesStore& { return store; });
    return *owner;
}
} // namespace

namespace {
// Waits until the widget has received a paint event.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void waitPainted(PaintWatch& watch)
{
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The splash window as the user has it before the tick: shown, painted, and its
// idle work done; its timer is stopped so that the tick comes from here.
void showSplash()
{
    FrmProvS& splash = windows().splash().get();
    splash.findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
    PaintWatch watch(splash.findChild<Picture*>(QStringLiteral("Image1")));
    windows().splash().show();
    waitPainted(watch);
    QCoreApplication::processEvents();
}

// The main window, as when the splash window's four seconds are up.
__attribute__((noinline)) void tickToPainted()
{
    windows().splash()->finishNow();
    PaintWatch watch(windows().main()->proverbsBox().viewport());
    waitPainted(watch);
}

void showMainWindow()
{
    showSplash();
    tickToPainted();
}

void destroyMainWindow()
{
    windows().destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A bare window of the same size holding a text box with the same chapter text.
__attribute__((noinline)) std::unique_ptr<QWidget> showBareWindow(const QString& text)
{
    auto w = std::make_unique<QWidget>();
    w->resize(790, 526);
    auto* edit = new QPlainTextEdit(w.get());
    edit->setGeometry(40, 48, 361, 369);
    edit->setPlainText(text);
    PaintWatch watch(edit->viewport());
    w->show();
    waitPainted(watch);
    return w;
}

QString chapterOne()
{
    return windows().main()->proverbsBox().text();
}

void BM_MainWindowFromSplashTick(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        showSplash();
        state.ResumeTiming();
        tickToPainted();
        state.PauseTiming();
        destroyMainWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowFromSplashTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareWindowBaseline(benchmark::State& state)
{
    showMainWindow();
    const QString text = chapterOne();
    destroyMainWindow();
    for (auto _ : state) {
        auto w = showBareWindow(text);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareWindowBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same two windows N times each after one warm-up, with nothing else
// around them, for an instruction profile of the timed parts.
__attribute__((noinline)) void profiledMain()
{
    tickToPainted();
}

__attribute__((noinline)) std::unique_ptr<QWidget> profiledBare(const QString& text)
{
    return showBareWindow(text);
}

void profile(bool main, int times)
{
    showMainWindow();
    const QString text = chapterOne();
    destroyMainWindow();
    if (!main)
        showBareWindow(text).reset();
    for (int i = 0; i < times; ++i) {
        if (main) {
            showSplash();
            profiledMain();
            destroyMainWindow();
        } else {
            profiledBare(text).reset();
        }
    }
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new ProgramStyle); // as the program has it
    installPlatform(std::make_unique<QtPlatform>());
    if (argc == 3 && std::strcmp(argv[1], "rss") == 0) {
        std::unique_ptr<QWidget> bare;
        if (std::strcmp(argv[2], "main") == 0) {
            showMainWindow();
            // The program's event loop deletes the splash window as soon as the tick's
            // handler returns; processEvents() here leaves that to a loop that never runs.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else
            bare = showBareWindow(QString(2900, u'x'));
        std::printf("%ld\n", residentKiB());
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "profile") == 0) {
        profile(std::strcmp(argv[2], "main") == 0, std::atoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
