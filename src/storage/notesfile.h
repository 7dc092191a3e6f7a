// SPDX-License-Identifier: GPL-3.0-or-later
// Notes files: plain Windows-1252 text, one byte a character, read whole, and
// written as the notes followed by one CR LF.
#pragma once

#include "seams.h"

#include <QByteArray>
#include <QString>

class StateFolder;

namespace notesfile {

// The largest notes file: Open reads no longer file, Save writes none.
inline constexpr qint64 largestMiB = 16;
inline constexpr qint64 largestSize = largestMiB * 1024 * 1024;
// The longest notes a save can hold: it adds CR LF (a line break counts two).
inline constexpr qint64 longestNotes = largestSize - 2;

struct ReadResult {
    enum Status { Read, Failed, TooLarge };
    Status status = Failed;
    QString text; // the whole file, when status is Read
    QByteArray bytes; // the file's bytes, which text decodes one a character
    QString why;  // why it failed, when status is Failed
};

// Every byte of the file becomes one character. Only a regular file is read: a
// named pipe or a device fails at once instead of waiting for data. A missing,
// unreadable or over-long file leaves text empty and says why in status; a file
// that goes on past the largest size, whatever size it reports, is over-long.
// What killed saves of a file read left beside it goes (see removeKilledSaves).
ReadResult read(const sys::Calls& calls, const QString& path);

// Writes the notes as the notes box holds them (TextBox::shownText), in
// Windows-1252 with CR LF breaks and one CR LF at the end; returns the reason it
// failed, or an empty string.
QString write(StateFolder& state, const QString& path, QStringView shown);
// The same with the bytes already encoded.
QString writeBytes(StateFolder& state, const QString& path, const QByteArray& bytes);

// The one way the program writes a file. Only a regular file is written (through a
// symbolic link, its target); a folder, pipe, device or socket is left alone, and so
// is a file that this user may not write, or that nobody may (even where root could).
// The file keeps its owner, group, mode and hard links, and a failure or a kill
// leaves its old content whole (see oldtext.h, whose copy goes in the state folder).
// Once it is written, what killed saves of it left beside it goes. Returns the
// reason it failed, or an empty string.
QString writeWhole(StateFolder& state, const QString& path, const QByteArray& bytes);

// Removes the temporary files that killed saves of the file at path left beside it
// (notes.txt.quillmere-save-Ab12Cd): only this user's regular files of that name
// that no live run holds locked.
void removeKilledSaves(const sys::Calls& calls, const QString& path);

// The steps of a save (see seams.h).
using SaveStep = ::SaveStep;

} // namespace notesfile
