// SPDX-License-Identifier: GPL-3.0-or-later
// Quillmere: read the command line, start the application with the Qt platform and
// show the splash window.
#include "app/commandline.h"
#include "app/programwindows.h"
#include "app/quitsignals.h"
#include "controls/programstyle.h"
#include "controls/programtitle.h"
#include "platform/displaycheck.h"
#include "platform/qtplatform.h"
#include "records/databasefolder.h"
#include "storage/notesstore.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {
// Widgets alive, but for Qt's own stand-in for the screen, which it keeps once a
// dialog has been placed and deletes with the application.
int widgetsLeft()
{
    const QWidgetList all = QApplication::allWidgets();
    return int(std::count_if(all.begin(), all.end(), [](const QWidget* w) { return w->windowType() != Qt::Desktop; }));
}
} // namespace

int main(int argc, char* argv[])
{
    // Process-wide, before anything else: a write past the file-size limit (ulimit -f)
    // fails with EFBIG, told as a full disk is, instead of ending the run; and a quit
    // signal, even while the display is looked for, ends the run with status 0.
    std::signal(SIGXFSZ, SIG_IGN);
    quitsignals::install();
    int status = 0;
    const std::optional<commandline::Options> options = commandline::parse(argc, argv, &status);
    if (!options)
        return status;
    if (const QString why = displaycheck::settlePlatform(); !why.isEmpty()) {
        std::fprintf(stderr, "quillmere: %s\n", why.toLocal8Bit().constData());
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(programTitle());
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    // The program ends only through its exit commands, never by a last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new ProgramStyle);
    installPlatform(std::make_unique<QtPlatform>());
    // Settled before any window opens a database; the current folder never changes.
    databasefolder::settle(databasefolder::find(QDir::currentPath(), QCoreApplication::applicationDirPath()));

    // The system ends the run, or the session: unsaved notes are copied, nothing is
    // asked. Every event loop ends, a dialog's too, before any window goes.
    QuitSignals quitSignals;
    NotesStore store({StateFolder::defaultPath()});
    ProgramWindows windows([&store]() -> NotesStore& { return store; }, options->notesFile);
    QObject::connect(&quitSignals, &QuitSignals::received, &app, [&windows] {
        windows.keepUnsavedNotes();
        platform().quit(); // a question or dialog that is showing ends unanswered
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&windows](QSessionManager&) { windows.keepUnsavedNotes(); });

    windows.start();
    const int exitStatus = QApplication::exec();
    // No window's code runs any more: each window goes now, with those an exit
    // command let go while the loop still ran, since no loop will delete them later.
    windows.destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (qEnvironmentVariableIsSet("QUILLMERE_TELL_WIDGETS_LEFT")) // for the tests of the endings
        std::fprintf(stderr, "quillmere: widgets left: %d\n", widgetsLeft());
    return exitStatus;
}
