// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own folder for what must outlive a run: the old text of a notes
// file while it is rewritten in place, and the recovery copies of unsaved notes.
// It is $XDG_STATE_HOME/quillmere, or ~/.local/state/quillmere, readable by its
// owner alone, and used only while no one else can put or change a file there (see
// foldertrust.h). Whether it may be used is settled once a run, when it is first
// needed; from then on it is held open and every file in it is reached through
// that descriptor, so a folder renamed or swapped later changes nothing.
#pragma once

#include "descriptor.h"

#include <QString>
#include <QStringList>

struct Seams;

class StateFolder final {
public:
    StateFolder(const QString& path, const Seams& seams);
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    // Where the folder is, as the environment names it; read once, as the program starts.
    static QString defaultPath();

    QString path() const { return m_path; }
    const Seams& seams() const { return m_seams; }
    QString filePath(const QString& name) const { return m_path + u'/' + name; }

    // Whether the folder is there and may be used, never making it: a start finds
    // nothing to do in a folder that is missing.
    bool found();
    // Makes the folder (mode 0700) where it is missing and closes it to others'
    // reading where it is not; the sentence that says why it cannot be used, or an
    // empty string. Settled on the first call: never tried again in this run.
    QString ensure();
    // The open folder; -1 until found or made.
    int fd() const { return m_fd.get(); }

    // The names in the folder that begin with prefix.
    QStringList names(const QString& prefix) const;
    // Opens a file of the folder for reading, never through a symbolic link, and only
    // when isOwnFile holds; nothing open otherwise (errno says why).
    Descriptor openOwn(const QString& name) const;
    // Opens a file of the folder and takes its lock, as openLocked does.
    Descriptor openLocked(const QString& name, int flags, unsigned mode = 0600) const;
    // A lock of this run, made whole before its name appears: created and locked
    // under a temporary name, then linked to name, so that no run ever sees it
    // unlocked. With existing (a lock a dead run left), an existing file of that name
    // is locked instead. Nothing open when it cannot be had.
    Descriptor makeLock(const QString& name, bool existing = false) const;
    // A file of this run holding content, made and locked as a lock is.
    Descriptor makeRecord(const QString& name, const QByteArray& content) const;

    // Flushes the folder's entries to disk. False when it cannot be done.
    bool sync() const;
    // Removes a file, flushing the folder unless told not to (a sweep flushes once at
    // its end). A sentence naming the file when it is still there, or an empty string;
    // nothing is tried in a folder that cannot be used.
    QString remove(const QString& name, bool flush = true) const;
    // Removes what a killed run left, as a sweep does: no flush (the sweep flushes
    // once at its end), and the step Swept passed once it is gone.
    void sweepAway(const QString& name) const;
    // The temporary files of dead runs' writers in the folder (see DurableFile).
    void sweepTemporaries() const;
    // Flushes the folder once after a sweep, where it removed anything.
    void flushSwept() const;

    // A name in the folder that no other run and no other file of this run takes:
    // stem, this run's process id, the time and a random number, then suffix.
    QString uniqueName(const QString& stem, const QString& suffix = QString()) const;
    // Renames a file of the folder that cannot be used aside, its name then beginning
    // "damaged-", so that it is told of once and not at every start. The sentence that
    // tells it: what could not be used, why (may be empty), and where the file is now.
    QString setAsideDamaged(const QString& name, const QString& what, const QString& why) const;

private:
    QString settle(bool make);

    QString m_path;
    const Seams& m_seams;
    Descriptor m_fd;
    bool m_settled = false;
    mutable bool m_swept = false; // since the last flush
    QString m_unusable; // why, once settled
};

// Whether an open file is as the program makes its files: a regular file of this
// user's, readable by the user alone, with no other name (no one linked it in from
// elsewhere). Only such files of the folder are acted on.
bool isOwnFile(int fd);
