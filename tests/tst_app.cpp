// Start-up, the window model and the two ways of ending the program.
#include "app/frmprovs.h"
#include "app/windows.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "search/frmfind.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "records/databasefolder.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestApp final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetWindows(); }
    void startUpShowsSplashThenMainWindow();
    void databasesFoundWhereverStarted_data();
    void databasesFoundWhereverStarted();
    void exitConfirmation_data();
    void exitConfirmation();
    void closeBoxAsksLikeExit();
    void fileExitEndsAtOnce();
    void exitClosesEveryWindow();
    void instanceCreatesHiddenOnFirstTouch();
    void closeBoxDestroysAndNextShowCreatesAfresh();
    void introLeadsToOutline();
};

void TestApp::startUpShowsSplashThenMainWindow()
{
    FakePlatformScope fake;
    DataFolder data;
    QElapsedTimer sinceStart;
    sinceStart.start();
    frmProvS.show();
    QVERIFY(frmProvS.isVisible());
    QVERIFY(!frmMain.isCreated());
    QCOMPARE(frmProvS->Timer2->interval(), 4000);
    QVERIFY(frmProvS->Timer2->isActive());

    // For four seconds the splash is the only window.
    while (!frmMain.isCreated() && sinceStart.elapsed() < 6000)
        QTest::qWait(20);
    QVERIFY(frmMain.isCreated());
    QVERIFY2(sinceStart.elapsed() >= 4000, qPrintable(QString::number(sinceStart.elapsed())));
    QVERIFY(frmMain.isVisible());
    QVERIFY(!frmProvS.isCreated());
    QVERIFY(!frmMain->LblTime->text().isEmpty());
    QVERIFY(!frmMain->lblDate->text().isEmpty());
    QCOMPARE(frmMain->txtTitle->text(), QStringLiteral("Chapter 1"));
    QVERIFY(fake->messages.isEmpty());
}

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
    DataFolder current(inCurrentFolder ? DataFolder::allDatabases() : QStringList{});
    QTemporaryDir prefix;
    const QString dataDir = prefix.filePath(QStringLiteral("share/quillmere"));
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))) && QDir().mkpath(dataDir));
    if (installed) {
        for (const QString& db : DataFolder::allDatabases())
            QVERIFY(QFile::copy(QDir(DataFolder::builtDatabases()).filePath(db), QDir(dataDir).filePath(db)));
    }

    const QString found = databasefolder::find(QDir::currentPath(), prefix.filePath(QStringLiteral("bin")));
    QCOMPARE(found, installedUsed ? dataDir : current.path());
    databasefolder::settle(found);
    frmMain.show();
    frmMain->Image1_Click(); // the information window opens its own database
    const QString chapter = frmMain->txtTitle->text();
    const QString information = frmInfo->txtMy->text();
    databasefolder::settle(QString());

    QCOMPARE(QDir::currentPath(), current.path()); // never changed
    if (inCurrentFolder || installed) {
        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(chapter, QStringLiteral("Chapter 1"));
        QVERIFY(!information.isEmpty());
    } else {
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->messages[0].text, QStringLiteral("The database file pad.mdb was not found in the folder %1.")
                                             .arg(current.path()));
        QVERIFY(fake->messages[1].text.startsWith(QStringLiteral("The database file pinfo.mdb was not found")));
        QCOMPARE(chapter, QString());
    }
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
    frmMain.show();
    frmMain->txtNotes->setText(QStringLiteral("unsaved"));
    fake->messageAnswers.enqueue(answer);
    frmMain->cmdExit->click();

    QCOMPARE(fake->messages.size(), 1);
    const ShownMessage& m = fake->messages[0];
    QCOMPARE(m.text, QStringLiteral("Are you sure you want to end your study?"));
    QCOMPARE(m.title, QStringLiteral("Quillmere"));
    QCOMPARE(m.icon, MsgIcon::Question);
    QCOMPARE(m.buttons, MsgButtons::OkCancel);
    if (answer == MsgResult::Ok) {
        QCOMPARE(fake->beeps, 1);
        QCOMPARE(fake->quits, 1);
        QVERIFY(!anyWindowCreated());
    } else {
        QCOMPARE(fake->beeps, 0);
        QCOMPARE(fake->quits, 0);
        QVERIFY(frmMain.isVisible());
        QCOMPARE(frmMain->txtNotes->text(), QStringLiteral("unsaved"));
    }
}

void TestApp::closeBoxAsksLikeExit()
{
    FakePlatformScope fake;
    DataFolder data;
    frmMain.show();
    fake->messageAnswers.enqueue(MsgResult::Cancel);
    QVERIFY(!frmMain->close()); // refused
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(frmMain.isVisible());

    fake->messageAnswers.enqueue(MsgResult::Ok);
    frmMain->close();
    QCOMPARE(fake->quits, 1);
    QVERIFY(!frmMain.isCreated());
}

void TestApp::fileExitEndsAtOnce()
{
    FakePlatformScope fake;
    DataFolder data;
    frmMain.show();
    QApplication::setActiveWindow(&frmMain.get());
    frmMain->txtNotes->setText(QStringLiteral("unsaved"));
    frmMain->txtNotes->setFocus();
    QTest::keyClick(frmMain->txtNotes, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(fake->quits, 1);
    QVERIFY(fake->messages.isEmpty());
    QCOMPARE(fake->beeps, 0);
    QVERIFY(!anyWindowCreated());
}

void TestApp::exitClosesEveryWindow()
{
    FakePlatformScope fake;
    DataFolder data;
    frmMain.show();
    frmFindN.show();
    frmHelp.show();
    frmIntro.get(); // created, hidden
    frmMain->mnuFileExit->trigger();
    QVERIFY(!anyWindowCreated());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestApp::instanceCreatesHiddenOnFirstTouch()
{
    FakePlatformScope fake;
    DataFolder data;
    QVERIFY(!frmInfo.isCreated());
    // Reading a control of a window that does not exist creates it, hidden.
    // It shows the first record of its table at once.
    QVERIFY(frmInfo->txtMy->text().startsWith(QStringLiteral("THE BOOK OF PROVERBS\r\n")));
    QVERIFY(frmInfo.isCreated());
    QVERIFY(!frmInfo.isVisible());
    FrmInfo* first = &frmInfo.get();
    frmInfo.show();
    frmInfo.show(); // brought to the front: still the one window
    QCOMPARE(&frmInfo.get(), first);
    frmInfo.hide();
    QVERIFY(frmInfo.isCreated());
}

void TestApp::closeBoxDestroysAndNextShowCreatesAfresh()
{
    FakePlatformScope fake;
    DataFolder data;
    frmMain.show();
    frmMain->mnuHelpHowTo->trigger();
    QVERIFY(frmHelp.isVisible());
    QPointer<FrmHelp> old = &frmHelp.get();
    QVERIFY(old->close());
    QVERIFY(!frmHelp.isCreated());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    frmMain->mnuHelpHowTo->trigger();
    QVERIFY(frmHelp.isVisible());
    QVERIFY(frmMain.isVisible()); // the main window is untouched by other windows' close boxes
}

void TestApp::introLeadsToOutline()
{
    FakePlatformScope fake;
    DataFolder data;
    frmMain.show();
    frmMain->cmdIntro->click();
    QVERIFY(frmIntro.isVisible());
    frmIntro->Cmdout1->click();
    QVERIFY(!frmIntro.isVisible());
    QVERIFY(frmIntro.isCreated()); // hidden, not closed
    QVERIFY(frmOutline.isVisible());
    QVERIFY(frmOutline->txtOutline->text().startsWith(QStringLiteral("1.    Introduction of Wisdom")));

    // Return on the introduction only hides it; the outline stays.
    frmIntro.show();
    frmIntro->cmdRIntro->click();
    QVERIFY(!frmIntro.isVisible());
    QVERIFY(frmIntro.isCreated());
    QVERIFY(frmOutline.isVisible());
    QVERIFY(frmMain.isVisible());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
