// Recovery copies of unsaved notes: the copy on disk (its bytes exact, a damaged or
// cut-short copy never taken for notes, a live run's copy never offered) and the
// main window keeping it (written after a change, gone after a save, a new page or
// a designed ending; offered, restored and discarded at the next start).
#include "notes/notesbox.h"
#include "storage/notesfile.h"
#include "storage/recoverycopy.h"
#include "notes/recoverykeeper.h"
#include "storage/shownbytes.h"
#include "support/mainwindow.h"
#include "support/statehome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
bool isRoot() { return ::geteuid() == 0; }

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes + "\r\n";
}

// A copy left by a run that has ended: written by a store that then goes.
QString leaveCopy(const QByteArray& bytes, const QString& notesFile, const QDateTime& kept)
{
    recovery::Store run;
    if (!run.write(bytes, notesFile, kept))
        qFatal("cannot write a recovery copy: %s", qPrintable(run.errorString()));
    return run.path();
}

QStringList copiesIn(const StateHome& state)
{
    return state.entries().filter(QStringLiteral(".notes"));
}

const QDateTime someTime = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 15, 250));
} // namespace

class TestRecovery final : public QObject {
    Q_OBJECT
private slots:
    void copyHoldsExactBytes_data();
    void copyHoldsExactBytes();
    void damagedCopyIsNeverLoaded_data();
    void damagedCopyIsNeverLoaded();
    void liveRunsKeepTheirOwn();
    void changesAreCopied();
    void copyGoesWhenNotesNeedNone_data();
    void copyGoesWhenNotesNeedNone();
    void largeNotesAreCopiedInSlices();
    void copyIsOfferedAtStart();
    void fileArgumentOpensNotes();
    void unwritableStateFolderIsToldOnce();
};

void TestRecovery::copyHoldsExactBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notesFile");
    QTest::newRow("every byte") << everyByte() << QStringLiteral("/home/u/notes.txt");
    QTest::newRow("only a line end, no file") << QByteArray("\r\n") << QString();
    QTest::newRow("breaks and lone CR, LF") << QByteArray("a\r\n\r\nb\rc\nd\r\n") << QStringLiteral("/tmp/a b\nc%.txt");
    QTest::newRow("text like a trailer") << QByteArray("x\nend 3 abc\n\r\n") << QStringLiteral("/n.txt");
}

void TestRecovery::copyHoldsExactBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notesFile);
    StateHome state;
    const QString path = leaveCopy(bytes, notesFile, someTime);
    QStringList told;
    const auto found = recovery::leftovers(&told);
    QCOMPARE(told, QStringList());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0]->path, path);
    QCOMPARE(found[0]->copy.bytes, bytes);
    QCOMPARE(found[0]->copy.notesFile, notesFile);
    QCOMPARE(found[0]->copy.kept, someTime);
    QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions()); // for its owner only
    QCOMPARE(QFileInfo(state.folder()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

void TestRecovery::damagedCopyIsNeverLoaded_data()
{
    QTest::addColumn<QString>("damage");
    for (const char* damage : {"cut short", "a byte changed", "no header", "empty", "over the size limit", "unreadable"}) {
        if (QByteArray(damage) != "unreadable" || !isRoot()) // root reads any file
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }
}

void TestRecovery::damagedCopyIsNeverLoaded()
{
    QFETCH(QString, damage);
    StateHome state;
    const QString path = leaveCopy("my notes\r\nmore\r\n", QStringLiteral("/n.txt"), someTime);
    QByteArray bytes = readBytes(path);
    if (damage == QLatin1String("cut short"))
        bytes.chop(20);
    else if (damage == QLatin1String("a byte changed"))
        bytes[bytes.indexOf("more")] = 'n';
    else if (damage == QLatin1String("no header"))
        bytes = bytes.mid(bytes.indexOf("\n\n") + 2);
    else if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("over the size limit"))
        bytes.insert(bytes.indexOf("my notes"), QByteArray(notesfile::largestSize + 200 * 1024, 'x'));
    writeBytes(path, bytes);
    if (damage == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));

    QStringList told;
    QCOMPARE(recovery::leftovers(&told).size(), 0);
    QCOMPARE(told.size(), 1);
    const QString aside = QFileInfo(path).path() + QStringLiteral("/damaged-") + QFileInfo(path).fileName();
    QVERIFY2(told[0].contains(aside), qPrintable(told[0]));
    QVERIFY(QFileInfo::exists(aside) && !QFileInfo::exists(path));
    told.clear();
    QCOMPARE(recovery::leftovers(&told).size(), 0); // told once, not at every start
    QCOMPARE(told, QStringList());
}

void TestRecovery::liveRunsKeepTheirOwn()
{
    StateHome state;
    auto first = std::make_unique<recovery::Store>();
    recovery::Store second;
    QVERIFY(first->write("first\r\n", QString(), someTime));
    QVERIFY(second.write("second\r\n", QString(), someTime.addSecs(60)));
    QVERIFY(first->path() != second.path());
    QStringList told;
    QCOMPARE(recovery::leftovers(&told).size(), 0); // both runs live
    first.reset(); // the first run ends without removing its copy, as a crash would
    const auto found = recovery::leftovers(&told);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0]->copy.bytes, QByteArray("first\r\n"));
    // While this run decides on it, another start does not see it either.
    QCOMPARE(recovery::leftovers(&told).size(), 0);
}

void TestRecovery::changesAreCopied()
{
    MainWindow m;
    const StateHome& state = m.data.state;
    QTest::keyClicks(m.notes(), QStringLiteral("wisdom"));
    QTest::keyClick(m.notes(), Qt::Key_Return);
    QTest::keyClicks(m.notes(), QStringLiteral("is the principal thing"));
    QCOMPARE(copiesIn(state), QStringList()); // not yet: the copy waits for the typing
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(state).size(), 1, 2000);
    const QByteArray whole = readBytes(QDir(state.folder()).filePath(copiesIn(state)[0]));
    const std::optional<recovery::Copy> copy = recovery::decode(whole);
    QVERIFY(copy);
    QCOMPARE(copy->bytes, QByteArray("wisdom\r\nis the principal thing\r\n"));
    // The copy follows later changes.
    QTest::keyClicks(m.notes(), QStringLiteral("!"));
    QTRY_COMPARE_WITH_TIMEOUT(recovery::decode(readBytes(QDir(state.folder()).filePath(copiesIn(state)[0])))->bytes,
                              QByteArray("wisdom\r\nis the principal thing!\r\n"), 2000);
    // A font is no change to the notes.
    m.w.notesDocument().newPage();
    QCOMPARE(copiesIn(state), QStringList());
    m.item("mnuFormatBold")->trigger();
    QTest::qWait(1500);
    QCOMPARE(copiesIn(state), QStringList());
}

void TestRecovery::copyGoesWhenNotesNeedNone_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"Save As", "New Page", "File > Exit", "OK in the exit question"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestRecovery::copyGoesWhenNotesNeedNone()
{
    QFETCH(QString, how);
    MainWindow m;
    const StateHome& state = m.data.state;
    QTest::keyClicks(m.notes(), QStringLiteral("a"));
    m.w.notesDocument().keepUnsavedNow(); // as a signal or a logout does: at once
    QCOMPARE(copiesIn(state).size(), 1);
    if (how == QLatin1String("Save As")) {
        m.fake->fileAnswers << m.data.file(QStringLiteral("n.txt"));
        m.item("mnuFileSaveAs")->trigger();
    } else if (how == QLatin1String("New Page")) {
        m.button("cmdANnew")->click();
    } else if (how == QLatin1String("File > Exit")) {
        m.item("mnuFileExit")->trigger();
    } else {
        m.fake->messageAnswers << MsgResult::Ok;
        m.button("cmdExit")->click();
    }
    QCOMPARE(copiesIn(state), QStringList());
    QTest::qWait(1500); // and none comes back
    QCOMPARE(copiesIn(state), QStringList());
}

void TestRecovery::largeNotesAreCopiedInSlices()
{
    StateHome state;
    NotesBox box;
    QString fileName = QStringLiteral("/n.txt");
    RecoveryKeeper keeper(&box, [&] { return fileName; });
    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QStringLiteral("%1 The fear of the LORD is the beginning of knowledge.\r\n").arg(i);
    box.setText(text);
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("x"));
    // One pass of the event loop at a time, so that the copy cannot begin and end unseen.
    QElapsedTimer waited;
    waited.start();
    while (!keeper.copying() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QVERIFY(keeper.copying());
    // Each slice gives the event loop back; a change to what is copied already
    // starts the copy again, so the copy ends with the text as it stands.
    for (int slice = 0; slice < 3; ++slice)
        QCoreApplication::processEvents();
    QVERIFY2(keeper.copying(), "a copy of megabytes is written in more than three slices");
    QTextCursor(box.document()).insertText(QStringLiteral("first "));
    QVERIFY(!keeper.copying());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(keeper.copyPath()) && !keeper.copying(), 3000);
    const std::optional<recovery::Copy> copy = recovery::decode(readBytes(keeper.copyPath()));
    QVERIFY(copy);
    QCOMPARE(copy->bytes, shownbytes::encode(box.shownText()));
    QVERIFY(copy->bytes.startsWith("first 0 The fear"));
}

void TestRecovery::copyIsOfferedAtStart()
{
    MainWindow m;
    const StateHome& state = m.data.state;
    const QString older = leaveCopy(everyByte(), m.data.file(QStringLiteral("old.txt")), someTime);
    const QString newer = leaveCopy("newer\r\nnotes\r\n", m.data.file(QStringLiteral("new.txt")), someTime.addSecs(3600));
    m.fake->messageAnswers << MsgResult::Cancel << MsgResult::Ok; // discard the newer, restore the older
    m.w.notesDocument().start(QString());
    QCOMPARE(m.fake->messages.size(), 2);
    QVERIFY2(m.fake->messages[0].text.contains(QStringLiteral("Length: 12 characters")), qPrintable(m.fake->messages[0].text));
    QVERIFY(m.fake->messages[0].text.contains(m.data.file(QStringLiteral("new.txt"))));
    QCOMPARE(m.fake->messages[0].buttons, MsgButtons::RestoreDiscard);
    QVERIFY(!QFileInfo::exists(newer));
    // Restored byte for byte: Save writes to the file the copy belonged to, and the
    // copy stays until then.
    QCOMPARE(m.fileNameLabel()->text(), m.data.file(QStringLiteral("old.txt")));
    QVERIFY(QFileInfo::exists(older));
    QTest::qWait(1500);
    QCOMPARE(copiesIn(state), QStringList{QFileInfo(older).fileName()});
    m.button("cmdANsave")->click();
    QCOMPARE(readBytes(m.data.file(QStringLiteral("old.txt"))), everyByte());
    QCOMPARE(copiesIn(state), QStringList());
}

void TestRecovery::fileArgumentOpensNotes()
{
    MainWindow m;
    m.data.write(QStringLiteral("named.txt"), "named\r\n");
    m.w.notesDocument().start(m.data.file(QStringLiteral("named.txt")));
    QCOMPARE(m.notes()->text(), QStringLiteral("named\r\n"));
    QCOMPARE(m.fileNameLabel()->text(), m.data.file(QStringLiteral("named.txt")));
    QVERIFY(m.fake->messages.isEmpty());
    // One the user named that is not there is told, unlike a file picked in the dialog.
    const QString missing = m.data.file(QStringLiteral("missing.txt"));
    m.w.notesDocument().start(missing);
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY(m.fake->messages[0].text.startsWith(missing));
    QCOMPARE(m.notes()->text(), QStringLiteral("named\r\n"));
}

void TestRecovery::unwritableStateFolderIsToldOnce()
{
    MainWindow m;
    // A file where the state folder's parent should be: no user can make it.
    m.data.write(QStringLiteral("state"), "a file");
    qputenv("XDG_STATE_HOME", QFile::encodeName(m.data.file(QStringLiteral("state/inner"))));
    QTest::keyClicks(m.notes(), QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(m.fake->messages.size(), 1, 2500);
    QVERIFY2(m.fake->messages[0].text.startsWith(QStringLiteral("Unsaved notes are not protected")),
             qPrintable(m.fake->messages[0].text));
    QTest::keyClicks(m.notes(), QStringLiteral("b"));
    QTest::qWait(1500);
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.notes()->text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
