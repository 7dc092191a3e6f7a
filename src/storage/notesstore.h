// SPDX-License-Identifier: GPL-3.0-or-later
// The one owner of the notes on disk, made once as the program starts: it opens and
// saves notes files, keeps the recovery copy of unsaved notes under this run's lock,
// remembers the state the file of restored notes was in, offers the copies that
// ended runs left, and sweeps once, at start, what killed runs left. It works in its
// state folder (settled once, then reached through its descriptor) with the system
// calls, clock and step hook it is made with, so a test makes one on a folder of its
// own. The notes document asks it and tells the user what it answers.
#pragma once

#include "filestate.h"
#include "notesfile.h"
#include "recoverycopy.h"
#include "seams.h"
#include "statefolder.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// What a command of the store came to: whether it was done, and a sentence for the
// user (why it failed, or what else happened), empty when there is nothing to tell.
struct StoreResult {
    bool done = true;
    QString told;
};

class NotesStore final {
public:
    struct Options {
        QString folder; // the state folder
        sys::Calls calls = sys::systemOwn();
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
        void (*step)(SaveStep) = nullptr;
    };
    explicit NotesStore(Options options);
    ~NotesStore();
    NotesStore(const NotesStore&) = delete;
    NotesStore& operator=(const NotesStore&) = delete;

    QString folderPath() const { return m_folder.path(); }

    // What killed runs left, once, at start: their saves cut short (a sentence each
    // where the user should know), their temporary files, lock files and unfinished
    // copies. The folder is flushed once at the end.
    QStringList sweep();

    // Reads a notes file; what killed saves of it left beside it goes.
    notesfile::ReadResult open(const QString& path);
    // Writes the notes to path; done, the notes need no copy any more.
    StoreResult save(const QString& path, QStringView shown);
    // The same with the notes' bytes already encoded (shownbytes::encode).
    StoreResult saveBytes(const QString& path, const QByteArray& bytes);
    // Whether path is the file of restored notes and has changed on disk since the
    // notes were kept: a save over it should ask first.
    bool changedSinceKept(const QString& path) const;

    // The recovery copy of this run, of notes belonging to notesFile: written whole,
    // or begun, added to a slice at a time, and finished. A failure's reason is told.
    StoreResult keep(const QByteArray& bytes, const QString& notesFile);
    bool keepBegin(const QString& notesFile);
    bool keepAppend(const QByteArray& bytes);
    bool keepFinish();
    void keepAbandon();
    bool keeping() const { return m_copy.writing(); }
    QString keepError() const { return m_copy.errorString(); }
    QString copyPath() const { return m_copy.path(); }
    // The notes need no copy (opened, saved, erased, or the run ends as designed): the
    // copy goes; a sentence naming it when it is still there.
    QString drop();

    // The copies of runs that have ended, newest first, and sentences of those that
    // were damaged and set aside.
    struct Found {
        QList<std::shared_ptr<recovery::Leftover>> copies;
        QStringList told;
    };
    Found leftovers();
    // Reads a copy whole and makes it this run's: kept until the notes are saved, and
    // later copies say the notes file was as it was then. Not done when it proves damaged.
    StoreResult restore(recovery::Leftover& leftover);
    // Removes a copy for good.
    StoreResult discard(recovery::Leftover& leftover);

private:
    StoreResult saved(const QString& failure);
    FileState keptFileState(const QString& notesFile) const;

    Seams m_seams;
    StateFolder m_folder;
    recovery::Store m_copy;
    // The notes file of restored notes, and its state when they were kept.
    struct Restored {
        QString file;
        FileState state;
    };
    std::optional<Restored> m_restored;
};
