#include "descriptor.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

void Descriptor::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Descriptor openLocked(const QString& path, int flags, unsigned mode)
{
    Descriptor fd(::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode_t(mode)));
    if (fd.isOpen() && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        fd.reset();
        errno = why;
    }
    return fd;
}
