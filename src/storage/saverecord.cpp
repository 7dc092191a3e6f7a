// SPDX-License-Identifier: GPL-3.0-or-later
#include "saverecord.h"

#include "fileio.h"
#include "notesfile.h"
#include "statefolder.h"

#include <QFile>
#include <fcntl.h>

namespace {
const QString stem = QStringLiteral("saving");
}

SaveRecord::SaveRecord(StateFolder& folder, const QString& target)
    : m_folder(folder)
{
    // Where the folder cannot be used, no note is made and m_name stays empty, so the destructor
    // removes nothing.
    if (!folder.ensure().isEmpty())
        return;
    const QString name = folder.uniqueName(stem);
    // The note's content is the target's encoded path, which sweep decodes back; the returned
    // descriptor keeps the note locked for this object's life.
    m_lock = folder.makeRecord(name, QFile::encodeName(target));
    if (m_lock.isOpen())
        m_name = name;
}

SaveRecord::~SaveRecord()
{
    // Removed without flushing the folder.
    if (!m_name.isEmpty())
        m_folder.remove(m_name, false); // a note left is swept at a start
}

void SaveRecord::sweep(StateFolder& folder)
{
    for (const QString& name : folder.names(stem + u'-')) {
        const Descriptor note = folder.openLocked(name, O_RDONLY | O_NONBLOCK);
        if (!note.isOpen() || !isOwnFile(note.get()))
            continue; // a live save's, or not the program's
        // The note is read from its start, at most 64 KiB; an empty or unreadable note still goes,
        // with nothing removed beside any file.
        const std::optional<QByteArray> target = fileio::readAt(note.get(), 0, 64 * 1024);
        if (target && !target->isEmpty())
            notesfile::removeKilledSaves(folder.seams().calls, QFile::decodeName(*target));
        folder.sweepAway(name);
    }
}
