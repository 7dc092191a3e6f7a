// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole under a temporary name beside its final one, then flushed to
// disk and renamed over it, with its folder flushed too: after a kill or a power cut
// the final name holds the old content or the new, never a part. The temporary name
// says whose it is (the final name, then ".quillmere-", a purpose and six random
// characters), and the file is locked while its writer lives, so that a later run
// can tell a leftover of a dead run from a file being written. Every call is made in
// an open folder, through its descriptor.
#pragma once

#include "descriptor.h"

#include <QString>

namespace sys {
struct Calls;
}

class DurableFile final {
public:
    // name in the open folder (which must outlive this object), folderPath naming it
    // in messages; purpose is a word for the temporary name: "save", "old", "recovery".
    DurableFile(const sys::Calls& calls, int folder, const QString& folderPath, const QString& name,
                const QString& purpose);
    ~DurableFile(); // removes the temporary file unless it was committed
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Creates the temporary file with the given permissions (less the umask).
    bool open(unsigned mode = 0666);
    int handle() const { return m_fd.get(); }
    bool write(const char* data, qint64 size);
    // Flushes, renames over the final name (or, with replace false, links to it only
    // where no file has that name, failing with EEXIST) and flushes the folder. The
    // file stays open and locked until the object goes. Once the rename is done, a
    // failure (of the folder's flush) still leaves the file under its final name.
    // With durable false nothing is flushed: for a file that matters only while its
    // run lives (a lock), which a power cut ends anyway.
    bool commit(bool replace = true, bool durable = true);
    QString errorString() const { return m_error; }
    int error() const { return m_errno; }
    // Once committed: the file, open and locked, for the caller to hold on.
    Descriptor release() { return std::move(m_fd); }
    QString finalPath() const { return m_folderPath + u'/' + m_name; }

    // The start of the temporary names of files that writers of purpose make for
    // finalName; the random part follows.
    static QString tempPattern(const QString& finalName, const QString& purpose);
    // The final name whose temporary file of purpose (of any purpose, when purpose is
    // empty) is named tempName, or an empty string when tempName is no such name.
    static QString finalNameOf(const QString& tempName, const QString& purpose = QString());
    // Removes, in the open folder, the temporary files of purpose (of any, when empty)
    // for finalName (for any, when empty) of runs that are no longer writing them: only
    // regular files of this user that no live writer holds locked. The folder is not
    // flushed; returns how many went.
    static int removeLeftovers(const sys::Calls& calls, int folder, const QString& finalName,
                               const QString& purpose = QString());

private:
    bool fail();

    const sys::Calls& m_calls;
    int m_folder;
    QString m_folderPath;
    QString m_name;
    QString m_purpose;
    QString m_tempName;
    Descriptor m_fd;
    bool m_committed = false;
    int m_errno = 0;
    QString m_error;
};

// Lists the names in an open folder (its entries but . and ..); empty when it cannot be read.
QStringList namesIn(const sys::Calls& calls, int folder);
// Opens a folder by path, for its files to be made and renamed through it.
Descriptor openFolder(const sys::Calls& calls, const QString& path);
// Flushes an open folder's entries to disk; false when it cannot be done.
bool syncFolder(const sys::Calls& calls, int folder);
