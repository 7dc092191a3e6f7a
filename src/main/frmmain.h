// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: chapter reader on the left, study notes on the right, the clock,
// the menus and the commands that open the other windows.
#pragma once

#include <QMainWindow>
#include <memory>

class DataBar;
class NotesBox;
class NotesDocument;
class Picture;
class RecordSource;
class TextBox;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class NotesStore;

class FrmMain final : public QMainWindow {
    Q_OBJECT
public:
    // The notes document keeps its notes on disk through store.
    explicit FrmMain(NotesStore& store);
    ~FrmMain() override;

    // Draws the window's pictures and pointers into the picture store, so that
    // creating the window later only looks them up (the splash window does it
    // while it waits).
    static void drawPicturesAhead();

    // The notes in the notes box, their file and the commands on them.
    NotesDocument& notesDocument() { return *m_notesDocument; }
    // The boxes the find dialogs search.
    TextBox& proverbsBox();
    NotesBox& notesBox();
    // The chapters the window reads, every record of its chapter table.
    const RecordSource& chapterSource() const;
    // Shows the chapter of that title as choosing it from the chapter list does.
    void showChapter(const QString& title);

signals:
    // What the window asks of the others.
    void introAsked();
    void informationAsked();
    void helpAsked();
    void bookshelfAsked();
    void scriptureAsked();
    void findInProverbsAsked();
    void findInNotesAsked();
    void findAllAsked();
    // "Verses Like This One" in the chapter text's context menu, for this verse ("16:25").
    void versesLikeAsked(const QString& reference);
    // The exit commands: every window goes and the program ends.
    void endAsked();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The window is built from a table of its controls and one of its menu items,
    // which give each its design name; the rest of each part is set up after.
    void buildControls();
    void setUpReader();
    void setUpNotes(NotesStore& store);
    void buildMenus();

    void tickClock();
    void showChosenChapter();
    void confirmExit();
    void exitWithoutAsking();
    void showAbout();

    TextBox* m_chapterText = nullptr;
    TextBox* m_chapterTitle = nullptr;
    QComboBox* m_chapterList = nullptr;
    DataBar* m_chapterBar = nullptr; // the "Proverbs" arrows that step through the chapters
    QLabel* m_infoAreaLabel = nullptr;
    Picture* m_bookshelfPicture = nullptr; // opens the information window
    NotesBox* m_notesBox = nullptr;
    QFrame* m_fileNameStrip = nullptr; // the grey strip under the notes that holds the file name
    QLabel* m_fileNameLabel = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QFrame* m_findInNotesFrame = nullptr; // the sunken frame round the binoculars
    Picture* m_findInNotesPicture = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_introButton = nullptr;
    QTimer* m_clockTimer = nullptr;

    // The menu items that the notes commands grey or mark.
    QAction* m_copyItem = nullptr;
    QAction* m_cutItem = nullptr;
    QAction* m_pasteItem = nullptr;
    QAction* m_boldItem = nullptr;

    std::unique_ptr<NotesDocument> m_notesDocument;
};
