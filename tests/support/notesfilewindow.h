// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with a notes file in a temporary folder of its own, written and
// opened as a user opens one; the test then makes a fault happen to it.
#pragma once

#include "support/mainwindow.h"

#include <QFile>
#include <QTemporaryDir>

struct NotesFileWindow : MainWindow {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.txt"));

    // Writes the bytes to the notes file; false unless all were written.
    [[nodiscard]] bool write(const QByteArray& bytes) const
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // Writes the file, then opens it through Open Notes, so that Save Notes writes
    // back to it; false unless the window then names it.
    [[nodiscard]] bool writeAndOpen(const QByteArray& bytes) { return write(bytes) && openNotes(path); }
};
