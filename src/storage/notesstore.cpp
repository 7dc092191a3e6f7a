// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesstore.h"

#include "oldtext.h"
#include "saverecord.h"

#include <QFileInfo>

namespace {
// A copy names its notes file wherever the next run starts.
QString absolute(const QString& notesFile)
{
    // An empty name stays empty, not turned into a path under the working folder.
    return notesFile.isEmpty() ? notesFile : QFileInfo(notesFile).absoluteFilePath();
}
} // namespace

// The members must stay declared in this order: m_folder is built from m_seams, and m_copy from
// m_folder.
NotesStore::NotesStore(Options options)
    : m_seams{options.calls, std::move(options.clock), options.step}
    , m_folder(options.folder, m_seams)
    , m_copy(m_folder)
{
}

NotesStore::~NotesStore() = default;

QStringList NotesStore::sweep()
{
    // With no state folder found there is nothing to sweep and nothing to tell.
    if (!m_folder.found())
        return {};
    m_folder.sweepTemporaries();
    SaveRecord::sweep(m_folder);
    QStringList told = oldtext::recover(m_folder);
    // Flushed once after every sweep step, not after each removal.
    m_folder.flushSwept();
    return told;
}

notesfile::ReadResult NotesStore::open(const QString& path)
{
    return notesfile::read(m_seams.calls, path);
}

StoreResult NotesStore::save(const QString& path, QStringView shown)
{
    return saved(notesfile::write(m_folder, path, shown));
}

StoreResult NotesStore::saveBytes(const QString& path, const QByteArray& bytes)
{
    return saved(notesfile::writeBytes(m_folder, path, bytes));
}

StoreResult NotesStore::saved(const QString& failure)
{
    if (!failure.isEmpty())
        return {false, failure};
    // A save done means the copy goes; the result carries drop's sentence, empty when the copy was
    // removed.
    return {true, drop()};
}

bool NotesStore::changedSinceKept(const QString& path) const
{
    // Only the file of restored notes is checked; any other path, or no restore, never asks.
    if (!m_restored || path != m_restored->file)
        return false;
    const FileState now = FileState::of(path);
    // A file gone since is not counted as changed.
    return now.exists && now != m_restored->state;
}

FileState NotesStore::keptFileState(const QString& notesFile) const
{
    // After a restore, each later copy carries the state the file was in when the notes were first
    // kept, not its state now.
    return m_restored ? m_restored->state : FileState::of(notesFile);
}

StoreResult NotesStore::keep(const QByteArray& bytes, const QString& notesFile)
{
    if (!m_copy.write(bytes, absolute(notesFile), m_seams.clock(), keptFileState(notesFile)))
        return {false, m_copy.errorString()};
    return {};
}

bool NotesStore::keepBegin(const QString& notesFile)
{
    return m_copy.begin(absolute(notesFile), m_seams.clock(), keptFileState(notesFile));
}

bool NotesStore::keepAppend(const QByteArray& bytes)
{
    return m_copy.append(bytes);
}

bool NotesStore::keepFinish()
{
    return m_copy.finish();
}

void NotesStore::keepAbandon()
{
    m_copy.abandon();
}

QString NotesStore::drop()
{
    // Forgotten before the removal, so even a copy that cannot be removed no longer marks the file
    // as restored.
    m_restored.reset();
    return m_copy.remove();
}

NotesStore::Found NotesStore::leftovers()
{
    Found found;
    found.copies = recovery::leftovers(m_folder, &found.told);
    // Copies set aside as damaged while listing are flushed here.
    m_folder.flushSwept();
    return found;
}

StoreResult NotesStore::restore(recovery::Leftover& leftover)
{
    QString damaged;
    if (!recovery::load(m_folder, leftover, &damaged))
        return {false, damaged};
    const recovery::Copy& copy = leftover.copy;
    // The file Save would write, as it really is; a copy of the first format does
    // not say what state it was in: the file as it is now stands in.
    const QString file = realPath(copy.notesFile);
    const Restored restored{file, copy.notesFileState.value_or(FileState::of(file))};
    const QString left = m_copy.adopt(std::move(leftover));
    // Set only once the copy is adopted; the sentence is about this run's earlier copy.
    m_restored = restored;
    return {true, left};
}

StoreResult NotesStore::discard(recovery::Leftover& leftover)
{
    const QString left = recovery::discard(m_folder, leftover);
    // Done only when the removal left nothing to tell.
    return {left.isEmpty(), left};
}
