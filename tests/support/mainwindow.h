// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over a fresh data folder with the fake platform; every window
// goes at the end of the test. Its controls are found by their design names.
#pragma once

#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "notes/notesdocument.h"
#include "records/databar.h"
#include "support/control.h"
#include "support/windowsfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The main window's controls that tests use most, typed; any other by its design name.
struct MainControls {
    FrmMain& w;

    TextBox* chapterText() const { return control<TextBox>(w, "txtProverbs"); }
    TextBox* chapterTitle() const { return control<TextBox>(w, "txtTitle"); }
    QComboBox* chapterList() const { return control<QComboBox>(w, "Combo1"); }
    DataBar* chapterBar() const { return control<DataBar>(w, "DataP1"); }
    NotesBox* notes() const { return control<NotesBox>(w, "txtNotes"); }
    QLabel* fileNameLabel() const { return control<QLabel>(w, "lblFileName"); }
    QAction* item(const char* name) const { return control<QAction>(w, name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(w, name); }
};

// The program's main window, made on first touch, for tests that bring their own platform and data.
inline MainControls mainControls()
{
    return MainControls{windows().main().get()};
}

// The fake platform and the data folder come first, and the window goes first.
struct MainWindow : WindowsFixture, MainControls {
    MainWindow() : MainControls{windows().main().get()} {}

    // Makes an existing file the notes file as a user does, through Open Notes;
    // false unless the window then names it, in its state and on its label.
    [[nodiscard]] bool openNotes(const QString& path)
    {
        fake->fileAnswers.enqueue(path);
        item("mnuFileOpenNotes")->trigger();
        return w.notesDocument().fileName() == path && fileNameLabel()->text() == path;
    }

    bool showActive()
    {
        windows().main().show();
        return QTest::qWaitForWindowActive(&w);
    }
};
