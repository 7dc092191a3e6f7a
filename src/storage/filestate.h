// SPDX-License-Identifier: GPL-3.0-or-later
// What tells whether a notes file has changed on disk since a moment: the same
// file (device and inode), of the same length, with the same times of change.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct FileState {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 size = 0;
    quint64 modified = 0; // nanoseconds since 1970
    quint64 changed = 0;  // of the inode, which no user can set back

    // The file a path names, through symbolic links; one that is not there, or
    // cannot be looked at, does not exist.
    static FileState of(const QString& path);
    // As a line of the recovery copy's header writes it, and back.
    QByteArray encode() const;
    static std::optional<FileState> decode(const QByteArray& words);

    friend bool operator==(const FileState&, const FileState&) = default;
};

// The path of the file itself, symbolic links resolved, as far as it exists: a
// missing file keeps its name in its folder's real place.
QString realPath(const QString& path);
