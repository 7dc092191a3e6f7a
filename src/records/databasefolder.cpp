// SPDX-License-Identifier: GPL-3.0-or-later
#include "databasefolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString settled;

bool holdsChapters(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("pad.mdb"))).isFile();
}
} // namespace

namespace databasefolder {

QString find(const QString& currentFolder, const QString& executableFolder)
{
    if (holdsChapters(currentFolder))
        return currentFolder;
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/quillmere"));
    if (holdsChapters(installed))
        return installed;
    return currentFolder;
}

void settle(const QString& folder)
{
    settled = folder;
}

QString path()
{
    return settled.isEmpty() ? QDir::currentPath() : settled;
}

} // namespace databasefolder
