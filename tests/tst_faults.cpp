// Faults from outside the program: a full disk, a notes file turned into a folder
// or gone before it is read, a damaged database, a printer queue that stops taking
// jobs. The program keeps running and the notes stay exactly as they were.
#include "support/windows.h"
#include "controls/textbox.h"
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "notes/notesbox.h"
#include "platform/qtprinterjob.h"
#include "support/datafolder.h"
#include "support/fakeplatform.h"
#include "support/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A disk that fills after a given size: a limit on the size of any file this
// process writes makes write() fail as a full disk does, and needs no root.
class FullDisk final {
public:
    explicit FullDisk(rlim_t room)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of ending the program
        const rlimit limit{std::min(room, m_old.rlim_max), m_old.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// Prints on the real default printer, the CUPS queue named here.
void printOn(const char* queue, FakePlatform& fake)
{
    qputenv("PRINTER", queue);
    fake.printer = [] { return std::unique_ptr<PrinterJob>(QtPrinterJob::defaultPrinter()); };
}

// Opens a notes file through the Open command, so that Save Notes writes back to it;
// false unless the window then names it.
[[nodiscard]] bool openNotes(FakePlatform& fake, const QString& path)
{
    fake.fileAnswers.enqueue(path);
    mainControls().item("mnuFileOpenNotes")->trigger();
    return windows().main()->notesDocument().fileName() == path && mainControls().fileNameLabel()->text() == path;
}

// A job on the real default printer that the queue stops taking just before the
// document ends: Qt would report it printed.
class StoppingJob final : public PrinterJob {
public:
    StoppingJob(std::unique_ptr<PrinterJob> job, bool& rejected) : m_job(std::move(job)), m_rejected(rejected) {}
    bool setFont(const FontAttributes& f) override { return m_job->setFont(f); }
    std::optional<double> textWidth(QChar c) override { return m_job->textWidth(c); }
    bool print(const QString& item) override { return m_job->print(item); }
    bool endDoc() override
    {
        m_rejected = QProcess::execute(QStringLiteral("cupsreject"), {QStringLiteral("QuillmereStop")}) == 0;
        return m_job->endDoc();
    }

private:
    std::unique_ptr<PrinterJob> m_job;
    bool& m_rejected;
};
} // namespace

class TestFaults final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetWindows(); }
    void fullDiskOnSave();
    void notesFileReplacedByFolder();
    void fileVanishesBeforeTheRead();
    void truncatedDatabase();
    void queueRefusesJobs();
    void queueStopsDuringTheJob();
};

void TestFaults::fullDiskOnSave()
{
    FakePlatformScope fake;
    DataFolder data;
    QTemporaryDir disk;
    const QString path = disk.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(path, "old notes\r\n"));
    QVERIFY(openNotes(*fake, path));
    // More notes than the disk has room for.
    const QString notes = QString(30000, u'n') + QStringLiteral("\r\nthe end");
    mainControls().notes()->setText(notes);
    {
        FullDisk full(16 * 1024);
        QVERIFY(full.isSet());
        mainControls().item("mnuFileSave")->trigger();
    }
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(fake->messages[0].text.contains(path));
    QCOMPARE(readAll(path), QByteArray("old notes\r\n")); // the old file is whole
    QCOMPARE(mainControls().notes()->text(), notes);
    QCOMPARE(windows().main()->notesDocument().fileName(), path);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")}); // no temporary left behind

    // Save As to the full disk says so too, and changes nothing.
    const QString other = disk.filePath(QStringLiteral("other.txt"));
    fake->fileAnswers.enqueue(other);
    {
        FullDisk full(16 * 1024);
        QVERIFY(full.isSet());
        mainControls().item("mnuFileSaveAs")->trigger();
    }
    QCOMPARE(fake->messages.size(), 2);
    QVERIFY(fake->messages[1].text.startsWith(QStringLiteral("The notes could not be saved to %1.\n").arg(other)));
    QCOMPARE(windows().main()->notesDocument().fileName(), path);
    QVERIFY(!QFile::exists(other));

    // With room again, the same command saves.
    mainControls().item("mnuFileSave")->trigger();
    QCOMPARE(fake->messages.size(), 2);
    QCOMPARE(readAll(path), notes.toLatin1() + "\r\n");
}

void TestFaults::notesFileReplacedByFolder()
{
    FakePlatformScope fake;
    DataFolder data;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(path, "abc\r\n"));
    QVERIFY(openNotes(*fake, path));
    mainControls().notes()->setText(QStringLiteral("new words"));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));

    mainControls().item("mnuFileSave")->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("new words"));

    // Opening the folder changes nothing either.
    fake->fileAnswers.enqueue(path);
    mainControls().item("mnuFileOpenNotes")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("new words"));
    QCOMPARE(windows().main()->notesDocument().fileName(), path);
}

void TestFaults::fileVanishesBeforeTheRead()
{
    FakePlatformScope fake;
    DataFolder data;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(path, "soon gone\r\n"));
    mainControls().notes()->setText(QStringLiteral("my notes"));
    fake->fileAnswers.enqueue(path);
    fake->afterFileDialog = [&] { QFile::remove(path); };
    mainControls().item("mnuFileOpenNotes")->trigger();
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("my notes"));
    QCOMPARE(windows().main()->notesDocument().fileName(), QString());
    QVERIFY(fake->messages.isEmpty()); // a file that is not there ends Open silently
}

void TestFaults::truncatedDatabase()
{
    FakePlatformScope fake;
    DataFolder data;
    QFile pad(data.file(QStringLiteral("pad.mdb")));
    QVERIFY(pad.resize(pad.size() / 2));
    windows().main().show();
    QVERIFY(windows().main().isVisible());
    QCOMPARE(fake->messages.size(), 1);
    QVERIFY(fake->messages[0].text.contains(QStringLiteral("pad.mdb")));
    QCOMPARE(mainControls().chapterText()->text(), QString());
    mainControls().notes()->setText(QStringLiteral("still here"));
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("still here"));
}

void TestFaults::queueRefusesJobs()
{
    FakePlatformScope fake;
    DataFolder data;
    // A queue that is not there would give the same message: make sure it is.
    QVERIFY2(!QPrinterInfo::printerInfo(QStringLiteral("QuillmereReject")).isNull(),
             "the CUPS queue QuillmereReject is missing: scripts/run-tests.sh sets it up");
    printOn("QuillmereReject", *fake);
    auto restore = qScopeGuard([] { qunsetenv("PRINTER"); });
    mainControls().notes()->setText(QStringLiteral("a prayer list"));
    mainControls().item("mnuFilePrint")->trigger();
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("Document could not be printed."));
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("a prayer list"));
}

void TestFaults::queueStopsDuringTheJob()
{
    FakePlatformScope fake;
    DataFolder data;
    QCOMPARE(QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("QuillmereStop")}), 0);
    printOn("QuillmereStop", *fake);
    auto restore = qScopeGuard([] {
        QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("QuillmereStop")});
        qunsetenv("PRINTER");
    });
    bool made = false;
    bool rejected = false;
    fake->printer = [&]() -> std::unique_ptr<PrinterJob> {
        std::unique_ptr<PrinterJob> job = QtPrinterJob::defaultPrinter();
        made = job != nullptr;
        return job ? std::make_unique<StoppingJob>(std::move(job), rejected) : nullptr;
    };
    mainControls().notes()->setText(QStringLiteral("a prayer list"));
    mainControls().item("mnuFilePrint")->trigger();
    QVERIFY2(made, "the CUPS queue QuillmereStop is missing: scripts/run-tests.sh sets it up");
    QVERIFY2(rejected, "cupsreject QuillmereStop failed");
    QCOMPARE(fake->messages.size(), 1);
    QCOMPARE(fake->messages[0].text, QStringLiteral("Document could not be printed."));
    QCOMPARE(mainControls().notes()->text(), QStringLiteral("a prayer list"));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
