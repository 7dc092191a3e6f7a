#include "statefolder.h"

#include "systemerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace statefolder {

QString path()
{
    // A relative XDG_STATE_HOME is invalid and is ignored, as the base directory rules say.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/quillmere"));
}

QString ensure()
{
    const QString folder = path();
    const QByteArray name = QFile::encodeName(folder);
    QDir().mkpath(QFileInfo(folder).path()); // where it fails, the mkdir below says why
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return systemError(errno);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return systemError(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QCoreApplication::translate("statefolder", "%1 is not a folder of this user's.").arg(folder);
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return systemError(errno);
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return systemError(errno);
    return {};
}

bool sync(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void remove(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
    sync(QFileInfo(path).path());
}

} // namespace statefolder
