// SPDX-License-Identifier: GPL-3.0-or-later
#include "filekind.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace filekind {

Kind fromMode(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return Kind::File;
    case S_IFDIR: return Kind::Folder;
    case S_IFIFO: return Kind::Pipe;
    case S_IFCHR:
    case S_IFBLK: return Kind::Device;
    case S_IFSOCK: return Kind::Socket;
    default: return Kind::Other;
    }
}

Kind of(const QString& path, int* error)
{
    struct stat st;
    const bool found = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (error)
        *error = found ? 0 : path.isEmpty() ? ENOENT : errno;
    return found ? fromMode(st.st_mode) : Kind::Missing;
}

QString describe(Kind kind)
{
    switch (kind) {
    case Kind::Folder: return QCoreApplication::translate("filekind", "a folder");
    case Kind::Pipe: return QCoreApplication::translate("filekind", "a named pipe");
    case Kind::Device: return QCoreApplication::translate("filekind", "a device");
    case Kind::Socket: return QCoreApplication::translate("filekind", "a socket");
    case Kind::Other: return QCoreApplication::translate("filekind", "a special file");
    case Kind::Missing:
    case Kind::File: break;
    }
    return {};
}

} // namespace filekind
