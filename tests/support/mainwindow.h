// The main window over a fresh data folder with the fake platform; every window
// goes at the end of the test.
#pragma once

#include "support/windows.h"
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"

#include <QAction>
#include <QLabel>
#include <QTest>

struct MainWindow {
    FakePlatformScope fake;
    DataFolder data;
    FrmMain& w;
    MainWindow() : w(windows().main().get()) {}
    ~MainWindow() { resetWindows(); }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes an existing file the notes file as a user does, through Open Notes;
    // false unless the window then names it, in its state and on its label.
    [[nodiscard]] bool openNotes(const QString& path)
    {
        fake->fileAnswers.enqueue(path);
        w.mnuFileOpenNotes->trigger();
        return w.notesDocument().fileName() == path && w.lblFileName->text() == path;
    }

    bool showActive()
    {
        windows().main().show();
        return QTest::qWaitForWindowActive(&w);
    }
};
