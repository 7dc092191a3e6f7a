// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the window model and the two ways of ending the program.
#include "app/frmprovs.h"
#include "support/control.h"
#include "support/windows.h"
#include "controls/picture.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "notes/notesbox.h"
#include "search/frmfind.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "records/databasefolder.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"
#include "support/statehome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestApp final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, so windows one row
    // leaves made are reset before the next row starts.
    void cleanup() { resetWindows(); }
    void startUpShowsSplashThenMainWindow();
    void databasesFoundWhereverStarted_data();
    void databasesFoundWhereverStarted();
    void fileArgumentThatCannotBeRead_data();
    void fileArgumentThatCannotBeRead();
    void exitConfirmation_data();
    void exitConfirmation();
    void closeBoxAsksLikeExit();
    void fileExitEndsAtOnce();
    void exitClosesEveryWindow();
    void instanceCreatesHiddenOnFirstTouch();
    void closeBoxDestroysAndNextShowCreatesAfresh();
    void introLeadsToOutline();
};

// The main window must not exist while the splash's four-second timer runs. The loop polls every
// 20 ms and gives up at 6000 ms, leaving two seconds of margin. After that, the main window must
// have appeared no earlier than 4000 ms, and the splash must be gone.
void TestApp::startUpShowsSplashThenMainWindow()
{
    FakePlatformScope fake;
    DataFolder data;
    QElapsedTimer sinceStart;
    sinceStart.start();
    windows().splash().show();
    QVERIFY(windows().splash().isVisible());
    QVERIFY(!windows().main().isCreated());
    // The timer is found by its object name, and it must already be running when the splash is
    // shown.
    const QTimer* fourSeconds = control<QTimer>(windows().splash().get(), "Timer2");
    QCOMPARE(fourSeconds->interval(), 4000);
    QVERIFY(fourSeconds->isActive());

    // For four seconds the splash is the only window.
    while (!windows().main().isCreated() && sinceStart.elapsed() < 6000)
        QTest::qWait(20);
    QVERIFY(windows().main().isCreated());
    // On failure, the elapsed milliseconds are printed, so an early or late main window shows by
    // how much.
    QVERIFY2(sinceStart.elapsed() >= 4000, qPrintable(QString::number(sinceStart.elapsed())));
    QVERIFY(windows().main().isVisible());
    QVERIFY(!windows().splash().isCreated());
    QVERIFY(!control<QLabel>(windows().main().get(), "LblTime")->text().isEmpty());
    QVERIFY(!control<QLabel>(windows().main().get(), "lblDate")->text().isEmpty());
    QCOMPARE(mainControls().chapterTitle()->text(), QStringLiteral("Chapter 1"));
    QVERIFY(fake->messages.isEmpty());
}

// inCurrentFolder puts every database in the working folder. installed copies them into the
// prefix. installedUsed is the folder find must return. It is true only when the working folder
// lacks them, so the "nowhere" row still expects the working folder.
void TestApp::databasesFoundWhereverStarted_data()
{
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("installed"); // in <prefix>/share/quillmere beside <prefix>/bin
    QTest::addColumn<bool>("installedUsed");
    QTest::newRow("in the current folder") << true << false << false;
    QTest::newRow("in both: the current folder wins") << true << true << false;
    QTest::newRow("only beside the executable") << false << true << true;
    QTest::newRow("nowhere") << false << false << false;
}

void TestApp::databasesFoundWhereverStarted()
{
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, installed);
    QFETCH(bool, installedUsed);
    FakePlatformScope fake;
    // With an empty list, the working folder exists but holds no database. Its path is what find
    // returns in every row but one.
    DataFolder current(inCurrentFolder ? DataFolder::allDatabases() : QStringList{});
    QTemporaryDir prefix;
    const QString dataDir = prefix.filePath(QStringLiteral("share/quillmere"));
    // bin is made in every row, so find always has the executable's folder to look beside, even
    // when nothing is installed there.
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))) && QDir().mkpath(dataDir));
    if (installed) {
        for (const QString& db : DataFolder::allDatabases())
            QVERIFY(QFile::copy(QDir(DataFolder::builtDatabases()).filePath(db), QDir(dataDir).filePath(db)));
    }

    // The expected result is dataDir only in the "only beside the executable" row. For example,
    // "in both" returns current.path().
    const QString found = databasefolder::find(QDir::currentPath(), prefix.filePath(QStringLiteral("bin")));
    QCOMPARE(found, installedUsed ? dataDir : current.path());
    databasefolder::settle(found);
    windows().main().show();
    control<Picture>(windows().main().get(), "Image1")->click(); // the information window opens its own database
    const QString chapter = mainControls().chapterTitle()->text();
    // Both texts are read before settle(QString()) below, since the checks after it only compare
    // these saved values.
    const QString information = windows().information()->informationBox().text();
    databasefolder::settle(QString());

    QCOMPARE(QDir::currentPath(), current.path()); // never changed
    if (inCurrentFolder || installed) {
        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(chapter, QStringLiteral("Chapter 1"));
        QVERIFY(!information.isEmpty());
    } else {
        // Two messages, one per database opened: pad.mdb by the main window and pinfo.mdb by the
        // information window. Only the first is checked in full, with the working folder in its
        // text.
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->messages[0].text, QStringLiteral("The database file pad.mdb was not found in the folder %1.")
                                             .arg(current.path()));
        QVERIFY(fake->messages[1].text.startsWith(QStringLiteral("The database file pinfo.mdb was not found")));
        QCOMPARE(chapter, QString());
    }
}

// Each row names a path, relative to a temporary folder, that cannot be read as notes, together
// with the reason text expected for it. The 4000-character name is over the system's limit.
// "notes.txt/more.txt" uses the file made in the test as a folder. "." is the temporary folder
// itself.
void TestApp::fileArgumentThatCannotBeRead_data()
{
    QTest::addColumn<QString>("file"); // in a temporary folder
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << QStringLiteral("missing.txt") << QStringLiteral("No such file or directory.");
    QTest::newRow("a name longer than the system takes") << QString(4000, u'n') << QStringLiteral("File name too long.");
    QTest::newRow("in a folder that is a file") << QStringLiteral("notes.txt/more.txt") << QStringLiteral("Not a directory.");
    QTest::newRow("a folder") << QStringLiteral(".") << QStringLiteral("It is a folder, not a file.");
}

// The notes file named on the command line is read once the main window shows; when
// it cannot be, the message gives the system's own reason.
void TestApp::fileArgumentThatCannotBeRead()
{
    QFETCH(QString, file);
    QFETCH(QString, why);
    FakePlatformScope fake;
    DataFolder data;
    const StateHome state; // no copy of another run is offered
    QTemporaryDir folder;
    // An empty notes.txt is made in every row so that the "folder that is a file" row has a file
    // to go through.
    QFile notes(folder.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    windows().main().show();
    const QString path = folder.filePath(file);
    windows().main()->notesDocument().start(path);
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("%1 cannot be opened as notes: %2").arg(path, why));
    // After the failure the notes box stays empty. Exactly one message, made of the full path and
    // the system's reason, is the only sign of the failure.
    QCOMPARE(mainControls().notes()->text(), QString());
}

void TestApp::exitConfirmation_data()
{
    QTest::addColumn<MsgResult>("answer");
    QTest::newRow("ok") << MsgResult::Ok;
    QTest::newRow("cancel") << MsgResult::Cancel;
}

void TestApp::exitConfirmation()
{
    QFETCH(MsgResult, answer);
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    // Unsaved text is put in the notes to show that Exit asks only the one question. With Cancel,
    // the text must still be there afterwards.
    mainControls().notes()->setText(QStringLiteral("unsaved"));
    // The answer is queued before the click, so the confirmation the click raises takes it.
    fake->messageAnswers.enqueue(answer);
    mainControls().button("cmdExit")->click();

    QCOMPARE(fake->messages.size(), 1);
    const ShownMessage& m = fake->messages[0];
    QCOMPARE(m.text, QStringLiteral("Are you sure you want to end your study?"));
    QCOMPARE(m.title, QStringLiteral("Quillmere"));
    QCOMPARE(m.icon, MsgIcon::Question);
    QCOMPARE(m.buttons, MsgButtons::OkCancel);
    // Ok ends the program with one beep and one quit, and no window is left created. Cancel leaves
    // everything as it was.
    if (answer == MsgResult::Ok) {
        QCOMPARE(fake->beeps, 1);
        QCOMPARE(fake->quits, 1);
        QVERIFY(!windows().anyCreated());
    } else {
        QCOMPARE(fake->beeps, 0);
        QCOMPARE(fake->quits, 0);
        QVERIFY(windows().main().isVisible());
        QCOMPARE(mainControls().notes()->text(), QStringLiteral("unsaved"));
    }
}

// The main window's close box asks the same question as the Exit button. With Cancel, close()
// returns false and the window stays. A second close answered Ok quits and destroys the main
// window.
void TestApp::closeBoxAsksLikeExit()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    fake->messageAnswers.enqueue(MsgResult::Cancel);
    QVERIFY(!windows().main()->close()); // refused
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(windows().main().isVisible());

    fake->messageAnswers.enqueue(MsgResult::Ok);
    windows().main()->close();
    QCOMPARE(fake->quits, 1);
    QVERIFY(!windows().main().isCreated());
}

// Ctrl+Q ends the program without a question or a beep, even with unsaved notes.
void TestApp::fileExitEndsAtOnce()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    // A window shortcut fires only in the active window, so the main window is made active before
    // the key press.
    QApplication::setActiveWindow(&windows().main().get());
    mainControls().notes()->setText(QStringLiteral("unsaved"));
    mainControls().notes()->setFocus();
    QTest::keyClick(mainControls().notes(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(fake->quits, 1);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fake->beeps, 0);
    QVERIFY(!windows().anyCreated());
}

// Exit must destroy shown windows, and also a window that was created but never shown.
void TestApp::exitClosesEveryWindow()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    windows().findInNotes().show();
    windows().help().show();
    windows().intro().get(); // created, hidden
    mainControls().item("mnuFileExit")->trigger();
    QVERIFY(!windows().anyCreated());
    // Running the pending deferred deletions lets the next line check that the widgets themselves
    // are gone, and not only the model's record of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Reading a control of a window that does not exist yet creates the window without showing it.
// Showing it twice keeps the same object, and hiding it keeps it created.
void TestApp::instanceCreatesHiddenOnFirstTouch()
{
    FakePlatformScope fake;
    DataFolder data;
    QVERIFY(!windows().information().isCreated());
    // Reading a control of a window that does not exist creates it, hidden.
    // It shows the first record of its table at once.
    QVERIFY(windows().information()->informationBox().text().startsWith(QStringLiteral("THE BOOK OF PROVERBS\r\n")));
    QVERIFY(windows().information().isCreated());
    QVERIFY(!windows().information().isVisible());
    // The address is kept so that the later show() calls can be shown to reuse the same object and
    // not make a new one.
    FrmInfo* first = &windows().information().get();
    windows().information().show();
    windows().information().show(); // brought to the front: still the one window
    QCOMPARE(&windows().information().get(), first);
    windows().information().hide();
    QVERIFY(windows().information().isCreated());
}

// Closing the help window with its close box destroys it at once in the model and, after the
// deferred deletions, as an object. The menu item then makes a new one.
void TestApp::closeBoxDestroysAndNextShowCreatesAfresh()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    mainControls().item("mnuHelpHowTo")->trigger();
    QVERIFY(windows().help().isVisible());
    // A QPointer turns null when its object is deleted, which is what the check after the deferred
    // deletions relies on.
    QPointer<FrmHelp> old = &windows().help().get();
    QVERIFY(old->close());
    QVERIFY(!windows().help().isCreated());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    mainControls().item("mnuHelpHowTo")->trigger();
    QVERIFY(windows().help().isVisible());
    QVERIFY(windows().main().isVisible()); // the main window is untouched by other windows' close boxes
}

// Cmdout1 hides the introduction, keeping it created, and shows the outline. cmdRIntro only hides
// the introduction. Neither button touches the outline or the main window.
void TestApp::introLeadsToOutline()
{
    FakePlatformScope fake;
    DataFolder data;
    windows().main().show();
    mainControls().button("cmdIntro")->click();
    QVERIFY(windows().intro().isVisible());
    control<QPushButton>(windows().intro().get(), "Cmdout1")->click();
    QVERIFY(!windows().intro().isVisible());
    QVERIFY(windows().intro().isCreated()); // hidden, not closed
    QVERIFY(windows().outline().isVisible());
    QVERIFY(control<TextBox>(windows().outline().get(), "txtOutline")->text().startsWith(QStringLiteral("1.    Introduction of Wisdom")));

    // Return on the introduction only hides it; the outline stays.
    windows().intro().show();
    control<QPushButton>(windows().intro().get(), "cmdRIntro")->click();
    QVERIFY(!windows().intro().isVisible());
    QVERIFY(windows().intro().isCreated());
    QVERIFY(windows().outline().isVisible());
    QVERIFY(windows().main().isVisible());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
