// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls by which the storage code changes files, called through one
// table: a test may replace an entry to make that call fail, or to see in what
// order the calls come (the file flushed before its rename, the folder after).
#pragma once

#include <sys/types.h>

namespace sys {

struct Calls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*flock)(int fd, int operation);
    int (*fchmod)(int fd, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*ftruncate)(int fd, off_t length);
};

// The table in use: the system's own calls unless a test replaced some.
Calls& calls();
// The system's own calls, for a replacement to hand on to.
const Calls& systemOwn();

inline int open(const char* path, int flags, mode_t mode = 0) { return calls().open(path, flags, mode); }
inline ssize_t write(int fd, const void* data, size_t size) { return calls().write(fd, data, size); }
inline int fsync(int fd) { return calls().fsync(fd); }
inline int rename(const char* from, const char* to) { return calls().rename(from, to); }
inline int unlink(const char* path) { return calls().unlink(path); }
inline int flock(int fd, int operation) { return calls().flock(fd, operation); }
inline int fchmod(int fd, mode_t mode) { return calls().fchmod(fd, mode); }
inline int fchown(int fd, uid_t owner, gid_t group) { return calls().fchown(fd, owner, group); }
inline int ftruncate(int fd, off_t length) { return calls().ftruncate(fd, length); }

} // namespace sys
