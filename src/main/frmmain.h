// The main window: chapter reader on the left, study notes on the right, the clock,
// the menus and the commands that open the other windows.
#pragma once

#include <QMainWindow>
#include <memory>

class DataBar;
class NotesBox;
class NotesDocument;
class Picture;
class TextBox;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

class FrmMain final : public QMainWindow {
    Q_OBJECT
public:
    FrmMain();
    ~FrmMain() override;

    // Draws the window's pictures and pointers into the picture store, so that
    // creating the window later only looks them up (the splash window does it
    // while it waits).
    static void drawPicturesAhead();

    // Controls, under the names the tests and the accessibility tree know them by.
    TextBox* txtProverbs;
    NotesBox* txtNotes;
    QLabel* lblDate;
    QLabel* LblTime;
    QPushButton* cmdExit;
    QFrame* Picture1; // the grey box under the notes that holds lblFileName
    QLabel* lblFileName;
    QPushButton* cmdANnew;
    QPushButton* cmdANopen;
    QPushButton* cmdANsave;
    QPushButton* cmdANcopy;
    QPushButton* cmdANprint;
    QLabel* Label1; // "To Info Area" under the bookshelf picture
    QFrame* Picture2; // the sunken frame round the binoculars
    Picture* Image2; // the binoculars: opens Find in the notes
    QPushButton* cmdIntro;
    TextBox* txtTitle;
    QComboBox* Combo1; // the chapter list under the reader
    DataBar* DataP1; // the "Proverbs" arrow bar that steps through the chapters
    Picture* Image1; // the bookshelf: opens the information window
    QTimer* Timer1; // ticks the clock

    QMenu* mnuFile;
    QAction* mnuFileNewPage;
    QAction* mnuFileOpenNotes;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFilePrint;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditCopy;
    QAction* mnuEditCut;
    QAction* mnuEditPaste;
    QMenu* mnuFormat;
    QAction* mnuFormatFont;
    QAction* mnuFormatBold;
    QMenu* mnuSearch;
    QAction* mnuSearchProverbs;
    QAction* mnuSearchNotes;
    QMenu* mnuHelp;
    QAction* mnuHelpAbout;
    QAction* mnuHelpHowTo;
    QAction* mnuHelpBookShelf;
    QAction* mnuHelpRealHelp;

    // The notes in txtNotes, their file and the commands on them.
    NotesDocument& notesDocument() { return *m_notesDocument; }
    // The boxes the find dialogs search.
    TextBox& proverbsBox() { return *txtProverbs; }
    TextBox& notesBox();

    // Handlers.
    void Form_Load();
    void Timer1_Timer();
    void cmdExit_Click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void Combo1_Click();
    void cmdIntro_Click();
    void Image1_Click();
    void Image2_Click();
    void mnuSearchProverbs_Click();
    void mnuSearchNotes_Click();
    void mnuHelpHowTo_Click();
    void mnuHelpBookShelf_Click();
    void mnuHelpRealHelp_Click();

    void mnuFileNewPage_Click();
    void mnuFileOpenNotes_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void cmdANcopy_Click();
    void mnuEditCopy_Click();
    void mnuEditCut_Click();
    void mnuEditPaste_Click();
    void mnuFormatFont_Click();
    void mnuFormatBold_Click();

signals:
    // What the window asks of the others.
    void introAsked();
    void informationAsked();
    void helpAsked();
    void bookshelfAsked();
    void scriptureAsked();
    void findInProverbsAsked();
    void findInNotesAsked();
    // The exit commands: every window goes and the program ends.
    void endAsked();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<NotesDocument> m_notesDocument;

    void buildReader();
    void buildNotes();
    void buildClockAndCommands();
    void buildMenus();
    void setTabOrder();
    void nameForAccessibility();
    QPushButton* button(const QString& name, const QString& text, QRect geometry, bool systemFont);
    QAction* item(QMenu* menu, const QString& name, const QString& text,
                  const QKeySequence& shortcut, void (FrmMain::*handler)());
};
