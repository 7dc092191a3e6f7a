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
#include "platform/commondialog.h"
#include "support/mainwindow.h"
#include "support/statehome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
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

// The save step at which the child process of a test is ended, as by a kill: it
// leaves at once, with no clean-up of any kind.
notesfile::SaveStep killAt;
void endHere(notesfile::SaveStep step)
{
    if (step == killAt)
        ::_exit(0);
}
} // namespace

class TestNotesFile final : public QObject {
    Q_OBJECT
private slots:
    void saveKeepsFileIdentity_data();
    void saveKeepsFileIdentity();
    void specialFilesAreNeverReplaced_data();
    void specialFilesAreNeverReplaced();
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
    QString failure;
    {
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(4096);
        failure = notesfile::write(notes, shown);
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

    killAt = step;
    QCOMPARE(inChild([&] {
                 notesfile::setSaveStepHook(endHere);
                 notesfile::writeWhole(notes, fresh);
                 return 1; // the step was never reached
             }),
             0);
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
    const QStringList sentences = oldtext::recover();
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
    QCOMPARE(notesfile::writeWhole(notes, "saved\r\n"), QString());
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
    copy.close();

    const QStringList sentences = oldtext::recover();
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

    int toChild[2];
    int fromChild[2];
    QCOMPARE(::pipe(toChild), 0);
    QCOMPARE(::pipe(fromChild), 0);
    static int held[2];
    held[0] = toChild[0];
    held[1] = fromChild[1];
    const pid_t pid = ::fork();
    if (pid == 0) {
        notesfile::setSaveStepHook([](notesfile::SaveStep s) {
            if (s != notesfile::SaveStep::AfterCopy)
                return;
            char c = 'c';
            if (::write(held[1], &c, 1) != 1 || ::read(held[0], &c, 1) != 1)
                ::_exit(2);
        });
        ::_exit(notesfile::writeWhole(notes, "new text\r\n").isEmpty() ? 0 : 1);
    }
    char c = 0;
    QCOMPARE(::read(fromChild[0], &c, 1), ssize_t(1));
    QCOMPARE(state.entries().size(), 1);
    QCOMPARE(oldtext::recover(), QStringList());
    QCOMPARE(state.entries().size(), 1);
    QCOMPARE(readBytes(notes), old);
    QCOMPARE(::write(toChild[1], "go", 1), ssize_t(1));
    int status = 0;
    ::waitpid(pid, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readBytes(notes), QByteArray("new text\r\n"));
    QCOMPARE(state.entries(), QStringList());
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        ::close(fd);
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

    const QByteArray statePath = QFile::encodeName(state);
    const int saved = inChild(
        [&] {
            ::setenv("XDG_STATE_HOME", statePath.constData(), 1);
            const QString failure = notesfile::writeWhole(notes, "new text\r\n");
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

QTEST_MAIN(TestNotesFile)
#include "tst_notesfile.moc"
