// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemcalls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {
// open is variadic in C; the table holds a plain function.
int openFile(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

const Calls own = {openFile, ::write, ::fsync, ::rename, ::unlink, ::flock, ::fchmod, ::fchown, ::ftruncate};
Calls current = own;
} // namespace

Calls& calls()
{
    return current;
}

const Calls& systemOwn()
{
    return own;
}

} // namespace sys
