// SPDX-License-Identifier: GPL-3.0-or-later
// Faults from outside the program: a full disk, a notes file turned into a folder
// or gone before it is read, a damaged database, a printer queue that stops taking
// jobs. The program keeps running and the notes stay exactly as they were.
#include "platform/qtprinterjob.h"
#include "support/notesfilewindow.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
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
    NotesFileWindow m;
    QVERIFY(m.writeAndOpen("old notes\r\n"));
    // More notes than the disk has room for.
    const QString notes = QString(30000, u'n') + QStringLiteral("\r\nthe end");
    m.notes()->setText(notes);
    {
        FullDisk full(16 * 1024);
        QVERIFY(full.isSet());
        m.item("mnuFileSave")->trigger();
    }
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY(m.fake->messages[0].text.contains(m.path));
    QCOMPARE(readAll(m.path), QByteArray("old notes\r\n")); // the old file is whole
    QCOMPARE(m.notes()->text(), notes);
    QCOMPARE(m.w.notesDocument().fileName(), m.path);
    QCOMPARE(QDir(m.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")}); // no temporary left behind

    // Save As to the full disk says so too, and changes nothing.
    const QString other = m.folder.filePath(QStringLiteral("other.txt"));
    m.fake->fileAnswers.enqueue(other);
    {
        FullDisk full(16 * 1024);
        QVERIFY(full.isSet());
        m.item("mnuFileSaveAs")->trigger();
    }
    QCOMPARE(m.fake->messages.size(), 2);
    QVERIFY(m.fake->messages[1].text.startsWith(QStringLiteral("The notes could not be saved to %1.\n").arg(other)));
    QCOMPARE(m.w.notesDocument().fileName(), m.path);
    QVERIFY(!QFile::exists(other));

    // With room again, the same command saves.
    m.item("mnuFileSave")->trigger();
    QCOMPARE(m.fake->messages.size(), 2);
    QCOMPARE(readAll(m.path), notes.toLatin1() + "\r\n");
}

void TestFaults::notesFileReplacedByFolder()
{
    NotesFileWindow m;
    QVERIFY(m.writeAndOpen("abc\r\n"));
    m.notes()->setText(QStringLiteral("new words"));
    QVERIFY(QFile::remove(m.path));
    QVERIFY(QDir().mkdir(m.path));

    m.item("mnuFileSave")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY(QFileInfo(m.path).isDir());
    QCOMPARE(m.notes()->text(), QStringLiteral("new words"));

    // Opening the folder changes nothing either.
    m.fake->fileAnswers.enqueue(m.path);
    m.item("mnuFileOpenNotes")->trigger();
    QCOMPARE(m.notes()->text(), QStringLiteral("new words"));
    QCOMPARE(m.w.notesDocument().fileName(), m.path);
}

void TestFaults::fileVanishesBeforeTheRead()
{
    NotesFileWindow m;
    QVERIFY(m.write("soon gone\r\n"));
    m.notes()->setText(QStringLiteral("my notes"));
    m.fake->fileAnswers.enqueue(m.path);
    m.fake->afterFileDialog = [&] { QFile::remove(m.path); };
    m.item("mnuFileOpenNotes")->trigger();
    QCOMPARE(m.notes()->text(), QStringLiteral("my notes"));
    QCOMPARE(m.w.notesDocument().fileName(), QString());
    QVERIFY(m.fake->messages.isEmpty()); // a file that is not there ends Open silently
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
    const MainControls m = mainControls();
    QCOMPARE(m.chapterText()->text(), QString());
    m.notes()->setText(QStringLiteral("still here"));
    QCOMPARE(m.notes()->text(), QStringLiteral("still here"));
}

void TestFaults::queueRefusesJobs()
{
    MainWindow m;
    // A queue that is not there would give the same message: make sure it is.
    QVERIFY2(!QPrinterInfo::printerInfo(QStringLiteral("QuillmereReject")).isNull(),
             "the CUPS queue QuillmereReject is missing: scripts/run-tests.sh sets it up");
    printOn("QuillmereReject", *m.fake);
    auto restore = qScopeGuard([] { qunsetenv("PRINTER"); });
    m.notes()->setText(QStringLiteral("a prayer list"));
    m.item("mnuFilePrint")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Document could not be printed."));
    QCOMPARE(m.notes()->text(), QStringLiteral("a prayer list"));
}

void TestFaults::queueStopsDuringTheJob()
{
    MainWindow m;
    QCOMPARE(QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("QuillmereStop")}), 0);
    printOn("QuillmereStop", *m.fake);
    auto restore = qScopeGuard([] {
        QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("QuillmereStop")});
        qunsetenv("PRINTER");
    });
    bool made = false;
    bool rejected = false;
    m.fake->printer = [&]() -> std::unique_ptr<PrinterJob> {
        std::unique_ptr<PrinterJob> job = QtPrinterJob::defaultPrinter();
        made = job != nullptr;
        return job ? std::make_unique<StoppingJob>(std::move(job), rejected) : nullptr;
    };
    m.notes()->setText(QStringLiteral("a prayer list"));
    m.item("mnuFilePrint")->trigger();
    QVERIFY2(made, "the CUPS queue QuillmereStop is missing: scripts/run-tests.sh sets it up");
    QVERIFY2(rejected, "cupsreject QuillmereStop failed");
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("Document could not be printed."));
    QCOMPARE(m.notes()->text(), QStringLiteral("a prayer list"));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
