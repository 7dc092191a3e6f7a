// SPDX-License-Identifier: GPL-3.0-or-later
// The storage layer's system calls as the tests hand them to a store: each written
// down as it is made ("fsync <path>", "rename <from> <to>"), and, while a seam is
// alive, one kind of them failing with a given error on the paths that match a
// pattern. With no seam alive the calls are the system's own, unrecorded.
#pragma once

#include "storage/systemcalls.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Which system call fails, on which paths, with what error, how many times more.
struct SystemCallFault {
    QByteArray call;
    QRegularExpression path;
    int error = 0;
    int times = -1;
};

class SystemCallSeam {
public:
    SystemCallSeam()
    {
        s_log.clear();
        s_fail = {};
        s_shortWrites = false;
        s_alive = true;
    }
    ~SystemCallSeam() { s_alive = false; }
    SystemCallSeam(const SystemCallSeam&) = delete;
    SystemCallSeam& operator=(const SystemCallSeam&) = delete;

    // The table that the tests' stores are made with.
    static const sys::Calls& table()
    {
        static const sys::Calls calls = {
            [](const char* path, int flags, mode_t mode) {
                return made("open", path) ? sys::systemOwn().open(path, flags, mode) : -1;
            },
            [](int folder, const char* name, int flags, mode_t mode) {
                return made("open", pathAt(folder, name)) ? sys::systemOwn().openat(folder, name, flags, mode) : -1;
            },
            [](const char* path, mode_t mode) {
                return made("mkdir", path) ? sys::systemOwn().mkdir(path, mode) : -1;
            },
            [](int fd, const void* data, size_t size) -> ssize_t {
                if (!made("write", nameOf(fd)))
                    return -1;
                if (s_alive && s_shortWrites && size > 1) // less than asked, as a signal or a pipe may give
                    size = size / 2;
                return sys::systemOwn().write(fd, data, size);
            },
            [](int fd, off_t offset, int whence) -> off_t {
                return made("lseek", nameOf(fd)) ? sys::systemOwn().lseek(fd, offset, whence) : -1;
            },
            [](int fd) { return made("fsync", nameOf(fd)) ? sys::systemOwn().fsync(fd) : -1; },
            [](int fromFolder, const char* from, int toFolder, const char* to) {
                return made("rename", pathAt(fromFolder, from) + ' ' + pathAt(toFolder, to))
                    ? sys::systemOwn().renameat(fromFolder, from, toFolder, to)
                    : -1;
            },
            [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
                return made("link", pathAt(fromFolder, from) + ' ' + pathAt(toFolder, to))
                    ? sys::systemOwn().linkat(fromFolder, from, toFolder, to, flags)
                    : -1;
            },
            [](int folder, const char* name, int flags) {
                // No file is no failure of the call: the system says ENOENT.
                const bool there = ::faccessat(folder, name, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
                return made("unlink", pathAt(folder, name)) || !there ? sys::systemOwn().unlinkat(folder, name, flags)
                                                                      : -1;
            },
            [](int fd, int operation) { return made("flock", nameOf(fd)) ? sys::systemOwn().flock(fd, operation) : -1; },
            [](int fd, mode_t mode) { return made("fchmod", nameOf(fd)) ? sys::systemOwn().fchmod(fd, mode) : -1; },
            [](int fd, uid_t owner, gid_t group) {
                return made("fchown", nameOf(fd)) ? sys::systemOwn().fchown(fd, owner, group) : -1;
            },
            [](int fd, off_t length) {
                return made("ftruncate", nameOf(fd)) ? sys::systemOwn().ftruncate(fd, length) : -1;
            },
            [](const char* path, char* list, size_t size) -> ssize_t {
                return made("listxattr", path) ? sys::systemOwn().listxattr(path, list, size) : -1;
            },
            [](int fd, char* list, size_t size) -> ssize_t {
                return made("flistxattr", nameOf(fd)) ? sys::systemOwn().flistxattr(fd, list, size) : -1;
            },
            [](const char* path, const char* name, void* value, size_t size) -> ssize_t {
                return made("getxattr", path) ? sys::systemOwn().getxattr(path, name, value, size) : -1;
            },
            [](int fd, const char* name, const void* value, size_t size, int flags) {
                return made("fsetxattr", nameOf(fd)) ? sys::systemOwn().fsetxattr(fd, name, value, size, flags) : -1;
            },
            [](int fd, const char* name) {
                return made("fremovexattr", nameOf(fd)) ? sys::systemOwn().fremovexattr(fd, name) : -1;
            },
        };
        return calls;
    }

    // Calls of this kind on a path that matches pattern fail with error from now on,
    // the first times of them (all of them when times is negative).
    void fail(const QByteArray& call, const QString& pattern, int error, int times = -1)
    {
        s_fail = {call, QRegularExpression(pattern), error, times};
    }
    // Every write writes half of what it is asked for.
    void shortWrites() { s_shortWrites = true; }

    // The calls made so far, each path written with the folders given replaced by
    // their names, and the random part of each name by "*".
    QStringList log(const QList<QPair<QString, QString>>& folders) const
    {
        QStringList lines;
        for (QString line : s_log) {
            for (const auto& [folder, name] : folders)
                line.replace(folder, name);
            static const QRegularExpression temp(QStringLiteral("(\\.quillmere-\\w+-)[A-Za-z0-9]{6}"));
            static const QRegularExpression unique(QStringLiteral("((old|unsaved|saving)-)(\\d+-)+[0-9a-f]{8}"));
            lines << line.replace(temp, QStringLiteral("\\1*")).replace(unique, QStringLiteral("\\1*"));
        }
        return lines;
    }

private:
    static QByteArray nameOf(int fd)
    {
        QByteArray name(4096, '\0');
        const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), name.data(),
                                     size_t(name.size()));
        return name.left(qMax<ssize_t>(n, 0));
    }
    static QByteArray pathAt(int folder, const char* name)
    {
        if (name[0] == '/' || folder == AT_FDCWD)
            return name;
        return nameOf(folder) + '/' + name;
    }
    // Writes the call down; false when it is to fail (errno then says why).
    static bool made(const char* call, const QByteArray& path)
    {
        if (!s_alive)
            return true;
        s_log << QString::fromLatin1(call) + u' ' + QFile::decodeName(path);
        if (s_fail.call != call || s_fail.times == 0 || !s_fail.path.match(QFile::decodeName(path)).hasMatch())
            return true;
        --s_fail.times;
        errno = s_fail.error;
        return false;
    }

    static inline bool s_alive = false;
    static inline QStringList s_log;
    static inline SystemCallFault s_fail;
    static inline bool s_shortWrites = false;
};
