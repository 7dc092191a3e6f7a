// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptor.h"

#include "systemcalls.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

void Descriptor::reset()
{
    if (m_fd < 0)
        return;
    const int why = errno; // of the call that failed before, which the caller may still read
    ::close(m_fd);
    m_fd = -1;
    errno = why;
}

Descriptor openLocked(const sys::Calls& calls, int folder, const QString& name, int flags, unsigned mode)
{
    Descriptor fd(calls.openat(folder, QFile::encodeName(name).constData(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                               mode_t(mode)));
    if (fd.isOpen() && calls.flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        fd.reset();
    return fd;
}
