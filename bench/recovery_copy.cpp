// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the recovery copy costs a typist with the largest notes: keys typed
// every 150 ms into 16 MiB of notes, with the copy kept and without (the baseline),
// and the longest piece of work the event loop did between the keys, which is how
// long a key could wait for a slice of the copy.
//
//   recovery_copy [seconds of typing, default 10] [MiB of notes, default 16]
#include "notes/notesbox.h"
#include "notes/recoverykeeper.h"
#include "storage/notesstore.h"
#include "prose.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
    double keyMeanMs = 0;
    double keyMaxMs = 0;
    double longestTaskMs = 0; // CPU of the longest single pass of the event loop
    int copies = 0;
};

Figures measure(NotesStore& store, const QString& text, int seconds, bool keep)
{
    NotesBox box;
    box.resize(286, 321); // txtNotes on the main window
    box.show();
    box.setText(text);
    box.setSelStart(int(text.size() / 2));
    std::unique_ptr<RecoveryKeeper> keeper;
    if (keep)
        keeper = std::make_unique<RecoveryKeeper>(&box, store, [] { return QStringLiteral("/home/u/notes.txt"); });
    QApplication::processEvents();

    Figures f;
    QDateTime lastCopy;
    const int keys = seconds * 1000 / 150;
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        const double before = cpuMs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&box, &release);
        box.repaint();
        const double key = cpuMs() - before;
        total += key;
        f.keyMaxMs = qMax(f.keyMaxMs, key);
        // Every third key comes after a pause of two seconds, long enough for a copy.
        const int pause = i % 3 == 2 ? 2000 : 150;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < pause) {
            const double pass = cpuMs();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            const double spent = cpuMs() - pass;
            f.longestTaskMs = qMax(f.longestTaskMs, spent);
            if (keeper) {
                const QDateTime written = QFileInfo(keeper->copyPath()).lastModified();
                if (written.isValid() && written != lastCopy) {
                    lastCopy = written;
                    ++f.copies;
                }
            }
        }
    }
    f.keyMeanMs = total / keys;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? args[1].toInt() : 10;
    const int mib = args.size() > 2 ? args[2].toInt() : 16;
    QTemporaryDir state;
    NotesStore store({state.filePath(QStringLiteral("quillmere"))});
    // Room for the keys typed: the notes beep past the largest notes file.
    const QString text = prose(qsizetype(mib) * 1024 * 1024 - 4096, true);

    std::printf("| %d MiB of notes in lines of 80 | keystroke CPU, mean / longest, ms | longest event-loop pass "
                "between keys, CPU ms | copies written |\n|---|---|---|---|\n",
                mib);
    for (const bool keep : {false, true}) {
        const Figures f = measure(store, text, seconds, keep);
        std::printf("| %s | %.2f / %.2f | %.2f | %d |\n", keep ? "recovery copy kept" : "no copy (baseline)",
                    f.keyMeanMs, f.keyMaxMs, f.longestTaskMs, f.copies);
        std::fflush(stdout);
    }
    return 0;
}
