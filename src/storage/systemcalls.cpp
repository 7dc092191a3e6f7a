// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemcalls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sys {

namespace {
// open and openat are variadic in C; the table holds plain functions.
int openFile(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int openFileAt(int folder, const char* name, int flags, mode_t mode)
{
    return ::openat(folder, name, flags, mode);
}

const Calls own = {openFile,     openFileAt,  ::mkdir,      ::write,       ::lseek,     ::fsync,
                   ::renameat,   ::linkat,    ::unlinkat,   ::flock,       ::fchmod,    ::fchown,
                   ::ftruncate,  ::listxattr, ::flistxattr, ::getxattr,    ::fsetxattr, ::fremovexattr};
} // namespace

const Calls& systemOwn()
{
    return own;
}

} // namespace sys
