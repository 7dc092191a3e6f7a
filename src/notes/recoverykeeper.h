// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the recovery copy of the notes box up to date: once the notes have changed
// since they were last opened, saved or restored, a copy is written at most two
// seconds after each change. Large notes are copied a slice at a time between events,
// so that typing never waits for a copy; a change to what was already copied
// starts the copy again.
#pragma once

#include "storage/recoverycopy.h"

#include <QObject>
#include <QTimer>
#include <functional>

class NotesBox;

class RecoveryKeeper final : public QObject {
    Q_OBJECT
public:
    // fileName gives the notes file that the notes belong to.
    RecoveryKeeper(NotesBox* box, std::function<QString()> fileName);
    ~RecoveryKeeper() override;

    // The notes are now what a file holds, or empty: no copy is needed.
    void notesSaved();
    // The notes are a leftover's text: its copy is kept until the notes are saved,
    // and later copies say the notes file was as notesFileState says.
    void notesRestored(recovery::Leftover&& leftover, const FileState& notesFileState);
    // The copy is written now, whole, when there is anything to keep (a signal, a logout).
    void keepNow();
    // The program ends as designed, without saving: the copy goes.
    void discard();

    // For tests and benchmarks: whether a copy is being written, and this run's copy.
    bool copying() const { return m_store.writing(); }
    QString copyPath() const { return m_store.path(); }

signals:
    // Copies cannot be kept; said once a run.
    void unprotected(const QString& why);
    // A copy that is no longer needed could not be removed: the sentence names it.
    void copyLeft(const QString& sentence);

private:
    void changed(int from);
    void startCopy();
    void copySlice();
    void copyFailed();
    // The notes file as the notes were based on it, for the copy's header.
    FileState notesFileState() const;
    void tellIfLeft(const QString& sentence);

    NotesBox* m_box;
    std::function<QString()> m_fileName;
    recovery::Store m_store;
    QTimer m_delay; // from a change to the next copy
    QTimer m_slice; // from one slice of a copy to the next
    int m_nextBlock = -1; // where the copy being written goes on, as a position in the box
    bool m_changedDuringCopy = false;
    bool m_changedSinceSaved = false; // since the notes were last opened, saved or restored
    bool m_toldUnprotected = false;
    std::optional<FileState> m_restoredFrom; // the notes file when restored notes were kept
};
