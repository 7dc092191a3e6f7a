// SPDX-License-Identifier: GPL-3.0-or-later
// The notes document of the main window: the text in txtNotes, the notes file it
// came from or goes to (shown on lblFileName), and the commands on them: New,
// Open, Save, Save As, Print, Copy, Cut, Paste, Font and Bold.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <memory>

class CommonDialog;
class NotesBox;
class NotesStore;
class PrintLayout;
class QAction;
class QLabel;
class RecoveryKeeper;

class NotesDocument final {
    Q_DECLARE_TR_FUNCTIONS(NotesDocument)

public:
    // The store owns the notes on disk; the document asks it and tells the user.
    NotesDocument(NotesBox* box, QLabel* fileLabel, NotesStore& store);
    ~NotesDocument();
    NotesDocument(const NotesDocument&) = delete;
    NotesDocument& operator=(const NotesDocument&) = delete;

    // The menu items that the clipboard and Bold commands grey or mark.
    void setMenuItems(QAction* copy, QAction* cut, QAction* bold);

    // The notes file in use; the label always shows it.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& path);
    // The file and font dialog, and the print layout of the last Print.
    const CommonDialog& dialog() const { return *m_dialog; }
    const PrintLayout& printLayout() const { return *m_printLayout; }

    // Once the main window shows: what killed runs left, swept (and told where the
    // user should know), the notes file named on the command line (if any), then the
    // recovery copies of runs that ended without saving, newest first, each offered
    // to restore or discard.
    void start(const QString& fileArgument);
    // A signal or a logout ends the run: unsaved notes are copied now.
    void keepUnsavedNow();
    // File > Exit, or OK in the exit question: the user ends without saving.
    void endAsDesigned();

    void newPage();
    void open();
    void save();
    void saveAs();
    void print();
    void copyButton(); // the Copy button: copies and leaves the menu as it is
    void copy();
    void cut();
    void paste();
    void chooseFont();
    void toggleBold();

private:
    void warn(const QString& text);
    // Writes the notes to path; on failure says why and returns false, the notes
    // and their file name left as they were.
    bool saveTo(const QString& path);
    // Opens the file as Open Notes does; a file that cannot be read is told of only
    // when the user named it outright.
    void openPath(const QString& path, bool tellUnreadable);
    void offerRecoveryCopies();
    // After a Restore: whether the notes may be saved to path, asking first when the
    // file has changed on disk since the restored notes were kept.
    bool mayOverwrite(const QString& path);
    void setUpFileDialog();
    void enableCopyAndCut(bool enabled);
    // The notes are what a file holds, or empty: the copy goes.
    void notesNeedNoCopy();

    NotesBox* m_box;
    QLabel* m_fileLabel;
    QPointer<QAction> m_copy;
    QPointer<QAction> m_cut;
    QPointer<QAction> m_bold;
    QString m_fileName;
    NotesStore& m_store;
    std::unique_ptr<CommonDialog> m_dialog;
    std::unique_ptr<PrintLayout> m_printLayout;
    std::unique_ptr<RecoveryKeeper> m_keeper;
};
