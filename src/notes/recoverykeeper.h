// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the recovery copy of the notes box up to date: once the notes have changed
// since they were last opened, saved or restored, a copy is written at most two
// seconds after each change. Large notes are copied a slice at a time between events,
// so that typing never waits for a copy; a change to what was already copied
// starts the copy again.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class NotesBox;
class NotesStore;

class RecoveryKeeper final : public QObject {
    Q_OBJECT
public:
    // fileName gives the notes file that the notes belong to; the store keeps the copy.
    RecoveryKeeper(NotesBox* box, NotesStore& store, std::function<QString()> fileName);
    ~RecoveryKeeper() override;

    // The notes are now what a file or the store's copy holds, or empty: no copy is
    // needed until they change (the store has dropped or adopted its copy).
    void notesKept();
    // The copy is written now, whole, when there is anything to keep (a signal, a logout).
    void keepNow();

    // For tests and benchmarks: whether a copy is being written, and this run's copy.
    bool copying() const;
    QString copyPath() const;

signals:
    // Copies cannot be kept; said once a run.
    void unprotected(const QString& why);

private:
    void changed(int from);
    void startCopy();
    void copySlice();
    void copyFailed(const QString& why);

    NotesBox* m_box;
    NotesStore& m_store;
    std::function<QString()> m_fileName;
    QTimer m_delay; // from a change to the next copy
    QTimer m_slice; // from one slice of a copy to the next
    int m_nextBlock = -1; // where the copy being written goes on, as a position in the box
    bool m_changedDuringCopy = false;
    bool m_changedSinceSaved = false; // since the notes were last opened, saved or restored
    bool m_toldUnprotected = false;
};
