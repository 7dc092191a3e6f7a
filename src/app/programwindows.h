// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows (twelve, of ten kinds): this object makes each when it is
// first needed, hands it what it needs, and answers what each window asks of the others.
#pragma once

#include "app/windowslot.h"

#include <QObject>
#include <QString>
#include <functional>

class FrmProvS;
class FrmMain;
class FrmFind;
class FrmFindAll;
class FrmInfo;
class FrmHelp;
class FrmBook;
class FrmIntro;
class FrmOutline;
class FrmReal;
class NotesStore;

class ProgramWindows final : public QObject {
    Q_OBJECT
public:
    // store: the owner of the notes on disk, asked for each time the main window is
    // made; notesFile: the notes file named on the command line, opened once the main
    // window shows.
    explicit ProgramWindows(std::function<NotesStore&()> store, QString notesFile = {});
    ~ProgramWindows() override;

    // Shows the splash window; the main window follows when its time is up.
    void start();
    // Writes the recovery copy of unsaved notes at once: the run is ending otherwise
    // than through its exit commands.
    void keepUnsavedNotes();
    // Destroys every window at once, without their close handling.
    void destroyAll();
    bool anyCreated();

    WindowSlot<FrmProvS>& splash() { return m_splash; }
    WindowSlot<FrmMain>& main() { return m_main; }
    WindowSlot<FrmFind>& findInProverbs() { return m_findInProverbs; }
    WindowSlot<FrmFind>& findInNotes() { return m_findInNotes; }
    WindowSlot<FrmFind>& findInInformation() { return m_findInInformation; }
    WindowSlot<FrmFindAll>& findAll() { return m_findAll; }
    WindowSlot<FrmInfo>& information() { return m_information; }
    WindowSlot<FrmHelp>& help() { return m_help; }
    WindowSlot<FrmBook>& bookshelf() { return m_bookshelf; }
    WindowSlot<FrmIntro>& intro() { return m_intro; }
    WindowSlot<FrmOutline>& outline() { return m_outline; }
    WindowSlot<FrmReal>& scripture() { return m_scripture; }

private:
    FrmProvS* makeSplash();
    FrmMain* makeMain();
    FrmInfo* makeInformation();
    FrmIntro* makeIntro();
    FrmFindAll* makeFindAll();
    // Shows the chapter of that title as the chapter list does, with `length`
    // characters of its text selected from `start`, in view.
    void showVerses(const QString& title, int start, int length);
    // Shows the verses a reference in the notes names (firstVerse 0: the chapter alone).
    void showReference(int chapter, int firstVerse, int lastVerse);
    void showMainAfterSplash();
    void showInformationAtFirstRecord();
    void showHelpAtFirstRecord();
    void endProgram();
    template <class F>
    void forEachSlot(F f);

    std::function<NotesStore&()> m_store;
    QString m_notesFile;
    WindowSlot<FrmProvS> m_splash;
    WindowSlot<FrmMain> m_main;
    WindowSlot<FrmFind> m_findInProverbs;
    WindowSlot<FrmFind> m_findInNotes;
    WindowSlot<FrmFind> m_findInInformation;
    WindowSlot<FrmFindAll> m_findAll;
    WindowSlot<FrmInfo> m_information;
    WindowSlot<FrmHelp> m_help;
    WindowSlot<FrmBook> m_bookshelf;
    WindowSlot<FrmIntro> m_intro;
    WindowSlot<FrmOutline> m_outline;
    WindowSlot<FrmReal> m_scripture;
};
