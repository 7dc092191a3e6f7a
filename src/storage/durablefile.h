// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole under a temporary name beside its final one, then flushed to
// disk and renamed over it, with its folder flushed too: after a kill or a power cut
// the final name holds the old content or the new, never a part. The temporary name
// says whose it is (the final name, then ".quillmere-", a purpose and six random
// characters), and the file is locked while its writer lives, so that a later run
// can tell a leftover of a dead run from a file being written.
#pragma once

#include "descriptor.h"

#include <QString>

class DurableFile final {
public:
    // purpose is a word for the temporary name: "save", "old", "recovery".
    DurableFile(const QString& finalPath, const QString& purpose);
    ~DurableFile(); // removes the temporary file unless it was committed
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Creates the temporary file with the given permissions (less the umask).
    bool open(unsigned mode = 0666);
    int handle() const { return m_fd.get(); }
    bool write(const char* data, qint64 size);
    // Flushes, renames over the final name and flushes the folder. The file stays
    // open and locked until the object goes. Once the rename is done, a failure
    // (of the folder's flush) still leaves the file under its final name.
    bool commit();
    QString errorString() const { return m_error; }
    int error() const { return m_errno; }

    // The start of the temporary names of files that writers of purpose make for
    // finalPath; the random part follows.
    static QString tempPattern(const QString& finalPath, const QString& purpose);
    // The final name (without its folder) whose temporary file of purpose is named
    // tempName, or an empty string when tempName is no such name.
    static QString finalNameOf(const QString& tempName, const QString& purpose);
    // Removes such leftovers of runs that are no longer writing them: only regular
    // files of this user that no live writer holds locked.
    static void removeLeftovers(const QString& finalPath, const QString& purpose);

private:
    bool fail();

    QString m_finalPath;
    QString m_purpose;
    QString m_tempPath;
    Descriptor m_fd;
    bool m_committed = false;
    int m_errno = 0;
    QString m_error;
};
