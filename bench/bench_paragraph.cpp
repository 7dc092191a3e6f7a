// SPDX-License-Identifier: GPL-3.0-or-later
// What one long paragraph costs in the notes box beside the same text in lines of
// 80 characters: Open (the text put into the box and painted), CPU over a stretch
// of idle time with the caret in the middle of the text and the box focused (the
// caret blinks), the time to handle a keystroke there, and resident memory. Then
// the largest notes: 16 MiB of paragraphs as long as the box takes, beside 16 MiB
// in lines of 80.
//
//   bench_paragraph [idle seconds, default 10] [sizes in KiB ..., default: the longest paragraph]
//
// Run it under an X server (bench/paragraph-cpu.sh does) so that the caret
// blinks as it does on a desktop.
#include "notes/notesbox.h"
#include "storage/notesfile.h"
#include "prose.h"
#include "resident.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The event loop as the program runs it, for the given time.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures {
    double openMs = 0;
    double idlePercent = 0;
    double keyMs = 0;
    double keyMaxMs = 0;
    double residentMiB = 0;
};

// The middle of the text, moved into a line where a line break is near, so that
// each Backspace there takes one character.
qsizetype caretFor(const QString& text, int keys)
{
    const qsizetype middle = text.size() / 2;
    const qsizetype lineStart = text.lastIndexOf(u'\n', middle) + 1;
    return qMax(middle, lineStart + keys);
}

// The largest notes a file holds, of paragraphs as long as the box takes.
QString longestParagraphs()
{
    const QString paragraph = prose(NotesBox::longestParagraph, false);
    QString text;
    text.reserve(notesfile::longestNotes);
    while (text.size() + 2 + paragraph.size() <= notesfile::longestNotes)
        text += paragraph + QStringLiteral("\r\n");
    text += paragraph.left(notesfile::longestNotes - text.size());
    return text;
}

Figures measure(const QString& text, int idleSeconds)
{
    constexpr int keys = 20;
    Figures f;
    const double before = residentMiB();
    NotesBox box;
    box.resize(286, 321); // txtNotes on the main window
    box.show();
    box.activateWindow();
    box.setFocus();
    runEvents(300);

    QElapsedTimer t;
    t.start();
    box.setText(text);
    box.setSelStart(int(caretFor(text, keys)));
    box.repaint();
    f.openMs = double(t.nsecsElapsed()) / 1e6;
    runEvents(500);
    f.residentMiB = residentMiB() - before;

    const double cpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    runEvents(idleSeconds * 1000);
    f.idlePercent = (cpuSeconds() - cpu0) * 100 / (double(idle.nsecsElapsed()) / 1e9);

    // A keystroke: the key handled, the box laid out and painted again. Backspace,
    // because the box refuses to lengthen a paragraph at its limit; it costs what
    // typing a character costs. The CPU time is the figure to compare on a busy
    // machine; the wait includes other programs.
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer k;
        k.start();
        const double cpu = cpuSeconds();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QApplication::sendEvent(&box, &release);
        box.repaint();
        total += (cpuSeconds() - cpu) * 1000;
        f.keyMaxMs = qMax(f.keyMaxMs, double(k.nsecsElapsed()) / 1e6);
        runEvents(30);
    }
    f.keyMs = total / keys;
    if (box.text().size() != text.size() - keys)
        qFatal("the keystrokes did not reach the box");
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int idleSeconds = args.size() > 1 ? args[1].toInt() : 10;
    QList<int> sizes;
    for (int i = 2; i < args.size(); ++i)
        sizes << args[i].toInt();
    if (sizes.isEmpty())
        sizes = {int(NotesBox::longestParagraph / 1024)};

    std::printf("| text | Open, ms | CPU idle with the caret in it, %% of a core | keystroke: CPU ms (mean) / longest wait, ms | resident, MiB |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const int kib : sizes) {
        for (const bool lines : {false, true}) {
            const Figures f = measure(prose(qsizetype(kib) * 1024, lines), idleSeconds);
            std::printf("| %d KiB, %s | %.0f | %.2f | %.1f / %.1f | %.1f |\n", kib,
                        lines ? "lines of 80" : "one paragraph", f.openMs, f.idlePercent, f.keyMs,
                        f.keyMaxMs, f.residentMiB);
            std::fflush(stdout);
        }
    }
    for (const bool lines : {false, true}) {
        const Figures f = measure(lines ? prose(notesfile::longestNotes, true) : longestParagraphs(), idleSeconds);
        std::printf("| %lld MiB, %s | %.0f | %.2f | %.1f / %.1f | %.1f |\n", notesfile::largestMiB,
                    lines ? "lines of 80" : "paragraphs of the longest", f.openMs, f.idlePercent, f.keyMs,
                    f.keyMaxMs, f.residentMiB);
        std::fflush(stdout);
    }
    return 0;
}
