// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an open file: its length, and its bytes from an offset, through short
// reads and signals. Reads change nothing, so they need no place in the call table.
#pragma once

#include <QByteArray>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

// The file's length, or -1 when it cannot be looked at.
inline qint64 sizeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

// Up to size bytes of fd from offset, fewer only at the file's end; nothing when a
// read fails (errno says why).
inline std::optional<QByteArray> readAt(int fd, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

} // namespace fileio
