// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls by which the storage code makes, opens, changes and removes files
// and folders, as one table: the store is made with one (the system's own in the
// program), so a test may hand it a table that fails a call or notes in what order
// the calls come (the file flushed before its rename, the folder after).
#pragma once

#include <sys/types.h>

namespace sys {

struct Calls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*openat)(int folder, const char* name, int flags, mode_t mode);
    int (*mkdir)(const char* path, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*fsync)(int fd);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*unlinkat)(int folder, const char* name, int flags);
    int (*flock)(int fd, int operation);
    int (*fchmod)(int fd, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*ftruncate)(int fd, off_t length);
    ssize_t (*listxattr)(const char* path, char* list, size_t size);
    ssize_t (*flistxattr)(int fd, char* list, size_t size);
    ssize_t (*getxattr)(const char* path, const char* name, void* value, size_t size);
    int (*fsetxattr)(int fd, const char* name, const void* value, size_t size, int flags);
    int (*fremovexattr)(int fd, const char* name);
};

// The system's own calls, for the program's store and for a replacement to hand on to.
const Calls& systemOwn();

} // namespace sys
