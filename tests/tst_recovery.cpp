// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies of unsaved notes: the copy on disk (its bytes exact, a damaged or
// cut-short copy never taken for notes, a live run's copy never offered) and the
// main window keeping it (written after a change, gone after a save, a new page or
// a designed ending; offered, restored and discarded at the next start), and what
// others may have put in the state folder never acted on.
#include "notes/notesbox.h"
#include "storage/notesfile.h"
#include "storage/recoverycopy.h"
#include "notes/recoverykeeper.h"
#include "storage/oldtext.h"
#include "storage/shownbytes.h"
#include "support/mainwindow.h"
#include "support/statehome.h"
#include "support/teststore.h"

#include <QRegularExpression>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
bool isRoot() { return ::geteuid() == 0; }

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Written as the program writes its copies: readable by the user alone.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// Gives a user an ACL entry that lets them write a folder (and the mask that lets the
// entry hold), as setfacl -m u:USER:rwx does; false where the file system has no ACLs.
bool grantWrite(const QString& path, uid_t user)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    const auto bits = [&](int shift) { return quint16((st.st_mode >> shift) & 7); };
    const struct { quint16 tag, permissions; quint32 id; } entries[] = {
        {0x01, bits(6), quint32(-1)}, {0x02, 7, quint32(user)}, {0x04, bits(3), quint32(-1)},
        {0x10, 7, quint32(-1)}, {0x20, bits(0), quint32(-1)}};
    QByteArray acl(4, '\0');
    acl[0] = 2; // the version, little-endian
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0;
}

QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes + "\r\n";
}

// A copy left in the state folder by a run that has ended: written by a store that then goes.
QString leaveCopy(const QString& folder, const QByteArray& bytes, const QString& notesFile, const QDateTime& kept,
                  const FileState& notesFileState = {})
{
    Seams seams;
    StateFolder state(folder, seams);
    recovery::Store run(state);
    if (!run.write(bytes, notesFile, kept, notesFileState))
        qFatal("cannot write a recovery copy: %s", qPrintable(run.errorString()));
    return run.path();
}

QStringList copiesIn(const StateHome& state)
{
    return state.entries().filter(QStringLiteral(".notes"));
}

// The copies a start of another run finds.
NotesStore::Found foundAtStart(const StateHome& state)
{
    return NotesStore(testStoreOptions(state.folder())).leftovers();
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
    void steadyTypingIsCopied();
    void copyGoesWhenNotesNeedNone_data();
    void copyGoesWhenNotesNeedNone();
    void largeNotesAreCopiedInSlices();
    void copyIsOfferedAtStart();
    void damagedCopyIsFoundOnRestore();
    void restoreNamesTheRealFile();
    void saveAfterRestoreAsksWhenFileChanged_data();
    void saveAfterRestoreAsksWhenFileChanged();
    void restoredNotesKeepTheirFileState();
    void plantedFilesAreLeftAlone_data();
    void plantedFilesAreLeftAlone();
    void fileArgumentOpensNotes();
    void unwritableStateFolderIsToldOnce();
    void unusableStateFolderIsToldOnce_data();
    void unusableStateFolderIsToldOnce();
    void relativeFileIsRestoredFromAnotherFolder();
    void copiesAreOfferedInTheOrderKept();
    void othersFilesInTheFolderAreLeftAlone_data();
    void othersFilesInTheFolderAreLeftAlone();
    void sweepFlushesTheFolderOnce();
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
    FileState notesFileState{true, 1, 2, 3, 4, 5};
    const QString path = leaveCopy(state.folder(), bytes, notesFile, someTime, notesFileState);
    NotesStore store(testStoreOptions(state.folder()));
    const NotesStore::Found listed = store.leftovers();
    QCOMPARE(listed.told, QStringList());
    const auto& found = listed.copies;
    QCOMPARE(found.size(), 1);
    QCOMPARE(state.folder() + u'/' + found[0]->name, path);
    QCOMPARE(found[0]->copy.length, bytes.size());
    QCOMPARE(found[0]->copy.bytes, QByteArray()); // listed from its header, not read yet
    QCOMPARE(found[0]->copy.notesFile, notesFile);
    QCOMPARE(found[0]->copy.kept, someTime);
    QCOMPARE(found[0]->copy.notesFileState, std::optional(notesFileState));
    QVERIFY(store.restore(*found[0]).done);
    QCOMPARE(found[0]->copy.bytes, bytes);
    QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions()); // for its owner only
    QCOMPARE(QFileInfo(state.folder()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

void TestRecovery::damagedCopyIsNeverLoaded_data()
{
    QTest::addColumn<QString>("damage");
    for (const char* damage :
         {"cut short", "a byte changed", "a byte added", "no header", "empty", "over the size limit", "unreadable"}) {
        if (QByteArray(damage) != "unreadable" || !isRoot()) // root reads any file
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }
}

void TestRecovery::damagedCopyIsNeverLoaded()
{
    QFETCH(QString, damage);
    StateHome state;
    const QString path = leaveCopy(state.folder(), "my notes\r\nmore\r\n", QStringLiteral("/n.txt"), someTime);
    QByteArray bytes = readBytes(path);
    if (damage == QLatin1String("cut short"))
        bytes.chop(20);
    else if (damage == QLatin1String("a byte changed"))
        bytes[bytes.indexOf("more")] = 'n';
    else if (damage == QLatin1String("a byte added")) // longer than its header and trailer say
        bytes.insert(bytes.indexOf("more"), 'n');
    else if (damage == QLatin1String("no header"))
        bytes = bytes.mid(bytes.indexOf("\n\n") + 2);
    else if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("over the size limit"))
        bytes.insert(bytes.indexOf("my notes"), QByteArray(notesfile::largestSize + 200 * 1024, 'x'));
    writeBytes(path, bytes);
    if (damage == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));

    NotesStore store(testStoreOptions(state.folder()));
    auto [found, told] = store.leftovers();
    if (damage == QLatin1String("unreadable")) { // no copy the program made: left alone, unread
        QCOMPARE(found.size(), 0);
        QCOMPARE(told, QStringList());
        QVERIFY(QFileInfo::exists(path));
        return;
    }
    if (damage == QLatin1String("a byte changed")) { // its length is right: found once read whole
        QCOMPARE(told, QStringList());
        QCOMPARE(found.size(), 1);
        const StoreResult restored = store.restore(*found[0]);
        QVERIFY(!restored.done);
        told << restored.told;
    } else {
        QCOMPARE(found.size(), 0);
    }
    QCOMPARE(told.size(), 1);
    const QString aside = QFileInfo(path).path() + QStringLiteral("/damaged-") + QFileInfo(path).fileName();
    QVERIFY2(told[0].contains(aside), qPrintable(told[0]));
    QVERIFY(QFileInfo::exists(aside) && !QFileInfo::exists(path));
    const NotesStore::Found again = foundAtStart(state); // told once, not at every start
    QCOMPARE(again.copies.size(), 0);
    QCOMPARE(again.told, QStringList());
}

void TestRecovery::liveRunsKeepTheirOwn()
{
    StateHome state;
    auto first = std::make_unique<NotesStore>(testStoreOptions(state.folder()));
    NotesStore second(testStoreOptions(state.folder()));
    QVERIFY(first->keep("first\r\n", QString()).done);
    QVERIFY(second.keep("second\r\n", QString()).done);
    QVERIFY(first->copyPath() != second.copyPath());
    QCOMPARE(foundAtStart(state).copies.size(), 0); // both runs live
    first.reset(); // the first run ends without removing its copy, as a crash would
    NotesStore third(testStoreOptions(state.folder()));
    const auto found = third.leftovers().copies;
    QCOMPARE(found.size(), 1);
    QVERIFY(third.restore(*found[0]).done);
    QCOMPARE(found[0]->copy.bytes, QByteArray("first\r\n"));
    // While this run holds it, another start does not see it either.
    QCOMPARE(foundAtStart(state).copies.size(), 0);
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
    NotesStore store(testStoreOptions(state.folder()));
    NotesBox box;
    QString fileName = QStringLiteral("/n.txt");
    RecoveryKeeper keeper(&box, store, [&] { return fileName; });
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
    const QString older = leaveCopy(m.data.state.folder(), everyByte(), m.data.file(QStringLiteral("old.txt")), someTime);
    const QString newer = leaveCopy(m.data.state.folder(), "newer\r\nnotes\r\n", m.data.file(QStringLiteral("new.txt")), someTime.addSecs(3600));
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
    WindowsFixture f;
    // A file where the state folder's parent should be: no user can make it.
    f.data.write(QStringLiteral("state"), "a file");
    NotesStore store(testStoreOptions(f.data.file(QStringLiteral("state/inner/quillmere"))));
    useNotesStore(&store);
    const MainControls m = mainControls();
    QTest::keyClicks(m.notes(), QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(f.fake->messages.size(), 1, 2500);
    QVERIFY2(f.fake->messages[0].text.startsWith(QStringLiteral("Unsaved notes are not protected")),
             qPrintable(f.fake->messages[0].text));
    QTest::keyClicks(m.notes(), QStringLiteral("b"));
    QTest::qWait(1500);
    QCOMPARE(f.fake->messages.size(), 1);
    QCOMPARE(m.notes()->text(), QStringLiteral("ab"));
    resetWindows(); // before the store goes
}

void TestRecovery::steadyTypingIsCopied()
{
    // A key every half second, through the real keeper and its timers: the copy may
    // not wait for a pause that never comes.
    StateHome state;
    NotesStore store(testStoreOptions(state.folder()));
    NotesBox box;
    RecoveryKeeper keeper(&box, store, [] { return QString(); });
    QElapsedTimer typing;
    typing.start();
    while (!QFileInfo::exists(keeper.copyPath()) && typing.elapsed() < 2500) {
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("k"));
        QTest::qWait(500);
    }
    QVERIFY2(QFileInfo::exists(keeper.copyPath()), "no copy while a key came every half second");
    const std::optional<recovery::Copy> copy = recovery::decode(readBytes(keeper.copyPath()));
    QVERIFY(copy);
    QVERIFY2(copy->bytes.startsWith("k") && copy->bytes.endsWith("k\r\n"), copy->bytes.constData());
}

void TestRecovery::damagedCopyIsFoundOnRestore()
{
    // Copies are listed from their headers; one damaged inside is found when it is
    // chosen, told of, and the next is offered.
    MainWindow m;
    const QString older = leaveCopy(m.data.state.folder(), "older\r\n", QString(), someTime);
    const QString newer = leaveCopy(m.data.state.folder(), "newer notes\r\n", QString(), someTime.addSecs(60));
    QByteArray bytes = readBytes(newer);
    bytes[bytes.indexOf("newer")] = 'N';
    writeBytes(newer, bytes);
    m.fake->messageAnswers << MsgResult::Ok << MsgResult::Ok << MsgResult::Ok;
    m.w.notesDocument().start(QString());
    QCOMPARE(m.fake->messages.size(), 3);
    QVERIFY(m.fake->messages[0].text.contains(QStringLiteral("Length: 11 characters")));
    const QString aside = QFileInfo(newer).path() + QStringLiteral("/damaged-") + QFileInfo(newer).fileName();
    QVERIFY2(m.fake->messages[1].text.contains(aside), qPrintable(m.fake->messages[1].text));
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(m.fake->messages[2].text.contains(QStringLiteral("Length: 5 characters")));
    QCOMPARE(m.notes()->text(), QStringLiteral("older"));
    QVERIFY(QFileInfo::exists(older));
}

void TestRecovery::restoreNamesTheRealFile()
{
    // A copy naming a symbolic link: the question names the file it leads to, and
    // Save writes that file, leaving the link a link.
    MainWindow m;
    const QString real = m.data.file(QStringLiteral("real.txt"));
    const QString link = m.data.file(QStringLiteral("link.txt"));
    m.data.write(QStringLiteral("real.txt"), "old\r\n");
    QVERIFY(QFile::link(real, link));
    leaveCopy(m.data.state.folder(), "restored\r\n", link, someTime, FileState::of(real));
    m.fake->messageAnswers << MsgResult::Ok;
    m.w.notesDocument().start(QString());
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY2(m.fake->messages[0].text.contains(QStringLiteral("Notes file: ") + real), qPrintable(m.fake->messages[0].text));
    QVERIFY(!m.fake->messages[0].text.contains(link));
    QCOMPARE(m.fileNameLabel()->text(), real);
    m.button("cmdANsave")->click();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(readBytes(real), QByteArray("restored\r\n"));
    QVERIFY(QFileInfo(link).isSymLink());
}

void TestRecovery::saveAfterRestoreAsksWhenFileChanged_data()
{
    QTest::addColumn<QString>("change"); // to the notes file after the copy was kept
    QTest::addColumn<bool>("asked");
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QByteArray>("after");
    const QByteArray restored = "restored\r\n";
    QTest::newRow("unchanged") << QStringLiteral("none") << false << MsgResult::Ok << restored;
    QTest::newRow("appended to, replaced on OK") << QStringLiteral("append") << true << MsgResult::Ok << restored;
    QTest::newRow("appended to, kept on Cancel") << QStringLiteral("append") << true << MsgResult::Cancel
                                                 << QByteArray("old\r\nadded elsewhere\r\n");
    QTest::newRow("another file in its place") << QStringLiteral("replace") << true << MsgResult::Cancel
                                               << QByteArray("old\r\n");
    QTest::newRow("removed") << QStringLiteral("remove") << false << MsgResult::Ok << restored;
}

void TestRecovery::saveAfterRestoreAsksWhenFileChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, asked);
    QFETCH(MsgResult, answer);
    QFETCH(QByteArray, after);
    MainWindow m;
    const StateHome& state = m.data.state;
    const QString file = m.data.file(QStringLiteral("n.txt"));
    m.data.write(QStringLiteral("n.txt"), "old\r\n");
    leaveCopy(m.data.state.folder(), "restored\r\n", file, someTime, FileState::of(file));
    if (change == QLatin1String("append")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append) && f.write("added elsewhere\r\n") == 17);
    } else if (change == QLatin1String("replace")) {
        m.data.write(QStringLiteral("other.txt"), "old\r\n"); // the same text, another file
        QVERIFY(::rename(QFile::encodeName(m.data.file(QStringLiteral("other.txt"))).constData(),
                         QFile::encodeName(file).constData())
                == 0);
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(file));
    }
    m.fake->messageAnswers << MsgResult::Ok << answer;
    m.w.notesDocument().start(QString());
    QCOMPARE(m.fake->messages.size(), 1);
    m.button("cmdANsave")->click();
    QCOMPARE(m.fake->messages.size(), asked ? 2 : 1);
    if (asked) {
        QCOMPARE(m.fake->messages[1].text, QStringLiteral("%1 has been changed since these notes were kept.\n\n"
                                                          "Replace its text with the notes?")
                                               .arg(file));
        QCOMPARE(m.fake->messages[1].buttons, MsgButtons::OkCancel);
        QCOMPARE(m.fake->messages[1].icon, MsgIcon::Question);
    }
    QCOMPARE(readBytes(file), after);
    const bool saved = after == "restored\r\n";
    QCOMPARE(copiesIn(state).size(), saved ? 0 : 1); // the copy stays until the notes are saved
    QCOMPARE(m.notes()->text(), QStringLiteral("restored"));
    if (saved) { // and the next Save asks no more
        m.notes()->setText(QStringLiteral("again"));
        m.button("cmdANsave")->click();
        QCOMPARE(m.fake->messages.size(), asked ? 2 : 1);
        QCOMPARE(readBytes(file), QByteArray("again\r\n"));
    }
}

void TestRecovery::restoredNotesKeepTheirFileState()
{
    // Typing after a Restore keeps the copy up to date, and the copy still says what
    // the file was when the notes were first kept: a change made since is asked
    // about after the next crash too.
    MainWindow m;
    const QString file = m.data.file(QStringLiteral("n.txt"));
    m.data.write(QStringLiteral("n.txt"), "old\r\n");
    const FileState kept = FileState::of(file);
    const QString copy = leaveCopy(m.data.state.folder(), "restored\r\n", file, someTime, kept);
    m.fake->messageAnswers << MsgResult::Ok;
    m.w.notesDocument().start(QString());
    QFile f(file);
    QVERIFY(f.open(QIODevice::Append) && f.write("added elsewhere\r\n") == 17);
    f.close();
    QVERIFY(FileState::of(file) != kept);
    QTest::keyClicks(m.notes(), QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(recovery::decode(readBytes(copy)) && recovery::decode(readBytes(copy))->bytes.contains('!'),
                             2500);
    QCOMPARE(recovery::decode(readBytes(copy))->notesFileState, std::optional(kept));
}

namespace {
// An old-text copy such as a killed save leaves, naming victim: its first part is
// what the save would have written, so its "old text" would be put back.
QByteArray plantedOldText(const QString& victim)
{
    struct stat st;
    ::stat(QFile::encodeName(victim).constData(), &st);
    const QByteArray fresh = readBytes(victim) + "more";
    const QByteArray old = "planted text\n";
    return oldtext::encodeHeader(victim, fresh.size(), QCryptographicHash::hash(fresh, QCryptographicHash::Sha1).toHex(),
                                 st.st_dev, st.st_ino, old.size(),
                                 QCryptographicHash::hash(old, QCryptographicHash::Sha1).toHex())
        + fresh + old;
}

QByteArray plantedCopy(const QString& victim)
{
    const QByteArray notes = "planted notes\r\n";
    return recovery::encodeHeader(victim, someTime, FileState::of(victim)) + notes
        + recovery::encodeTrailer(notes.size(), QCryptographicHash::hash(notes, QCryptographicHash::Sha1));
}

// Whether the user's group is the user's own: named as the user, no one else in it.
bool inOwnGroup()
{
    const passwd* user = ::getpwuid(::geteuid());
    const group* g = ::getgrgid(::getegid());
    if (!user || !g || QByteArray(user->pw_name) != g->gr_name)
        return false;
    for (char** member = g->gr_mem; *member; ++member) {
        if (QByteArray(*member) != user->pw_name)
            return false;
    }
    return true;
}

void chown(const QString& path, uid_t user)
{
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), user, gid_t(-1)), 0);
}
} // namespace

void TestRecovery::plantedFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<bool>("folderUsable"); // else one message once typing wants a copy
    QTest::addColumn<bool>("actedOn");
    // Copies of this user's, in a folder of this user's: the put-back and the question
    // show what the planted files would do anywhere else.
    QTest::newRow("own copies, own folder") << QStringLiteral("own") << true << true;
    QTest::newRow("folder writable by all") << QStringLiteral("folder 0777") << false << false;
    // A group that holds others too, or one of the user's own (as umask 002 makes).
    if (isRoot() || !inOwnGroup())
        QTest::newRow("folder writable by a shared group") << QStringLiteral("folder 0770 shared") << false << false;
    if (isRoot() || inOwnGroup())
        QTest::newRow("folder writable by the user's own group") << QStringLiteral("folder 0770 own") << true << true;
    QTest::newRow("folder holding it writable by all") << QStringLiteral("parent 0777") << false << false;
    QTest::newRow("folder two up writable by all") << QStringLiteral("grandparent 0777") << false << false;
    QTest::newRow("an ACL lets another user write the folder") << QStringLiteral("folder acl") << false << false;
    QTest::newRow("an ACL lets another user write the folder holding it") << QStringLiteral("parent acl") << false << false;
    QTest::newRow("copies readable by others") << QStringLiteral("copy 0644") << true << false;
    QTest::newRow("copies with a second name") << QStringLiteral("copy hard links") << true << false;
    QTest::newRow("folder is a link to one of this user's") << QStringLiteral("folder link") << false << false;
    QTest::newRow("copies are links to this user's files") << QStringLiteral("copy links") << true << false;
    // Another owner needs a second user; only root can give a file away.
    if (isRoot()) {
        QTest::newRow("folder of another user") << QStringLiteral("folder owner") << false << false;
        QTest::newRow("folder holding it of another user") << QStringLiteral("parent owner") << false << false;
        QTest::newRow("copies of another user") << QStringLiteral("copy owner") << true << false;
        QTest::newRow("sticky folder of another user holding it") << QStringLiteral("parent sticky owner") << false << false;
    }
}

void TestRecovery::plantedFilesAreLeftAlone()
{
    QFETCH(QString, plant);
    QFETCH(bool, folderUsable);
    QFETCH(bool, actedOn);
    MainWindow m;
    const QString folder = m.data.state.folder();
    const QString parent = QFileInfo(folder).path();
    const QString victim = m.data.file(QStringLiteral("bashrc"));
    const QByteArray victimText = "export PATH=/usr/bin\n";
    m.data.write(QStringLiteral("bashrc"), victimText);
    const uid_t other = ::getpwnam("nobody") ? ::getpwnam("nobody")->pw_uid : uid_t(65534);

    // Where the planted files are, and the names they have in the state folder.
    const bool linkedFolder = plant == QLatin1String("folder link");
    const bool linkedCopies = plant == QLatin1String("copy links");
    const QString holder = linkedFolder || linkedCopies ? m.data.file(QStringLiteral("elsewhere")) : folder;
    QVERIFY(QDir().mkpath(holder) && QDir().mkpath(folder.section(u'/', 0, -2)));
    if (!linkedFolder)
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(holder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString oldName = QStringLiteral("old-1-2-0000abcd");
    const QString copyName = QStringLiteral("unsaved-1-2-0000abcd.notes");
    writeBytes(QDir(holder).filePath(oldName), plantedOldText(victim));
    writeBytes(QDir(holder).filePath(copyName), plantedCopy(victim));
    if (linkedFolder) {
        QVERIFY(QFile::link(holder, folder));
    } else if (linkedCopies) {
        QVERIFY(QFile::link(QDir(holder).filePath(oldName), QDir(folder).filePath(oldName)));
        QVERIFY(QFile::link(QDir(holder).filePath(copyName), QDir(folder).filePath(copyName)));
    }
    if (plant == QLatin1String("folder 0777"))
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    else if (plant.startsWith(QLatin1String("folder 0770"))) {
        if (isRoot()) // root's own group is root's alone; nogroup is no one's own
            QCOMPARE(::lchown(QFile::encodeName(folder).constData(), uid_t(-1),
                              plant.endsWith(QLatin1String("own")) ? 0 : ::getpwnam("nobody")->pw_gid),
                     0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0770) == 0);
    }
    else if (plant == QLatin1String("parent 0777"))
        QVERIFY(::chmod(QFile::encodeName(parent).constData(), 0777) == 0);
    else if (plant == QLatin1String("grandparent 0777"))
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(parent).path()).constData(), 0777) == 0);
    else if (plant == QLatin1String("folder acl"))
        QVERIFY(grantWrite(folder, other));
    else if (plant == QLatin1String("parent acl"))
        QVERIFY(grantWrite(parent, other));
    else if (plant == QLatin1String("parent sticky owner")) {
        QVERIFY(::chmod(QFile::encodeName(parent).constData(), 01777) == 0);
        chown(parent, other);
    } else if (plant == QLatin1String("copy 0644")) {
        for (const QString& name : {oldName, copyName})
            QVERIFY(::chmod(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0644) == 0);
    } else if (plant == QLatin1String("copy hard links")) {
        for (const QString& name : {oldName, copyName})
            QVERIFY(::link(QFile::encodeName(QDir(folder).filePath(name)).constData(),
                           QFile::encodeName(m.data.file(name)).constData()) == 0);
    }
    else if (plant == QLatin1String("folder owner"))
        chown(folder, other);
    else if (plant == QLatin1String("parent owner"))
        chown(parent, other);
    else if (plant == QLatin1String("copy owner")) {
        chown(QDir(folder).filePath(oldName), other);
        chown(QDir(folder).filePath(copyName), other);
    }
    const QStringList planted = QDir(holder).entryList(QDir::Files);

    m.fake->messageAnswers << MsgResult::Cancel; // Discard, should a copy be offered
    m.w.notesDocument().start(QString());
    if (actedOn) { // the old text put back, and the copy offered
        QCOMPARE(m.fake->messages.size(), 2);
        QCOMPARE(readBytes(victim), QByteArray("planted text\n"));
        QCOMPARE(m.fake->messages[1].buttons, MsgButtons::RestoreDiscard);
        return;
    }
    QVERIFY2(m.fake->messages.isEmpty(), qPrintable(m.fake->messages.value(0).text));
    QCOMPARE(readBytes(victim), victimText);
    QCOMPARE(QDir(holder).entryList(QDir::Files), planted);
    QCOMPARE(readBytes(QDir(holder).filePath(oldName)), plantedOldText(victim));

    // Typing wants a copy: kept where the folder may be used, else said once.
    QTest::keyClicks(m.notes(), QStringLiteral("a"));
    if (folderUsable) {
        QTRY_COMPARE_WITH_TIMEOUT(copiesIn(m.data.state).size(), 2, 2500); // the planted one and ours
        QCOMPARE(m.fake->messages.size(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m.fake->messages.size(), 1, 2500);
        QVERIFY2(m.fake->messages[0].text.startsWith(QStringLiteral("Unsaved notes are not protected")),
                 qPrintable(m.fake->messages[0].text));
        QTest::keyClicks(m.notes(), QStringLiteral("b"));
        QTest::qWait(1500);
        QCOMPARE(m.fake->messages.size(), 1);
    }
    QCOMPARE(readBytes(victim), victimText);
    for (const QString& name : planted) // left where they were
        QVERIFY2(QFileInfo::exists(QDir(holder).filePath(name)), qPrintable(name));
    QCOMPARE(readBytes(QDir(holder).filePath(oldName)), plantedOldText(victim));
}

void TestRecovery::unusableStateFolderIsToldOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("why"); // in the one message
    QTest::newRow("the state home is a file") << QStringLiteral("home file") << QStringLiteral("is a file, not a folder.");
    QTest::newRow("the state folder is a file") << QStringLiteral("file") << QStringLiteral("is a file, not a folder.");
    if (!isRoot()) // root writes any folder
        QTest::newRow("the state home is read-only") << QStringLiteral("read-only")
                                                     << QStringLiteral("cannot be used: Permission denied.");
}

void TestRecovery::unusableStateFolderIsToldOnce()
{
    // Told once, when a copy is first wanted, in a sentence that says why; nothing
    // is tried in it again, at a save, a new page or an ending.
    QFETCH(QString, how);
    QFETCH(QString, why);
    WindowsFixture f;
    const QString home = f.data.file(QStringLiteral("state"));
    QString folder = home + QStringLiteral("/quillmere");
    if (how == QLatin1String("home file")) {
        f.data.write(QStringLiteral("state"), "a file");
    } else {
        QVERIFY(QDir().mkpath(home));
        if (how == QLatin1String("file"))
            f.data.write(QStringLiteral("state/quillmere"), "a file");
        else // where the state folder cannot be made
            QVERIFY(::chmod(QFile::encodeName(home).constData(), 0500) == 0);
    }
    NotesStore store(testStoreOptions(folder));
    useNotesStore(&store);
    const MainControls m = mainControls();
    m.w.notesDocument().start(QString());
    QCOMPARE(f.fake->messages.size(), 0);
    QTest::keyClicks(m.notes(), QStringLiteral("a"));
    m.w.notesDocument().keepUnsavedNow();
    QCOMPARE(f.fake->messages.size(), 1);
    const QString told = f.fake->messages[0].text;
    QVERIFY2(told.startsWith(QStringLiteral("Unsaved notes are not protected")) && told.contains(why)
                 && told.count(u'\n') == 1,
             qPrintable(told));
    f.fake->fileAnswers << f.data.file(QStringLiteral("n.txt"));
    m.item("mnuFileSaveAs")->trigger();
    f.fake->messages.removeIf([](const auto& message) { return message.text.startsWith(QStringLiteral("Saving As")); });
    QTest::keyClicks(m.notes(), QStringLiteral("b"));
    m.w.notesDocument().keepUnsavedNow();
    m.button("cmdANsave")->click();
    m.w.notesDocument().endAsDesigned();
    QCOMPARE(f.fake->messages.size(), 1);
    QCOMPARE(QFile(f.data.file(QStringLiteral("n.txt"))).size(), 4); // "ab" and the line end
    resetWindows(); // before the store goes
    if (how == QLatin1String("read-only"))
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestRecovery::relativeFileIsRestoredFromAnotherFolder()
{
    // A run started in one folder on a file named without its folder, ended
    // unsaved; the next starts in a folder that holds a file of the same name.
    MainWindow m;
    const QString first = m.data.file(QStringLiteral("work1"));
    const QString second = m.data.file(QStringLiteral("work2"));
    QVERIFY(QDir().mkdir(first) && QDir().mkdir(second));
    m.data.write(QStringLiteral("work1/n.txt"), "first\r\n");
    m.data.write(QStringLiteral("work2/n.txt"), "second\r\n");
    QVERIFY(QDir::setCurrent(first));
    {
        NotesStore run(testStoreOptions(m.data.state.folder()));
        QVERIFY(run.keep("typed in work1\r\n", QStringLiteral("n.txt")).done);
    }
    QVERIFY(QDir::setCurrent(second));
    m.fake->messageAnswers << MsgResult::Ok;
    m.w.notesDocument().start(QString());
    QVERIFY(QDir::setCurrent(m.data.path()));
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY2(m.fake->messages[0].text.contains(QStringLiteral("Notes file: ") + first + QStringLiteral("/n.txt")),
             qPrintable(m.fake->messages[0].text));
    QCOMPARE(m.fileNameLabel()->text(), first + QStringLiteral("/n.txt"));
    m.button("cmdANsave")->click();
    QCOMPARE(m.fake->messages.size(), 1); // nothing asked: the file is as it was
    QCOMPARE(readBytes(first + QStringLiteral("/n.txt")), QByteArray("typed in work1\r\n"));
    QCOMPARE(readBytes(second + QStringLiteral("/n.txt")), QByteArray("second\r\n"));
}

void TestRecovery::copiesAreOfferedInTheOrderKept()
{
    // The later run's clock is a day behind: its copy is still the newer.
    MainWindow m;
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [notes, clock] : {std::pair("earlier run\r\n", now), std::pair("later run\r\n", now.addDays(-1))}) {
        NotesStore::Options options = testStoreOptions(m.data.state.folder());
        options.clock = [at = clock] { return at; }; // clang 14 captures no structured binding by name
        NotesStore run(options);
        QVERIFY(run.keep(notes, QString()).done);
    }
    m.fake->messageAnswers << MsgResult::Ok;
    m.w.notesDocument().start(QString());
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.notes()->text(), QStringLiteral("later run"));
}

void TestRecovery::othersFilesInTheFolderAreLeftAlone_data()
{
    // Only files of the program's own names and kind are its copies: anything else
    // in its folder is neither offered, nor read, nor set aside as damaged.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    const QString copyName = QStringLiteral("unsaved-1-2-0000abcd.notes");
    QTest::newRow("a named pipe named as a copy") << QStringLiteral("pipe") << copyName;
    QTest::newRow("a folder named as a copy") << QStringLiteral("folder") << copyName;
    QTest::newRow("a named pipe named as an old text") << QStringLiteral("pipe") << QStringLiteral("old-1-2-0000abcd");
    QTest::newRow("a folder named as an old text") << QStringLiteral("folder") << QStringLiteral("old-1-2-0000abcd");
    QTest::newRow("a file of the user's, ending .notes") << QStringLiteral("file") << QStringLiteral("unsaved-mine.notes");
    QTest::newRow("a file of the user's, ending .lock") << QStringLiteral("file") << QStringLiteral("unsaved-mine.lock");
    QTest::newRow("a file of the user's, a list") << QStringLiteral("file") << QStringLiteral("unsaved-list.txt");
}

void TestRecovery::othersFilesInTheFolderAreLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    MainWindow m;
    const QString folder = m.data.state.folder();
    QVERIFY(QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    const QString path = QDir(folder).filePath(name);
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else
        writeBytes(path, "the user's own\n");
    const QStringList before = m.data.state.entries() + QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    m.w.notesDocument().start(QString()); // a pipe read as a copy would block here
    QCOMPARE(m.fake->messages.size(), 0);
    QCOMPARE(m.data.state.entries() + QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    if (kind == QLatin1String("file"))
        QCOMPARE(readBytes(path), QByteArray("the user's own\n"));
}

void TestRecovery::sweepFlushesTheFolderOnce()
{
    // Many runs ended with nothing to keep, each leaving its lock: one flush of the
    // folder at start, not one a file.
    MainWindow m;
    QVERIFY(QDir().mkpath(m.data.state.folder()));
    for (int i = 0; i < 20; ++i) // unlocked, as a run's lock is once the run is gone
        writeBytes(QDir(m.data.state.folder()).filePath(QStringLiteral("unsaved-%1-1-2-0000abcd.lock").arg(i + 1)), {});
    QCOMPARE(m.data.state.entries().size(), 20);
    QStringList log;
    {
        SystemCallSeam seam;
        m.w.notesDocument().start(QString());
        log = seam.log({{m.data.state.folder(), QStringLiteral("state")}});
    }
    QCOMPARE(m.data.state.entries(), QStringList());
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^unlink "))).size(), 20);
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^fsync state$"))).size(), 1);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
