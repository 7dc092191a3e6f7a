// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString firstDialogFolder()
{
    const QFileInfo current(QDir::currentPath());
    if (current.isDir() && current.isWritable())
        return current.absoluteFilePath();
    // writableLocation gives an empty string when no documents folder is known, so the empty check
    // and isDir send that case on to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
