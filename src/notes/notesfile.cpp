#include "notesfile.h"

#include "cp1252.h"
#include "shownbytes.h"
#include "platform/filekind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace notesfile {

namespace {
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Copies all that from holds, from its start, to the descriptor.
bool copyAll(QFile& from, int to)
{
    if (!from.seek(0))
        return false;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(1024 * 1024);
        if (chunk.isEmpty() || !writeAll(to, chunk.constData(), chunk.size()))
            return false;
    }
    return true;
}

// Empties the file behind fd and has fill write it anew; true once all of it is on disk.
template <class Fill>
bool rewrite(int fd, Fill fill)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0 && fill() && ::fsync(fd) == 0;
}

// The names of a file's extended attributes, as list (listxattr or flistxattr on
// the file) gives them; nothing when they cannot be listed.
template <class List>
std::optional<QList<QByteArray>> attributeNames(List list)
{
    const ssize_t size = list(nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = list(names.data(), size_t(size));
    if (got < 0)
        return std::nullopt;
    names.truncate(got);
    QList<QByteArray> result = names.split('\0');
    result.removeAll(QByteArray());
    return result;
}

// Gives the new file exactly the old one's extended attributes, its access control
// list among them: copies the old file's, and drops what the new file took from its
// folder (a default access list). False when any of it cannot be done.
bool copyAttributes(const QString& from, int to)
{
    const QByteArray path = QFile::encodeName(from);
    const auto names = attributeNames([&](char* list, size_t size) { return ::listxattr(path.constData(), list, size); });
    const auto own = attributeNames([to](char* list, size_t size) { return ::flistxattr(to, list, size); });
    if (!names || !own)
        return false;
    for (const QByteArray& name : *own) {
        if (!names->contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *names) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t got = ::getxattr(path.constData(), name.constData(), value.data(), size_t(size));
        if (got < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// A temporary file beside the target takes the bytes, and the target's mode, group
// and extended attributes when it exists, and is renamed over the target only once
// all of it is written. Nothing when the new file cannot take the old group or
// attributes: the caller then writes in place.
std::optional<QString> replaceByRename(const QString& target, const struct stat* old, const QByteArray& bytes)
{
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    if (old) {
        struct stat made;
        if (::fstat(f.handle(), &made) != 0
            || (made.st_gid != old->st_gid && ::fchown(f.handle(), uid_t(-1), old->st_gid) != 0)) {
            f.cancelWriting();
            return std::nullopt;
        }
        // After the mode: an access list sets the group bits of the mode to its mask.
        if (::fchmod(f.handle(), old->st_mode & 07777) != 0 || !copyAttributes(target, f.handle())) {
            f.cancelWriting();
            return std::nullopt;
        }
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return why;
    }
    // A write by anyone but root clears the setuid and setgid bits: the mode again.
    if (old && ::fchmod(f.handle(), old->st_mode & 07777) != 0) {
        f.cancelWriting();
        return std::nullopt;
    }
    if (!f.commit())
        return f.errorString();
    return QString();
}

// For a file that a rename would take from its owner or from its other hard links:
// the old text is copied aside first, the file is rewritten in place, and the copy
// goes once the new text is on disk, or is put back if the write failed.
QString writeInPlace(const QString& target, const struct stat& old, const QByteArray& bytes)
{
    const Descriptor out(::open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (out.get() < 0)
        return systemError(errno);
    struct stat now;
    if (::fstat(out.get(), &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return QCoreApplication::translate("notesfile", "The file was replaced while it was being saved.");

    QFile current(target);
    QTemporaryFile aside(target + QStringLiteral(".old-XXXXXX"));
    const auto copyFailed = [] {
        return QCoreApplication::translate("notesfile", "The old text could not be copied aside: %1").arg(systemError(errno));
    };
    if (!current.open(QIODevice::ReadOnly) || !aside.open())
        return copyFailed();
    // Should the copy outlive a failure, it belongs to whoever owns the file (as far
    // as we may give it away; otherwise it stays ours, readable by us alone).
    [[maybe_unused]] const int given = ::fchown(aside.handle(), old.st_uid, old.st_gid);
    if (!copyAll(current, aside.handle()) || ::fsync(aside.handle()) != 0)
        return copyFailed();

    if (rewrite(out.get(), [&] { return writeAll(out.get(), bytes.constData(), bytes.size()); }))
        return {}; // the copy aside goes with its QTemporaryFile
    const QString why = systemError(errno);
    if (!rewrite(out.get(), [&] { return copyAll(aside, out.get()); })) {
        aside.setAutoRemove(false);
        return QStringLiteral("%1 The old text is kept in %2.").arg(why, aside.fileName());
    }
    return why;
}
} // namespace

ReadResult read(const QString& path)
{
    ReadResult r;
    // A named pipe would block the open until a writer came, a device the read.
    if (filekind::of(path) != filekind::Kind::File)
        return r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return r;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return r;
    }
    // What was opened may have been swapped for something else since the check.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return r;
    if (st.st_size > largestSize) {
        r.status = ReadResult::TooLarge;
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return r;
    if (bytes.size() > largestSize) { // it grew while we read
        r.status = ReadResult::TooLarge;
        return r;
    }
    r.text = cp1252::decode(bytes);
    r.status = ReadResult::Read;
    return r;
}

QString write(const QString& path, QStringView shown)
{
    const QByteArray bytes = shownbytes::encode(shown);
    if (bytes.size() > largestSize)
        return QCoreApplication::translate("notesfile", "The notes are longer than the %1 MiB a notes file holds.").arg(largestMiB);
    return writeWhole(path, bytes);
}

QString writeWhole(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QCoreApplication::translate("notesfile", "No file name was given.");
    struct stat old;
    if (::stat(QFile::encodeName(path).constData(), &old) != 0) {
        if (errno != ENOENT)
            return systemError(errno);
        return *replaceByRename(path, nullptr, bytes); // a new file: nothing to keep
    }
    const filekind::Kind kind = filekind::fromMode(old.st_mode);
    if (kind != filekind::Kind::File)
        return QCoreApplication::translate("notesfile", "It is %1, not a file.").arg(filekind::describe(kind));
    if (!(old.st_mode & S_IWUSR))
        return QCoreApplication::translate("notesfile", "The file is read-only.");
    // Through a symbolic link the file it names is written, and the link stays.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (old.st_uid == ::geteuid() && old.st_nlink == 1) {
        if (const std::optional<QString> done = replaceByRename(target, &old, bytes))
            return *done;
    }
    return writeInPlace(target, old, bytes);
}

} // namespace notesfile
