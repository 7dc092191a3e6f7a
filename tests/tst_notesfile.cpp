// SPDX-License-Identifier: GPL-3.0-or-later
// Notes files as the file system may present them: named pipes, devices, sockets and
// folders where a file was expected, symbolic and hard links, files of another owner
// or with an access list, and a disk that fills during the save. A save writes only
// regular files, keeps each file's owner, group, mode, links and extended attributes,
// and a failed save leaves the old text whole.
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "notes/notesbox.h"
#include "storage/notesfile.h"
#include "storage/oldtext.h"
#include "storage/recoverycopy.h"
#include "platform/commondialog.h"
#include "support/mainwindow.h"
#include "support/statehome.h"
#include "support/teststore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <sys/file.h>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {
bool isRoot() { return ::geteuid() == 0; }

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct stat lstatOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A file's extended attributes, names with values.
QMap<QByteArray, QByteArray> attributes(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray names(4096, '\0');
    const ssize_t size = ::listxattr(file.constData(), names.data(), size_t(names.size()));
    QMap<QByteArray, QByteArray> result;
    for (const QByteArray& name : names.left(qMax<qsizetype>(size, 0)).split('\0')) {
        QByteArray value(4096, '\0');
        const ssize_t got = ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        if (!name.isEmpty())
            result.insert(name, value.left(got));
    }
    return result;
}

// A POSIX access list as the kernel stores it: the owner may read and write, and so
// may the user given; the group may read; others nothing.
QByteArray accessList(uid_t user)
{
    struct Entry { quint16 tag, perm; quint32 id; };
    constexpr quint32 none = quint32(-1);
    const Entry entries[] = {{0x01, 6, none}, {0x02, 6, user}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 0, none}};
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), sizeof version);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return acl;
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every write past the given size fails with EFBIG, as on a full disk, for the life
// of the object. Unlike a small mounted disk it needs no root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN); // or the kernel ends the process
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

// Should a command block on a named pipe, this writer comes after two seconds, so the
// test fails on what the pipe delivered instead of hanging.
class PipeRescue {
public:
    explicit PipeRescue(const QString& pipe)
        : m_thread([this, path = QFile::encodeName(pipe)] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(2), [this] { return m_finished; }))
                return;
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(fd, "from the pipe", 13);
                ::close(fd);
            }
        })
    {
    }
    ~PipeRescue()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Makes a file system entry that is not a regular file; an empty path where this
// user cannot make it.
QString makeSpecial(const QString& kind, const QString& dir)
{
    const QString path = dir + QStringLiteral("/notes.txt");
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("named pipe"))
        return ::mkfifo(name.constData(), 0644) == 0 ? path : QString();
    if (kind == QLatin1String("device")) { // the null device: root makes one of its own to lose
        if (!isRoot())
            return QStringLiteral("/dev/null");
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? path : QString();
    }
    if (kind == QLatin1String("socket")) { // bound, the socket stays on disk after its close
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return {};
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? path : QString();
    }
    return QDir(dir).mkdir(QStringLiteral("notes.txt")) ? path : QString();
}

// Runs work in a child process, as the user nobody when we are root, and returns
// its exit status (-1 when it did not exit by itself).
template <class Work>
int inChild(Work work, bool asNobody = false)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (asNobody && isRoot() && (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0
                                     || ::setuid(nobody->pw_uid) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the lines come in the log in this order, with any others between.
bool inOrder(const QStringList& log, const QStringList& lines)
{
    qsizetype at = 0;
    for (const QString& line : log) {
        if (at < lines.size() && line == lines[at])
            ++at;
    }
    return at == lines.size();
}

// A save of another run, in a child process, held at one of its steps until
// released: what this run does meanwhile must leave that save's files alone.
class HeldSave {
public:
    HeldSave(const QString& stateFolder, const QString& path, const QString& notes, notesfile::SaveStep step)
    {
        if (::pipe(m_toChild) != 0 || ::pipe(m_fromChild) != 0)
            qFatal("no pipe");
        s_step = step;
        s_wait[0] = m_toChild[0];
        s_wait[1] = m_fromChild[1];
        m_pid = ::fork();
        if (m_pid == 0) {
            NotesStore store(testStoreOptions(stateFolder, [](notesfile::SaveStep reached) {
                char c = 'c';
                if (reached == s_step && (::write(s_wait[1], &c, 1) != 1 || ::read(s_wait[0], &c, 1) != 1))
                    ::_exit(2);
            }));
            ::_exit(store.save(path, notes).done ? 0 : 1);
        }
    }
    ~HeldSave()
    {
        release();
        for (int fd : {m_toChild[0], m_toChild[1], m_fromChild[0], m_fromChild[1]})
            ::close(fd);
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    // Waits until the save is at its step; false when it never got there.
    bool held()
    {
        char c = 0;
        return ::read(m_fromChild[0], &c, 1) == 1;
    }
    // Lets the save go on to its end; its exit status, 0 once it saved.
    int release()
    {
        if (m_pid <= 0)
            return -1;
        int status = 0;
        if (::write(m_toChild[1], "g", 1) != 1 || ::waitpid(std::exchange(m_pid, 0), &status, 0) < 0)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static inline notesfile::SaveStep s_step;
    static inline int s_wait[2];
    int m_toChild[2] = {-1, -1};
    int m_fromChild[2] = {-1, -1};
    pid_t m_pid = 0;
};

// The save step at which the child process of a test is ended, as by a kill: it
// leaves at once, with no clean-up of any kind.
notesfile::SaveStep killAt;
void endHere(notesfile::SaveStep step)
{
    if (step == killAt)
        ::_exit(0);
}

// A run that saves notes to path and is killed at step; false when it never got there.
[[nodiscard]] bool savedUntilKilled(const QString& stateFolder, const QString& path, const QString& notes,
                                    notesfile::SaveStep step)
{
    killAt = step;
    return inChild([&] {
               NotesStore killed(testStoreOptions(stateFolder, endHere));
               killed.save(path, notes);
               return 1; // the step was never reached
           })
        == 0;
}

// A notes file holding bytes with a second name beside it, which makes a save write in place.
[[nodiscard]] bool writeLinked(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && (f.close(), true)
        && ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".link")).constData()) == 0;
}
} // namespace

class TestNotesFile final : public QObject {
    Q_OBJECT
private slots:
    void saveKeepsFileIdentity_data();
    void saveKeepsFileIdentity();
    void specialFilesAreNeverReplaced_data();
    void specialFilesAreNeverReplaced();
    void linksInSharedFolders_data();
    void linksInSharedFolders();
    void openNeverBlocks_data();
    void openNeverBlocks();
    void killedSaveLosesNothing_data();
    void killedSaveLosesNothing();
    void firstFormatCopyIsNeverPutBack_data();
    void firstFormatCopyIsNeverPutBack();
    void liveSaveIsLeftAlone();
    void writableFileIsSaved_data();
    void writableFileIsSaved();
    void endlessFileIsTooLarge();
    void fullDiskIsNamed();
    void systemCallsComeInOrder_data();
    void systemCallsComeInOrder();
    void failedSaveCallIsTold_data();
    void failedSaveCallIsTold();
    void failedStateCallIsTold_data();
    void failedStateCallIsTold();
    void overSizeWriteIsTold_data();
    void overSizeWriteIsTold();
    void killedRunLeavesNothing_data();
    void killedRunLeavesNothing();
    void liveSaveTemporaryIsKept();
    void killedSaveAsLeavesNothing_data();
    void killedSaveAsLeavesNothing();
    void killedSweepLeavesNothing_data();
    void killedSweepLeavesNothing();
    void damagedOldTextIsNeverPutBack_data();
    void damagedOldTextIsNeverPutBack();
    void oldTextsOfSameNamedFilesAreBothKept();
    void failedPutBackIsTold();
};

void TestNotesFile::saveKeepsFileIdentity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("diskFull");
    // Only root can make and save a file of another owner; for anyone else that case
    // does not arise, so it is left out of the table rather than skipped.
    QList<const char*> kinds = {"plain", "symbolic link", "hard link", "access list", "folder's default list",
                                "setuid, setgid and sticky", "hard link, setuid, setgid and sticky"};
    if (isRoot())
        kinds << "other owner";
    for (const char* kind : kinds) {
        QTest::addRow("%s, saved", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, disk full", kind) << QString::fromLatin1(kind) << true;
    }
}

void TestNotesFile::saveKeepsFileIdentity()
{
    QFETCH(QString, kind);
    QFETCH(bool, diskFull);
    const passwd* nobody = ::getpwnam("nobody");
    if (kind == QLatin1String("other owner"))
        QVERIFY2(nobody, "the user nobody owns the other owner's file");

    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt")); // the link's target, or the second link
    const QByteArray before = "old text\r\n";
    const QString written = kind == QLatin1String("symbolic link") ? other : notes;
    QFile f(written);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
    f.close();
    QVERIFY(QFile::setPermissions(written, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    if (kind == QLatin1String("symbolic link"))
        QVERIFY(QFile::link(QStringLiteral("other.txt"), notes));
    if (kind.startsWith(QLatin1String("hard link")))
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(other).constData()), 0);
    if (kind == QLatin1String("other owner"))
        QCOMPARE(::chown(QFile::encodeName(notes).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    else if (isRoot() && nobody) // a group the saver's new file would not have
        QCOMPARE(::chown(QFile::encodeName(written).constData(), 0, nobody->pw_gid), 0);
    if (kind == QLatin1String("access list")) {
        // The file's own list and a mark of another program's; the folder's default
        // list, which a new file there would take instead, names another user.
        const QByteArray file = QFile::encodeName(written);
        const QByteArray own = accessList(nobody ? nobody->pw_uid : 65534);
        const QByteArray folders = accessList(0);
        QCOMPARE(::setxattr(file.constData(), "system.posix_acl_access", own.constData(), size_t(own.size()), 0), 0);
        QCOMPARE(::setxattr(file.constData(), "user.checked", "yes", 3, 0), 0);
        QCOMPARE(::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", folders.constData(),
                            size_t(folders.size()), 0),
                 0);
    }
    if (kind == QLatin1String("folder's default list")) {
        // A file without a list of its own, in a folder whose default list lets
        // another user read and write: a new file there would take that list.
        const QByteArray folders = accessList(nobody ? nobody->pw_uid : 65534);
        QCOMPARE(::setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", folders.constData(),
                            size_t(folders.size()), 0),
                 0);
    }
    if (kind.endsWith(QLatin1String("setuid, setgid and sticky"))) // set after chown, which clears the first two
        QCOMPARE(::chmod(QFile::encodeName(written).constData(), S_ISUID | S_ISGID | S_ISVTX | 0640), 0);

    const QStringList names = entries(dir.path());
    const struct stat was = statOf(written);
    const QMap<QByteArray, QByteArray> marks = attributes(written);
    const QString text = QString(20000, u'n') + QStringLiteral("\r\nthe end");
    const QString shown = QString(20000, u'n') + QChar::ParagraphSeparator + QStringLiteral("the end");
    StateHome state;
    NotesStore store(testStoreOptions(state.folder()));
    QString failure;
    {
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(4096);
        failure = store.save(notes, shown).told;
    }

    const QByteArray expected = diskFull ? before : text.toLatin1() + "\r\n";
    QCOMPARE(failure.isEmpty(), !diskFull);
    QCOMPARE(readBytes(notes), expected);
    if (kind == QLatin1String("symbolic link") || kind.startsWith(QLatin1String("hard link")))
        QCOMPARE(readBytes(other), expected); // the other name sees the same text
    if (kind == QLatin1String("symbolic link"))
        QCOMPARE(QFile::symLinkTarget(notes), other);
    const struct stat is = statOf(written);
    QCOMPARE(is.st_uid, was.st_uid);
    QCOMPARE(is.st_gid, was.st_gid);
    QCOMPARE(is.st_mode, was.st_mode);
    QCOMPARE(is.st_nlink, was.st_nlink);
    QCOMPARE(attributes(written), marks);
    if (kind.startsWith(QLatin1String("hard link")))
        QCOMPARE(statOf(other).st_ino, is.st_ino);
    QCOMPARE(entries(dir.path()), names); // no temporary file or copy left behind
}

void TestNotesFile::specialFilesAreNeverReplaced_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"named pipe", "device", "socket", "folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestNotesFile::specialFilesAreNeverReplaced()
{
    QFETCH(QString, kind);
    MainWindow m;
    QTemporaryDir dir;
    const QString path = makeSpecial(kind, dir.path());
    QVERIFY(!path.isEmpty());
    const struct stat was = lstatOf(path);
    const QStringList names = entries(dir.path());
    const QString saved = m.data.file(QStringLiteral("saved.txt"));
    m.notes()->setText(QStringLiteral("my notes"));
    m.fake->fileAnswers << saved;
    m.item("mnuFileSaveAs")->trigger();
    m.fake->messages.clear();

    // Save As onto it: the failure is told, nothing else changes.
    PipeRescue rescue(path);
    m.fake->fileAnswers << path;
    m.item("mnuFileSaveAs")->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("The notes could not be saved to %1.\nIt is a %2, not a file.").arg(path, kind));
    QCOMPARE(m.w.notesDocument().fileName(), saved);
    QCOMPARE(m.fileNameLabel()->text(), saved);

    // Save Notes to it, as if it had been a file when it was opened.
    m.w.notesDocument().setFileName(path);
    m.button("cmdANsave")->click();
    QCOMPARE(m.fake->messages.size(), 2);
    QCOMPARE(m.fake->messages[1].text, m.fake->messages[0].text);
    QCOMPARE(m.notes()->text(), QStringLiteral("my notes"));

    const struct stat is = lstatOf(path);
    QCOMPARE(is.st_ino, was.st_ino);
    QCOMPARE(is.st_mode, was.st_mode);
    QCOMPARE(entries(dir.path()), names);
    QCOMPARE(readBytes(saved), QByteArray("my notes\r\n"));
}

void TestNotesFile::linksInSharedFolders_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("othersLink"); // the link is another user's (root only can make it so)
    QTest::addColumn<bool>("followed");
    QTest::newRow("the user's own link, folder 0700") << 0700 << false << true;
    QTest::newRow("the user's own link, folder 0777") << 0777 << false << true;
    if (isRoot()) {
        QTest::newRow("another user's link, folder 0755 of the user's") << 0755 << true << true;
        QTest::newRow("another user's link, folder 0777") << 0777 << true << false;
    }
}

// In a folder that others may write, another user can put a link where the notes file
// was; Save must not write the notes through it into a file of the user's.
void TestNotesFile::linksInSharedFolders()
{
    QFETCH(int, folderMode);
    QFETCH(bool, othersLink);
    QFETCH(bool, followed);
    MainWindow m;
    QTemporaryDir shared;
    const QString victim = m.data.file(QStringLiteral("victim.txt"));
    m.data.write(QStringLiteral("victim.txt"), "the user's own file\r\n");
    const QString notes = shared.filePath(QStringLiteral("n.txt"));
    QVERIFY(QFile::link(victim, notes));
    if (othersLink) {
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QCOMPARE(::lchown(QFile::encodeName(notes).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), mode_t(folderMode)), 0);
    m.w.notesDocument().setFileName(notes);
    m.notes()->setText(QStringLiteral("my notes"));
    m.button("cmdANsave")->click();
    if (followed) {
        QCOMPARE(m.fake->messages.size(), 0);
        QCOMPARE(readBytes(victim), QByteArray("my notes\r\n"));
        QVERIFY(QFileInfo(notes).isSymLink());
        return;
    }
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY2(m.fake->messages[0].text.contains(QStringLiteral("is a symbolic link of another user's")),
             qPrintable(m.fake->messages[0].text));
    QCOMPARE(readBytes(victim), QByteArray("the user's own file\r\n"));
    QCOMPARE(m.notes()->text(), QStringLiteral("my notes"));
}

void TestNotesFile::openNeverBlocks_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"named pipe", "device", "socket"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestNotesFile::openNeverBlocks()
{
    QFETCH(QString, kind);
    MainWindow m;
    QTemporaryDir dir;
    // Any user may read the zero device; it never ends.
    const QString path = kind == QLatin1String("device") ? QStringLiteral("/dev/zero")
                                                         : makeSpecial(kind, dir.path());
    QVERIFY(!path.isEmpty());
    const QString first = m.data.file(QStringLiteral("first.txt"));
    m.data.write(QStringLiteral("first.txt"), "first\r\n");
    m.fake->fileAnswers << first;
    m.item("mnuFileOpenNotes")->trigger();
    m.notes()->setText(QStringLiteral("unsaved"));

    PipeRescue rescue(path);
    m.fake->fileAnswers << path;
    m.button("cmdANopen")->click();
    QCOMPARE(m.notes()->text(), QStringLiteral("unsaved"));
    QCOMPARE(m.w.notesDocument().fileName(), first);
    QVERIFY(m.fake->messages.isEmpty()); // ends silently, like any file that cannot be read
}

void TestNotesFile::killedSaveLosesNothing_data()
{
    using notesfile::SaveStep;
    QTest::addColumn<bool>("hardLink"); // a second name makes the save write in place
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<QString>("since"); // what another program did to the file after the kill
    QTest::addColumn<QByteArray>("after"); // what the file holds once the next run has looked
    QTest::addColumn<QString>("told");
    const QByteArray old = "old text\r\n";
    const QByteArray fresh = QByteArray(50000, 'n') + "\r\n";
    const QString partial = QStringLiteral("only part of its new text was written");
    const QString changed = QStringLiteral("it has changed since");
    QTest::newRow("by rename, before the write") << false << SaveStep::BeforeWrite << QString() << old << QString();
    QTest::newRow("by rename, before the rename") << false << SaveStep::BeforeRename << QString() << old << QString();
    QTest::newRow("in place, before the copy") << true << SaveStep::BeforeCopy << QString() << old << QString();
    QTest::newRow("in place, after the copy") << true << SaveStep::AfterCopy << QString() << old << QString();
    QTest::newRow("in place, after the truncate") << true << SaveStep::AfterTruncate << QString() << old << partial;
    QTest::newRow("in place, mid-write") << true << SaveStep::MidWrite << QString() << old << partial;
    QTest::newRow("in place, after the write") << true << SaveStep::AfterWrite << QString() << fresh << QString();
    // What another program wrote since is never put back over, whatever its length.
    QTest::newRow("in place, mid-write, rewritten since")
        << true << SaveStep::MidWrite << QStringLiteral("rewritten")
        << QByteArray("changed by hand, and longer than the new text").repeated(2000) << changed;
    // (An empty "after": the file as the kill and the other program left it.)
    QTest::newRow("in place, after the truncate, a line added since")
        << true << SaveStep::AfterTruncate << QStringLiteral("appended") << QByteArray() << changed;
    QTest::newRow("in place, mid-write, a line added since")
        << true << SaveStep::MidWrite << QStringLiteral("appended") << QByteArray() << changed;
    QTest::newRow("in place, mid-write, another file in its place since")
        << true << SaveStep::MidWrite << QStringLiteral("replaced") << QByteArray() << changed;
}

void TestNotesFile::killedSaveLosesNothing()
{
    QFETCH(bool, hardLink);
    QFETCH(notesfile::SaveStep, step);
    QFETCH(QString, since);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const QByteArray old = "old text\r\n";
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    f.close();
    if (hardLink)
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray fresh = QByteArray(50000, 'n') + "\r\n";

    QVERIFY(savedUntilKilled(state.folder(), notes, QString(50000, u'n'), step));
    if (since == QLatin1String("rewritten")) {
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(after) == after.size());
        f.close();
    } else if (since == QLatin1String("appended")) {
        const QByteArray line = "a line added elsewhere\n";
        QVERIFY(f.open(QIODevice::Append) && f.write(line) == line.size());
        f.close();
        after = readBytes(notes);
    } else if (since == QLatin1String("replaced")) { // the same bytes, in a file made anew
        const QByteArray was = readBytes(notes);
        QVERIFY(QFile::remove(notes));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(was) == was.size());
        f.close();
        after = was;
    }
    const bool changedSince = !since.isEmpty();

    // The next run finds what the killed one left.
    NotesStore next(testStoreOptions(state.folder()));
    const QStringList sentences = next.sweep();
    QCOMPARE(sentences.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QVERIFY2(sentences[0].contains(told) && sentences[0].contains(notes), qPrintable(sentences[0]));
    QCOMPARE(readBytes(notes), after);
    if (hardLink && since != QLatin1String("replaced"))
        QCOMPARE(statOf(other).st_ino, statOf(notes).st_ino);
    QStringList left = state.entries();
    if (changedSince) { // the old text is kept where the message says
        QCOMPARE(left.size(), 1);
        QVERIFY(sentences[0].contains(left[0]));
        QCOMPARE(readBytes(QDir(state.folder()).filePath(left[0])), old);
        left.clear();
    }
    QCOMPARE(left, QStringList());

    // A save that succeeds removes what a killed save left beside the file.
    QCOMPARE(next.save(notes, QStringLiteral("saved")).told, QString());
    const QStringList names = hardLink ? QStringList{QStringLiteral("notes.txt"), QStringLiteral("other.txt")}
                                       : QStringList{QStringLiteral("notes.txt")};
    QCOMPARE(entries(dir.path()), names);
}

void TestNotesFile::firstFormatCopyIsNeverPutBack_data()
{
    // A copy of the first format holds no identity and no new text: it cannot tell a
    // save cut short from another program's edit, so the file is never written.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("cut short") << QByteArray() << true;
    QTest::newRow("a part of the new text") << QByteArray("new") << true;
    QTest::newRow("the new text") << QByteArray("new text\r\n") << false;
    QTest::newRow("the old text") << QByteArray("old text\r\n") << false;
}

void TestNotesFile::firstFormatCopyIsNeverPutBack()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, keptAside);
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    f.close();
    const QByteArray fresh = "new text\r\n";
    QVERIFY(QDir().mkpath(state.folder()));
    QVERIFY(QFile::setPermissions(state.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QFile copy(QDir(state.folder()).filePath(QStringLiteral("old-1-2-0000abcd")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("Quillmere old text 1\nfile " + QFile::encodeName(notes).toPercentEncoding() + "\nnew "
               + QByteArray::number(fresh.size()) + ' '
               + QCryptographicHash::hash(fresh, QCryptographicHash::Sha1).toHex() + "\n\nold text\r\n");
    QVERIFY(copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)); // as the program makes it
    copy.close();

    const QStringList sentences = NotesStore(testStoreOptions(state.folder())).sweep();
    QCOMPARE(readBytes(notes), file);
    QCOMPARE(sentences.size(), keptAside ? 1 : 0);
    if (!keptAside) {
        QCOMPARE(state.entries(), QStringList());
        return;
    }
    QCOMPARE(state.entries().size(), 1);
    const QString kept = QDir(state.folder()).filePath(state.entries()[0]);
    QCOMPARE(sentences[0], QStringLiteral("%1 was being saved when Quillmere stopped. Its earlier text is kept in %2.")
                               .arg(notes, kept));
    QCOMPARE(readBytes(kept), QByteArray("old text\r\n"));
}

void TestNotesFile::liveSaveIsLeftAlone()
{
    // A save in another run, held between its copy and its write: a start of this
    // program meanwhile must not take the copy for a leftover.
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    const QByteArray old = "old text\r\n";
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    f.close();
    QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(dir.filePath(QStringLiteral("b"))).constData()), 0);

    HeldSave save(state.folder(), notes, QStringLiteral("new text"), notesfile::SaveStep::AfterCopy);
    QVERIFY(save.held());
    QCOMPARE(state.entries().size(), 1);
    QCOMPARE(NotesStore(testStoreOptions(state.folder())).sweep(), QStringList());
    QCOMPARE(state.entries().size(), 1);
    QCOMPARE(readBytes(notes), old);
    QCOMPARE(save.release(), 0);
    QCOMPARE(readBytes(notes), QByteArray("new text\r\n"));
    QCOMPARE(state.entries(), QStringList());
}

void TestNotesFile::writableFileIsSaved_data()
{
    QTest::addColumn<QString>("kind");
    // Saved by a user who may write the file but not make files in its folder.
    QTest::newRow("own file") << QStringLiteral("own");
    QTest::newRow("own file with a second name") << QStringLiteral("hard link");
    // Only root can make a file that its group, not its owner, may write.
    if (isRoot())
        QTest::newRow("root's file, writable by its group") << QStringLiteral("group");
}

void TestNotesFile::writableFileIsSaved()
{
    QFETCH(QString, kind);
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody);
    const uid_t user = isRoot() ? nobody->pw_uid : ::geteuid();
    const gid_t group = isRoot() ? nobody->pw_gid : ::getegid();
    QTemporaryDir top; // a state folder and a notes folder the saver can reach
    QVERIFY(QFile::setPermissions(top.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString folder = top.filePath(QStringLiteral("closed"));
    const QString state = top.filePath(QStringLiteral("state"));
    QVERIFY(QDir().mkdir(folder) && QDir().mkdir(state));
    QCOMPARE(::chown(QFile::encodeName(state).constData(), user, group), 0);
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QByteArray old = "old text\r\n";
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    f.close();
    if (kind == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(folder + QStringLiteral("/b")).constData()), 0);
    if (kind == QLatin1String("group"))
        QCOMPARE(::chown(QFile::encodeName(notes).constData(), 0, group), 0);
    else
        QCOMPARE(::chown(QFile::encodeName(notes).constData(), user, group), 0);
    QCOMPARE(::chmod(QFile::encodeName(notes).constData(), kind == QLatin1String("group") ? 0464 : 0644), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const QStringList names = entries(folder);

    const int saved = inChild(
        [&] {
            NotesStore store(testStoreOptions(state + QStringLiteral("/quillmere")));
            const QString failure = store.save(notes, QStringLiteral("new text")).told;
            if (!failure.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(failure));
            return failure.isEmpty() ? 0 : 1;
        },
        true);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QCOMPARE(saved, 0);
    QCOMPARE(readBytes(notes), QByteArray("new text\r\n"));
    QCOMPARE(entries(folder), names);
    QCOMPARE(QDir(state + QStringLiteral("/quillmere")).entryList(QDir::Files), QStringList());
}

void TestNotesFile::endlessFileIsTooLarge()
{
    // It says it holds nothing, and never ends: Open must stop at the largest notes.
    MainWindow m;
    const QString path = QStringLiteral("/proc/self/pagemap");
    m.notes()->setText(QStringLiteral("unsaved"));
    m.fake->fileAnswers << path;
    m.button("cmdANopen")->click();
    QCOMPARE(m.fake->messages.size(), 1);
    QVERIFY2(m.fake->messages[0].text.contains(QStringLiteral("too large")), qPrintable(m.fake->messages[0].text));
    QCOMPARE(m.notes()->text(), QStringLiteral("unsaved"));
}

void TestNotesFile::fullDiskIsNamed()
{
    // Save As to a new file and Save to an old one give the system's reason alike, and
    // leave nothing behind.
    MainWindow m;
    const QString path = m.data.file(QStringLiteral("new.txt"));
    const QStringList names = m.data.entries();
    m.notes()->setText(QString(20000, u'n'));
    {
        FileSizeLimit full(4096);
        m.fake->fileAnswers << path;
        m.item("mnuFileSaveAs")->trigger();
    }
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("The notes could not be saved to %1.\n%2.")
                                           .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(m.data.entries(), names);
}

void TestNotesFile::systemCallsComeInOrder_data()
{
    // A file is on disk before its new name points at it, and the name is on disk
    // after: each file flushed before its rename, its folder after.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("new file") << QStringLiteral("new")
                              << QStringList{QStringLiteral("fsync dir/notes.txt.quillmere-save-*"),
                                             QStringLiteral("rename dir/notes.txt.quillmere-save-* dir/notes.txt"),
                                             QStringLiteral("fsync dir")};
    QTest::newRow("by rename") << QStringLiteral("rename")
                               << QStringList{QStringLiteral("flock dir/notes.txt.quillmere-save-*"),
                                              QStringLiteral("fchmod dir/notes.txt.quillmere-save-*"),
                                              QStringLiteral("listxattr dir/notes.txt"),
                                              QStringLiteral("fsync dir/notes.txt.quillmere-save-*"),
                                              QStringLiteral("rename dir/notes.txt.quillmere-save-* dir/notes.txt"),
                                              QStringLiteral("fsync dir")};
    QTest::newRow("in place") << QStringLiteral("in place")
                              << QStringList{QStringLiteral("fsync state/old-*.quillmere-old-*"),
                                             QStringLiteral("rename state/old-*.quillmere-old-* state/old-*"),
                                             QStringLiteral("fsync state"), QStringLiteral("lseek dir/notes.txt"),
                                             QStringLiteral("ftruncate dir/notes.txt"),
                                             QStringLiteral("fsync dir/notes.txt"), QStringLiteral("unlink state/old-*"),
                                             QStringLiteral("fsync state")};
    QTest::newRow("recovery copy") << QStringLiteral("recovery copy")
                                   // The lock is held before its name appears.
                                   << QStringList{QStringLiteral("flock state/unsaved-*.lock.quillmere-lock-*"),
                                                  QStringLiteral("link state/unsaved-*.lock.quillmere-lock-* "
                                                                 "state/unsaved-*.lock"),
                                                  QStringLiteral("fsync state/unsaved-*.notes.quillmere-recovery-*"),
                                                  QStringLiteral("rename state/unsaved-*.notes.quillmere-recovery-* "
                                                                 "state/unsaved-*.notes"),
                                                  QStringLiteral("fsync state")};
    // The state folder made at the first copy, through the same table.
    QTest::newRow("state folder made") << QStringLiteral("made")
                                       << QStringList{QStringLiteral("mkdir state"), QStringLiteral("open state"),
                                                      QStringLiteral("rename state/unsaved-*.notes.quillmere-recovery-* "
                                                                     "state/unsaved-*.notes")};
}

void TestNotesFile::systemCallsComeInOrder()
{
    QFETCH(QString, how);
    QFETCH(QStringList, order);
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    if (how != QLatin1String("new")) {
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old\r\n") == 5);
    }
    if (how == QLatin1String("in place"))
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(dir.filePath(QStringLiteral("b"))).constData()), 0);
    if (how != QLatin1String("made"))
        QVERIFY(QDir().mkpath(state.folder())); // made beforehand: its making is no part of the order
    QStringList log;
    {
        NotesStore store(testStoreOptions(state.folder()));
        SystemCallSeam seam;
        if (how == QLatin1String("recovery copy") || how == QLatin1String("made"))
            QVERIFY(store.keep("notes\r\n", notes).done);
        else
            QCOMPARE(store.save(notes, QStringLiteral("new text")).told, QString());
        log = seam.log({{state.folder(), QStringLiteral("state")}, {dir.path(), QStringLiteral("dir")}});
    }
    QVERIFY2(inOrder(log, order), qPrintable(log.join(u'\n')));
}

void TestNotesFile::failedSaveCallIsTold_data()
{
    // Save onto an existing file while one system call fails: the message names the
    // file and the cause, the file holds its old text or its new one whole, the notes
    // stay, and nothing is left beside the file.
    QTest::addColumn<bool>("hardLink"); // a second name: the file is written in place
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QString>("on"); // a pattern of the paths it fails on
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("saved"); // the file holds the new text
    QTest::addColumn<QString>("cause"); // in the message; none when it is empty
    const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString temp = QStringLiteral("quillmere-save-");
    // A new file that cannot take the old mode: the file is written in place instead,
    // and its mode cannot be set back there either.
    QTest::newRow("fchmod") << false << QByteArrayLiteral("fchmod") << QStringLiteral("notes\\.txt") << EIO << -1 << true
                            << QStringLiteral("its permissions could not be set back to 644: %1").arg(ioError);
    QTest::newRow("flock of the temporary file") << false << QByteArrayLiteral("flock") << temp << ENOLCK << -1 << false
                                                 << QString::fromLocal8Bit(std::strerror(ENOLCK));
    QTest::newRow("fsync of the file") << false << QByteArrayLiteral("fsync") << temp << EIO << -1 << false << ioError;
    QTest::newRow("rename") << false << QByteArrayLiteral("rename") << temp << EIO << -1 << false << ioError;
    QTest::newRow("fsync of the folder") << false << QByteArrayLiteral("fsync") << QStringLiteral("/folder$") << EIO << -1
                                         << true << QStringLiteral("its folder could not be flushed to disk");
    QTest::newRow("full disk") << false << QByteArrayLiteral("write") << temp << ENOSPC << -1 << false << noSpace;
    QTest::newRow("short writes") << false << QByteArrayLiteral("shortWrites") << QString() << 0 << -1 << true << QString();
    QTest::newRow("in place, the old text not flushed") << true << QByteArrayLiteral("fsync") << QStringLiteral("quillmere-old-")
                                                        << EIO << -1 << false << ioError;
    QTest::newRow("in place, full disk") << true << QByteArrayLiteral("write") << QStringLiteral("folder/notes\\.txt$")
                                         << ENOSPC << 1 << false << noSpace;
    QTest::newRow("in place, the file not flushed") << true << QByteArrayLiteral("fsync")
                                                    << QStringLiteral("folder/notes\\.txt$") << EIO << 1 << false << ioError;
    QTest::newRow("in place, short writes") << true << QByteArrayLiteral("shortWrites") << QString() << 0 << -1 << true
                                            << QString();
}

void TestNotesFile::failedSaveCallIsTold()
{
    QFETCH(bool, hardLink);
    QFETCH(QByteArray, call);
    QFETCH(QString, on);
    QFETCH(int, error);
    QFETCH(int, times);
    QFETCH(bool, saved);
    QFETCH(QString, cause);
    MainWindow m;
    const QString folder = m.data.file(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QByteArray old = "old text\r\n";
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    f.close();
    QVERIFY(QFile::setPermissions(notes, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ReadOther));
    if (hardLink)
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(folder + QStringLiteral("/b")).constData()), 0);
    const QStringList names = entries(folder);
    QVERIFY(m.openNotes(notes));
    const QString text = QString(5000, u'n') + QStringLiteral("\r\nthe end");
    m.notes()->setText(text);
    {
        SystemCallSeam seam;
        if (call == "shortWrites")
            seam.shortWrites();
        else
            seam.fail(call, on, error, times);
        m.button("cmdANsave")->click();
    }
    QCOMPARE(readBytes(notes), saved ? text.toLatin1() + "\r\n" : old);
    QCOMPARE(m.notes()->text(), text);
    QCOMPARE(entries(folder), names);
    QCOMPARE(m.data.state.entries().filter(QStringLiteral("old-")), QStringList()); // nor a copy of the old text
    if (cause.isEmpty()) {
        QCOMPARE(m.fake->messages.size(), 0);
        return;
    }
    QCOMPARE(m.fake->messages.size(), 1);
    const QString told = m.fake->messages[0].text;
    QVERIFY2(told.startsWith(QStringLiteral("The notes could not be saved to %1.\n").arg(notes)) && told.contains(cause),
             qPrintable(told));
}

void TestNotesFile::failedStateCallIsTold_data()
{
    // The program's own files in the state folder when a call on them fails: the
    // message says where the file really is, and no notes are lost.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));
    QTest::newRow("a damaged recovery copy not renamed aside") << QStringLiteral("damaged copy") << QByteArrayLiteral("rename")
                                                               << QStringLiteral("damaged-") << EIO
                                                               << QStringLiteral("could not be read");
    QTest::newRow("a damaged old text not renamed aside") << QStringLiteral("damaged old text") << QByteArrayLiteral("rename")
                                                          << QStringLiteral("damaged-") << EIO
                                                          << QStringLiteral("could not be read");
    QTest::newRow("a discarded copy not removed") << QStringLiteral("discard") << QByteArrayLiteral("unlink")
                                                  << QStringLiteral("\\.notes$") << EIO << ioError;
    QTest::newRow("a restored copy not removed by Save") << QStringLiteral("restore and save") << QByteArrayLiteral("unlink")
                                                         << QStringLiteral("\\.notes$") << EIO << ioError;
    QTest::newRow("a recovery copy on a full disk") << QStringLiteral("copy") << QByteArrayLiteral("write")
                                                    << QStringLiteral("quillmere-recovery-") << ENOSPC
                                                    << QString::fromLocal8Bit(std::strerror(ENOSPC));
}

void TestNotesFile::failedStateCallIsTold()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, call);
    QFETCH(QString, on);
    QFETCH(int, error);
    QFETCH(QString, cause);
    MainWindow m;
    const QString notes = m.data.file(QStringLiteral("notes.txt"));
    QString kept; // the program's file that the message must name, where it is
    if (how == QLatin1String("damaged old text")) {
        QVERIFY(QDir().mkpath(m.data.state.folder()));
        kept = m.data.state.folder() + QStringLiteral("/old-1-2-3");
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a header") == 12);
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else if (how != QLatin1String("copy")) {
        NotesStore run(testStoreOptions(m.data.state.folder()));
        QVERIFY(run.keep("kept notes\r\n", notes).done);
        kept = run.copyPath();
        if (how == QLatin1String("damaged copy")) {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write("damage") == 6);
        }
    }
    if (how == QLatin1String("discard"))
        m.fake->messageAnswers << MsgResult::Cancel;
    {
        SystemCallSeam seam;
        seam.fail(call, on, error);
        if (how == QLatin1String("copy")) {
            QTest::keyClicks(m.notes(), QStringLiteral("typed"));
            m.w.notesDocument().keepUnsavedNow();
        } else {
            m.w.notesDocument().start(QString());
        }
        if (how == QLatin1String("restore and save")) {
            QCOMPARE(m.notes()->text(), QStringLiteral("kept notes"));
            m.button("cmdANsave")->click();
            QCOMPARE(readBytes(notes), QByteArray("kept notes\r\n"));
        }
    }
    const QStringList told = [&] {
        QStringList texts;
        for (const auto& message : std::as_const(m.fake->messages)) {
            if (message.buttons == MsgButtons::Ok)
                texts << message.text;
        }
        return texts;
    }();
    QVERIFY2(told.size() == 1, qPrintable(told.join(u'\n')));
    QVERIFY2(told[0].contains(cause), qPrintable(told[0]));
    if (how == QLatin1String("copy")) {
        QVERIFY2(told[0].contains(m.data.state.folder()), qPrintable(told[0]));
        QCOMPARE(m.notes()->text(), QStringLiteral("typed"));
        QCOMPARE(m.data.state.entries().filter(QStringLiteral(".notes")), QStringList());
        return;
    }
    QVERIFY2(told[0].contains(kept + u' ') || told[0].endsWith(kept + u'.'), qPrintable(told[0]));
    QVERIFY(QFileInfo::exists(kept));
}

void TestNotesFile::overSizeWriteIsTold_data()
{
    QTest::addColumn<bool>("copy"); // a recovery copy, not a save
    QTest::newRow("save") << false;
    QTest::newRow("recovery copy") << true;
}

void TestNotesFile::overSizeWriteIsTold()
{
    // A write past the file-size limit fails and is told, as on a full disk; the run
    // goes on (a child process: a SIGXFSZ would end it), and nothing is left half made.
    QFETCH(bool, copy);
    MainWindow m;
    const QByteArray old = "old text\r\n";
    m.data.write(QStringLiteral("notes.txt"), old);
    const QString notes = m.data.file(QStringLiteral("notes.txt"));
    QVERIFY(m.openNotes(notes));
    m.notes()->setText(QString(100000, u'n'));
    const QStringList names = m.data.entries();
    const QString cause = QString::fromLocal8Bit(std::strerror(EFBIG));
    const int status = inChild([&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16384;
        std::signal(SIGXFSZ, SIG_IGN); // as the program does before anything else
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        std::signal(SIGXFSZ, SIG_IGN); // as main() does, first thing
        if (copy)
            m.w.notesDocument().keepUnsavedNow();
        else
            m.button("cmdANsave")->click();
        const bool told = m.fake->messages.size() == 1 && m.fake->messages[0].text.contains(cause)
            && m.fake->messages[0].text.contains(copy ? m.data.state.folder() : notes);
        if (!told)
            std::fprintf(stderr, "%s\n", qPrintable(m.fake->messages.value(0).text));
        return told ? 0 : 2;
    });
    QCOMPARE(status, 0);
    QCOMPARE(readBytes(notes), old);
    QCOMPARE(m.data.entries(), names);
    QCOMPARE(m.data.state.entries().filter(QStringLiteral(".notes")), QStringList());
}

void TestNotesFile::killedRunLeavesNothing_data()
{
    using notesfile::SaveStep;
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<bool>("hardLink"); // a second name makes the save write in place
    QTest::addColumn<bool>("opened"); // the next start opens the file; else a kept copy names it
    QTest::newRow("by rename, before the write") << SaveStep::BeforeWrite << false << false;
    QTest::newRow("by rename, before the rename") << SaveStep::BeforeRename << false << false;
    QTest::newRow("by rename, before the rename, file opened") << SaveStep::BeforeRename << false << true;
    QTest::newRow("in place, before the copy") << SaveStep::BeforeCopy << true << false;
    QTest::newRow("in place, after the copy") << SaveStep::AfterCopy << true << false;
    QTest::newRow("in place, after the truncate") << SaveStep::AfterTruncate << true << false;
    QTest::newRow("in place, mid-write") << SaveStep::MidWrite << true << true;
    QTest::newRow("in place, after the write") << SaveStep::AfterWrite << true << false;
    QTest::newRow("recovery copy, begun") << SaveStep::CopyBegun << false << false;
    QTest::newRow("recovery copy, before its rename") << SaveStep::CopyBeforeRename << false << false;
}

void TestNotesFile::killedRunLeavesNothing()
{
    // A run killed at a step of a save or of a recovery copy, then a start: what the
    // program made goes (the copy offered is restored, then dropped by File > Exit),
    // the notes file holds its old or its new text whole, and the user's own files,
    // named nearly as the program's temporary files are, stay.
    QFETCH(notesfile::SaveStep, step);
    QFETCH(bool, hardLink);
    QFETCH(bool, opened);
    MainWindow m;
    const QString folder = m.data.file(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QByteArray old = "old text\r\n";
    const QByteArray fresh = QByteArray(50000, 'n') + "\r\n";
    for (const char* name : {"notes.txt", "notes.txt.quillmere-save-mine", "notes.txt.quillmere-save-Ab12C",
                             "other.txt.quillmere-save-Ab12Cd", "notes.txt.quillmere-old-Ab12Cd"}) {
        QFile f(folder + u'/' + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    if (hardLink)
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(folder + QStringLiteral("/b")).constData()), 0);
    const QStringList names = entries(folder);

    killAt = step;
    QCOMPARE(inChild([&] {
                 // Its copy names the notes file, and its lock lives until the kill.
                 NotesStore run(testStoreOptions(m.data.state.folder(), endHere));
                 if (!run.keep(fresh, opened ? QString() : notes).done)
                     return 2;
                 run.save(notes, QString(50000, u'n'));
                 return 1; // the step was never reached
             }),
             0);
    QVERIFY(!m.data.state.entries().isEmpty());

    m.w.notesDocument().start(opened ? notes : QString());
    m.w.notesDocument().endAsDesigned();
    const QByteArray now = readBytes(notes);
    QVERIFY2(now == old || now == fresh, now.left(40).constData());
    QCOMPARE(entries(folder), names);
    // Only this run's own lock may stay, held while the run lives.
    for (const QString& name : m.data.state.entries()) {
        QVERIFY2(name.endsWith(QLatin1String(".lock")), qPrintable(name));
        const int fd = ::open(QFile::encodeName(QDir(m.data.state.folder()).filePath(name)).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY2(::flock(fd, LOCK_EX | LOCK_NB) != 0, qPrintable(name + QStringLiteral(" is not held")));
        ::close(fd);
    }
}

void TestNotesFile::liveSaveTemporaryIsKept()
{
    // Another run's save, held before its rename: Open and a start here leave its
    // temporary file alone, and its save then ends whole.
    MainWindow m;
    const QString notes = m.data.file(QStringLiteral("notes.txt"));
    m.data.write(QStringLiteral("notes.txt"), "old text\r\n");
    HeldSave save(m.data.state.folder(), notes, QStringLiteral("new text"), notesfile::SaveStep::BeforeRename);
    QVERIFY(save.held());
    const QStringList during = m.data.entries();
    QCOMPARE(during.filter(QStringLiteral("notes.txt.quillmere-save-")).size(), 1);
    m.w.notesDocument().start(notes);
    QCOMPARE(m.notes()->text(), QStringLiteral("old text\r\n"));
    QCOMPARE(m.data.entries(), during);
    QCOMPARE(save.release(), 0);
    QCOMPARE(readBytes(notes), QByteArray("new text\r\n"));
    QCOMPARE(m.data.entries().filter(QStringLiteral("quillmere-")), QStringList());
}

void TestNotesFile::killedSaveAsLeavesNothing_data()
{
    using notesfile::SaveStep;
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<bool>("existing"); // the file named in Save As is there already
    for (const SaveStep step : {SaveStep::BeforeWrite, SaveStep::BeforeRename}) {
        const char* at = step == SaveStep::BeforeWrite ? "before the write" : "before the rename";
        QTest::addRow("a new file, %s", at) << step << false;
        QTest::addRow("an existing file, %s", at) << step << true;
    }
}

void TestNotesFile::killedSaveAsLeavesNothing()
{
    // Save As to a folder that no copy names, killed at each step; then a start.
    // Nothing of the program's stays beside the file or in the state folder, and the
    // file holds its old text whole, or nothing where it was new.
    QFETCH(notesfile::SaveStep, step);
    QFETCH(bool, existing);
    StateHome state;
    QTemporaryDir dir;
    const QString named = dir.filePath(QStringLiteral("new.txt"));
    if (existing) {
        QFile f(named);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old text\r\n") == 10);
    }
    const QStringList names = entries(dir.path());
    QVERIFY(savedUntilKilled(state.folder(), named, QStringLiteral("new text"), step));
    QVERIFY(entries(dir.path()) != names); // the save's temporary file
    NotesStore next(testStoreOptions(state.folder()));
    QCOMPARE(next.sweep(), QStringList());
    QCOMPARE(next.leftovers().copies.size(), 0);
    QCOMPARE(entries(dir.path()), names);
    QCOMPARE(state.entries(), QStringList());
    if (existing)
        QCOMPARE(readBytes(named), QByteArray("old text\r\n"));
}

void TestNotesFile::killedSweepLeavesNothing_data()
{
    QTest::addColumn<int>("removals"); // made by the killed sweep before its end
    for (int n : {1, 2, 3, 4, 5})
        QTest::addRow("killed after %d", n) << n;
}

namespace {
int sweptLeft = 0;
void endAfterSweeping(notesfile::SaveStep step)
{
    if (step == notesfile::SaveStep::Swept && --sweptLeft == 0)
        ::_exit(0);
}
} // namespace

void TestNotesFile::killedSweepLeavesNothing()
{
    // What killed runs left, of every kind, and a sweep that is itself killed part of
    // the way: the next start finishes it, and nothing of the program's stays.
    QFETCH(int, removals);
    StateHome state;
    QTemporaryDir dir;
    const QString renamed = dir.filePath(QStringLiteral("renamed.txt"));
    const QString linked = dir.filePath(QStringLiteral("linked.txt"));
    QVERIFY(writeLinked(linked, "old text\r\n"));
    {
        QFile f(renamed);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old text\r\n") == 10);
    }
    const QStringList names = entries(dir.path());
    // A save by rename killed before its rename, one in place killed mid-write, and a
    // recovery copy killed before its rename (its run's lock left too).
    const std::pair<QString, notesfile::SaveStep> killedSaves[] = {
        {renamed, notesfile::SaveStep::BeforeRename}, {linked, notesfile::SaveStep::MidWrite}};
    for (const auto& [path, step] : killedSaves)
        QVERIFY(savedUntilKilled(state.folder(), path, QString(5000, u'n'), step));
    killAt = notesfile::SaveStep::CopyBeforeRename;
    QCOMPARE(inChild([&] {
                 NotesStore killed(testStoreOptions(state.folder(), endHere));
                 killed.keep("unsaved\r\n", QString());
                 return 1;
             }),
             0);

    sweptLeft = removals;
    const int ended = inChild([&] {
        NotesStore killed(testStoreOptions(state.folder(), endAfterSweeping));
        killed.sweep();
        killed.leftovers();
        return 1; // fewer removals than asked
    });
    QVERIFY(ended == 0 || ended == 1);
    NotesStore next(testStoreOptions(state.folder()));
    next.sweep();
    QCOMPARE(next.leftovers().copies.size(), 0);
    QCOMPARE(entries(dir.path()), names);
    QCOMPARE(readBytes(renamed), QByteArray("old text\r\n"));
    QCOMPARE(readBytes(linked), QByteArray("old text\r\n"));
    QCOMPARE(state.entries(), QStringList());
}

void TestNotesFile::damagedOldTextIsNeverPutBack_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a byte of the old text changed") << QStringLiteral("changed");
    QTest::newRow("the old text's last bytes cut") << QStringLiteral("cut");
}

void TestNotesFile::damagedOldTextIsNeverPutBack()
{
    // A save in place killed mid-write, its copy of the old text damaged since: the
    // file is left as the kill left it, and the copy is set aside and told of.
    QFETCH(QString, damage);
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeLinked(notes, "the old text, which the copy keeps\r\n"));
    QVERIFY(savedUntilKilled(state.folder(), notes, QString(5000, u'n'), notesfile::SaveStep::MidWrite));
    const QByteArray partial = readBytes(notes);
    QCOMPARE(state.entries().size(), 1);
    const QString copy = QDir(state.folder()).filePath(state.entries()[0]);
    QByteArray bytes = readBytes(copy);
    if (damage == QLatin1String("changed"))
        bytes[bytes.lastIndexOf("old text")] = 'O';
    else
        bytes.chop(4);
    QFile c(copy);
    QVERIFY(c.open(QIODevice::WriteOnly) && c.write(bytes) == bytes.size());
    c.close();

    const QStringList told = NotesStore(testStoreOptions(state.folder())).sweep();
    QCOMPARE(readBytes(notes), partial);
    QCOMPARE(told.size(), 1);
    const QString aside = QDir(state.folder()).filePath(QStringLiteral("damaged-") + QFileInfo(copy).fileName());
    QVERIFY2(told[0].contains(QStringLiteral("damaged")) && told[0].contains(aside) && !told[0].contains(QStringLiteral("has been put back"))
                 && told[0].contains(notes),
             qPrintable(told[0]));
    QCOMPARE(readBytes(aside), bytes);
}

void TestNotesFile::oldTextsOfSameNamedFilesAreBothKept()
{
    // Two files named alike in two folders, each saved in place, killed, and changed
    // since: both old texts are kept, each where its own message says.
    StateHome state;
    QTemporaryDir dir;
    QStringList files;
    for (const char* folder : {"a", "b"}) {
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(folder)));
        const QString notes = dir.filePath(QLatin1String(folder) + QStringLiteral("/notes.txt"));
        QVERIFY(writeLinked(notes, "old text of " + QByteArray(folder) + "\r\n"));
        QVERIFY(savedUntilKilled(state.folder(), notes, QString(5000, u'n'), notesfile::SaveStep::MidWrite));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::Append) && f.write("changed since\n") == 14);
        f.close();
        files << notes;
    }
    NotesStore::Options options = testStoreOptions(state.folder());
    const QDateTime now = QDateTime::currentDateTime();
    options.clock = [now] { return now; }; // both kept in the same second
    const QStringList told = NotesStore(options).sweep();
    QCOMPARE(told.size(), 2);
    QCOMPARE(state.entries().size(), 2);
    for (const QString& name : state.entries()) {
        const QString kept = QDir(state.folder()).filePath(name);
        const QByteArray text = readBytes(kept);
        const QString of = text.contains("of a") ? files[0] : files[1];
        QVERIFY2(text == "old text of a\r\n" || text == "old text of b\r\n", text.constData());
        QVERIFY(std::any_of(told.begin(), told.end(),
                            [&](const QString& t) { return t.contains(of + u' ') && t.contains(kept); }));
    }
}

void TestNotesFile::failedPutBackIsTold()
{
    // The old text cannot be written back once the file was emptied: the user is
    // told so and where the old text is, and its copy stays for the next start.
    StateHome state;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeLinked(notes, "old text\r\n"));
    QVERIFY(savedUntilKilled(state.folder(), notes, QString(5000, u'n'), notesfile::SaveStep::MidWrite));
    const QStringList copies = state.entries();
    QStringList told;
    {
        SystemCallSeam seam;
        seam.fail("write", QStringLiteral("notes\\.txt$"), EIO);
        told = NotesStore(testStoreOptions(state.folder())).sweep();
    }
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("could not be put back")) && !told[0].contains(QStringLiteral("changed since"))
                 && told[0].contains(QDir(state.folder()).filePath(copies[0])),
             qPrintable(told[0]));
    QCOMPARE(state.entries(), copies);
    // The next start puts it back.
    told = NotesStore(testStoreOptions(state.folder())).sweep();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("has been put back")), qPrintable(told[0]));
    QCOMPARE(readBytes(notes), QByteArray("old text\r\n"));
    QCOMPARE(state.entries(), QStringList());
}

QTEST_MAIN(TestNotesFile)
#include "tst_notesfile.moc"
