// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesfile.h"

#include "cp1252.h"
#include "descriptor.h"
#include "durablefile.h"
#include "foldertrust.h"
#include "oldtext.h"
#include "saverecord.h"
#include "shownbytes.h"
#include "statefolder.h"
#include "systemcalls.h"
#include "systemerror.h"
#include "translated.h"
#include "writeall.h"
#include "platform/filekind.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace notesfile {

namespace {
constexpr char context[] = "notesfile";
constexpr auto tr = translated<context>;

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
bool copyAttributes(const sys::Calls& calls, const QString& from, int to)
{
    const QByteArray path = QFile::encodeName(from);
    const auto names = attributeNames([&](char* list, size_t size) { return calls.listxattr(path.constData(), list, size); });
    const auto own = attributeNames([&](char* list, size_t size) { return calls.flistxattr(to, list, size); });
    if (!names || !own)
        return false;
    for (const QByteArray& name : *own) {
        if (!names->contains(name) && calls.fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : *names) {
        const ssize_t size = calls.getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t got = calls.getxattr(path.constData(), name.constData(), value.data(), size_t(size));
        if (got < 0 || calls.fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

const QString savePurpose = QStringLiteral("save");

// A temporary file beside the target takes the bytes, and the target's mode, group
// and extended attributes when it exists, and is renamed over the target only once
// all of it is on disk. Nothing when the new file cannot take the old group or
// attributes, or cannot be made in the target's folder: the caller then writes in place.
std::optional<QString> replaceByRename(StateFolder& state, const QString& target, const struct stat* old,
                                       const QByteArray& bytes)
{
    const Seams& seams = state.seams();
    const sys::Calls& calls = seams.calls;
    const QFileInfo file(target);
    const Descriptor folder = openFolder(calls, file.path());
    if (!folder.isOpen()) {
        const bool folderClosed = errno == EACCES || errno == EPERM;
        if (old && folderClosed)
            return std::nullopt;
        return systemError(errno);
    }
    const SaveRecord record(state, file.absoluteFilePath()); // for the sweep, should the save be killed
    DurableFile f(calls, folder.get(), file.path(), file.fileName(), savePurpose);
    if (!f.open(old ? 0600 : 0666)) {
        const bool folderClosed = f.error() == EACCES || f.error() == EPERM;
        if (old && folderClosed)
            return std::nullopt;
        return f.errorString();
    }
    if (old) {
        struct stat made;
        if (::fstat(f.handle(), &made) != 0
            || (made.st_gid != old->st_gid && calls.fchown(f.handle(), uid_t(-1), old->st_gid) != 0))
            return std::nullopt;
        // After the owner (a change of group clears the set-id bits) and before the
        // attributes (an access list sets the group bits of the mode to its mask).
        if (calls.fchmod(f.handle(), old->st_mode & 07777) != 0 || !copyAttributes(calls, target, f.handle()))
            return std::nullopt;
    }
    seams.reached(SaveStep::BeforeWrite);
    if (!f.write(bytes.constData(), bytes.size()))
        return f.errorString();
    // A write by anyone but root clears the set-id bits: the mode again.
    if (old && calls.fchmod(f.handle(), old->st_mode & 07777) != 0)
        return std::nullopt;
    seams.reached(SaveStep::BeforeRename);
    if (!f.commit())
        return f.errorString();
    return QString();
}

// Empties the file behind fd and writes bytes into it; true once all of it is on disk.
bool rewrite(const Seams& seams, int fd, const QByteArray& bytes)
{
    const sys::Calls& calls = seams.calls;
    if (calls.lseek(fd, 0, SEEK_SET) != 0 || calls.ftruncate(fd, 0) != 0)
        return false;
    seams.reached(SaveStep::AfterTruncate);
    const qint64 half = bytes.size() / 2;
    if (!writeAll(calls, fd, bytes.constData(), half))
        return false;
    seams.reached(SaveStep::MidWrite);
    if (!writeAll(calls, fd, bytes.constData() + half, bytes.size() - half) || calls.fsync(fd) != 0)
        return false;
    seams.reached(SaveStep::AfterWrite);
    return true;
}

// For a file that a rename would take from its owner or from its other hard links,
// or whose folder takes no new file: the old text is copied aside (in the state
// folder, which is ours), the file is rewritten in place, and the copy goes once the
// new text is on disk, or is put back if the write failed.
QString writeInPlace(StateFolder& state, const QString& target, const struct stat& old, const QByteArray& bytes)
{
    const Seams& seams = state.seams();
    const sys::Calls& calls = seams.calls;
    const Descriptor file(calls.open(QFile::encodeName(target).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (file.get() < 0)
        return systemError(errno);
    struct stat now;
    if (::fstat(file.get(), &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return tr("The file was replaced while it was being saved.");

    seams.reached(SaveStep::BeforeCopy);
    QString why;
    const std::unique_ptr<oldtext::Copy> copy = oldtext::Copy::make(state, target, file.get(), bytes, &why);
    if (!copy)
        return why;
    seams.reached(SaveStep::AfterCopy);
    const bool written = rewrite(seams, file.get(), bytes);
    why = written ? QString() : systemError(errno);
    const bool whole = written || copy->putBack(file.get());
    // A write by anyone but root clears the set-id bits: the owner gets them back.
    QString modeLost;
    if (old.st_uid == ::geteuid() && calls.fchmod(file.get(), old.st_mode & 07777) != 0)
        modeLost = tr("Its text is whole, but its permissions could not be set "
                                                            "back to %1: %2")
                       .arg(QString::number(old.st_mode & 07777, 8), systemError(errno));
    if (!whole)
        return tr("%1 The old text is kept in %2.").arg(why, copy->path());
    copy->remove();
    return why.isEmpty() ? modeLost : why;
}

// Whether this user may write the file: what the kernel says for our effective
// ids, except that a file nobody may write stays read-only even for root.
QString writeRefusal(const QString& path, const struct stat& st)
{
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return tr("The file is read-only.");
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0)
        return {};
    if (errno == EACCES || errno == EPERM)
        return tr("The file is read-only.");
    return systemError(errno);
}
} // namespace

void removeKilledSaves(const sys::Calls& calls, const QString& path)
{
    const QFileInfo file(path);
    const Descriptor folder = openFolder(calls, file.path());
    if (folder.isOpen())
        DurableFile::removeLeftovers(calls, folder.get(), file.fileName(), savePurpose);
}

ReadResult read(const sys::Calls& calls, const QString& path)
{
    ReadResult r;
    // A named pipe would block the open until a writer came, a device the read.
    int missing = 0;
    const filekind::Kind kind = filekind::of(path, &missing);
    if (kind != filekind::Kind::File) {
        r.why = kind == filekind::Kind::Missing
            ? systemError(missing)
            : tr("It is %1, not a file.").arg(filekind::describe(kind));
        return r;
    }
    const Descriptor file(calls.open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    // What was opened may have been swapped for something else since the check.
    struct stat st;
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.why = file.get() < 0 ? systemError(errno) : tr("It is not a file.");
        return r;
    }
    if (st.st_size > largestSize) {
        r.status = ReadResult::TooLarge;
        return r;
    }
    // The size a file reports bounds nothing: /proc files say 0 and never end. Reading
    // past the largest size tells a file too large; whole pages are asked for, as
    // some /proc files want.
    constexpr qint64 page = 4096;
    constexpr qint64 mostRead = largestSize + page;
    QByteArray bytes;
    bytes.resize(qMin((st.st_size / page + 2) * page, mostRead));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > largestSize) {
                r.status = ReadResult::TooLarge;
                return r;
            }
            bytes.resize(qMin(bytes.size() * 2, mostRead));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + got, size_t(qMin<qint64>(bytes.size() - got, 1024 * 1024)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.why = systemError(errno);
            return r;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    r.text = cp1252::decode(bytes);
    r.bytes = bytes;
    r.status = ReadResult::Read;
    removeKilledSaves(calls, QFileInfo(path).canonicalFilePath());
    return r;
}

QString write(StateFolder& state, const QString& path, QStringView shown)
{
    return writeBytes(state, path, shownbytes::encode(shown));
}

QString writeBytes(StateFolder& state, const QString& path, const QByteArray& bytes)
{
    if (bytes.size() > largestSize)
        return tr("The notes are longer than the %1 MiB a notes file holds.").arg(largestMiB);
    return writeWhole(state, path, bytes);
}

QString writeWhole(StateFolder& state, const QString& path, const QByteArray& bytes)
{
    const Seams& seams = state.seams();
    if (path.isEmpty())
        return tr("No file name was given.");
    struct stat old;
    if (::stat(QFile::encodeName(path).constData(), &old) != 0) {
        if (errno != ENOENT)
            return systemError(errno);
        const QString failure = *replaceByRename(state, path, nullptr, bytes); // a new file: nothing to keep
        if (failure.isEmpty())
            removeKilledSaves(seams.calls, path);
        return failure;
    }
    const filekind::Kind kind = filekind::fromMode(old.st_mode);
    if (kind != filekind::Kind::File)
        return tr("It is %1, not a file.").arg(filekind::describe(kind));
    // Through a symbolic link the file it names is written, and the link stays; but
    // not through one that another user may have put in place of the user's file.
    if (const QString refused = foldertrust::Judge(::geteuid()).linkRefusal(path); !refused.isEmpty())
        return refused;
    const QString target = QFileInfo(path).canonicalFilePath();
    if (const QString refused = writeRefusal(target, old); !refused.isEmpty())
        return refused;
    std::optional<QString> done;
    if (old.st_uid == ::geteuid() && old.st_nlink == 1)
        done = replaceByRename(state, target, &old, bytes);
    if (!done)
        done = writeInPlace(state, target, old, bytes);
    if (done->isEmpty())
        removeKilledSaves(seams.calls, target);
    return *done;
}

} // namespace notesfile
