// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over a long session: the help, bookshelf and find windows opened
// from the main window's menus and closed with their close boxes, again and again.
//   memory_loop [rounds]     after rounds 0, 100, every 500th and the last, prints the round and the
//                            resident KiB: all, anonymous (the heap), shared, mapped files
#include "app/programwindows.h"
#include "storage/notesstore.h"

#include <QDir>
#include "main/frmmain.h"
#include "platform/qtplatform.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "search/frmfind.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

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
// Resident memory in KiB, split by what holds it: the heap and other anonymous
// memory, shared memory (the X server's image buffers), and mapped files.
struct Resident {
    long total = 0, anonymous = 0, shared = 0, files = 0;
};

Resident resident()
{
    Resident r;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    long* bucket = &r.anonymous;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-')) { // a mapping's first line
            const QByteArray name = fields.size() > 5 ? fields[5] : QByteArray();
            bucket = name.startsWith("/SYSV") || name.startsWith("/dev/shm") || name.startsWith("/memfd") ? &r.shared
                : name.startsWith('/')                                                                      ? &r.files
                                                                                                            : &r.anonymous;
        } else if (fields.size() >= 2 && fields[0] == "Rss:") {
            *bucket += fields[1].toLong();
            r.total += fields[1].toLong();
        }
    }
    return r;
}

void report(int round)
{
    const Resident r = resident();
    std::printf("%d %ld %ld %ld %ld\n", round, r.total, r.anonymous, r.shared, r.files);
    std::fflush(stdout);
}

// Lets shown windows paint and closed ones go, as the event loop would between clicks.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows a window through the main window's menu item (by its design name), then
// closes it by its close box.
template <class W>
void openAndClose(WindowSlot<W>& window, const char* menuItem)
{
    windows().main()->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
    settle();
    window->close();
    settle();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installPlatform(std::make_unique<QtPlatform>());
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1500;
    if (argc > 2) // the experiment: Qt's pixmap cache held to this many KiB
        QPixmapCache::setCacheLimit(std::atoi(argv[2]));

    windows().main().show();
    settle();
    report(0);
    for (int round = 1; round <= rounds; ++round) {
        openAndClose(windows().help(), "mnuHelpHowTo");
        openAndClose(windows().bookshelf(), "mnuHelpBookShelf");
        openAndClose(windows().findInNotes(), "mnuSearchNotes");
        if (round == 100 || round % 500 == 0 || round == rounds)
            report(round);
    }
    windows().destroyAll();
    return 0;
}
