// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole buffer to a file descriptor, through short writes and signals.
#pragma once

#include "systemcalls.h"

#include <QtGlobal>
#include <cerrno>

// False when a write fails (errno says why; ENOSPC when the file takes no more).
inline bool writeAll(const sys::Calls& calls, int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = calls.write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}
