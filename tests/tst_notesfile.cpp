// Notes files as the file system may present them: named pipes, devices, sockets and
// folders where a file was expected, symbolic and hard links, files of another owner
// or with an access list, and a disk that fills during the save. A save writes only
// regular files, keeps each file's owner, group, mode, links and extended attributes,
// and a failed save leaves the old text whole.
#include "main/frmmain.h"
#include "notes/notesdocument.h"
#include "notes/notesbox.h"
#include "notes/notesfile.h"
#include "platform/commondialog.h"
#include "support/mainwindow.h"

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
#include <mutex>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
};

void TestNotesFile::saveKeepsFileIdentity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("diskFull");
    // Only root can make and save a file of another owner; for anyone else that case
    // does not arise, so it is left out of the table rather than skipped.
    QList<const char*> kinds = {"plain", "symbolic link", "hard link", "access list", "folder's default list",
                                "setuid, setgid and sticky"};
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
    if (kind == QLatin1String("hard link"))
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
    if (kind == QLatin1String("setuid, setgid and sticky")) // set after chown, which clears the first two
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
    if (kind == QLatin1String("symbolic link") || kind == QLatin1String("hard link"))
        QCOMPARE(readBytes(other), expected); // the other name sees the same text
    if (kind == QLatin1String("symbolic link"))
        QCOMPARE(QFile::symLinkTarget(notes), other);
    const struct stat is = statOf(written);
    QCOMPARE(is.st_uid, was.st_uid);
    QCOMPARE(is.st_gid, was.st_gid);
    QCOMPARE(is.st_mode, was.st_mode);
    QCOMPARE(is.st_nlink, was.st_nlink);
    QCOMPARE(attributes(written), marks);
    if (kind == QLatin1String("hard link"))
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
    m.w.txtNotes->setText(QStringLiteral("my notes"));
    m.fake->fileAnswers << saved;
    m.w.mnuFileSaveAs->trigger();
    m.fake->messages.clear();

    // Save As onto it: the failure is told, nothing else changes.
    PipeRescue rescue(path);
    m.fake->fileAnswers << path;
    m.w.mnuFileSaveAs->trigger();
    QCOMPARE(m.fake->messages.size(), 1);
    QCOMPARE(m.fake->messages[0].text, QStringLiteral("The notes could not be saved to %1.\nIt is a %2, not a file.").arg(path, kind));
    QCOMPARE(m.w.notesDocument->fileName(), saved);
    QCOMPARE(m.w.lblFileName->text(), saved);

    // Save Notes to it, as if it had been a file when it was opened.
    m.w.notesDocument->setFileName(path);
    m.w.cmdANsave->click();
    QCOMPARE(m.fake->messages.size(), 2);
    QCOMPARE(m.fake->messages[1].text, m.fake->messages[0].text);
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("my notes"));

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
    m.w.mnuFileOpenNotes->trigger();
    m.w.txtNotes->setText(QStringLiteral("unsaved"));

    PipeRescue rescue(path);
    m.fake->fileAnswers << path;
    m.w.cmdANopen->click();
    QCOMPARE(m.w.txtNotes->text(), QStringLiteral("unsaved"));
    QCOMPARE(m.w.notesDocument->fileName(), first);
    QVERIFY(m.fake->messages.isEmpty()); // ends silently, like any file that cannot be read
}

QTEST_MAIN(TestNotesFile)
#include "tst_notesfile.moc"
