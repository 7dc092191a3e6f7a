// SPDX-License-Identifier: GPL-3.0-or-later
// The frame shared by the headers of the files the program keeps in its state
// folder: lines up to the first empty one, within a bound, opened by a magic line
// that says the format (and so how many lines it has) and then "file " with the
// percent-encoded name of the notes file the copy belongs to.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <optional>

struct HeaderLines {
    QList<QByteArray> lines; // the magic line first
    qsizetype end = 0;       // where the empty line that ends the header begins
    int format = 0;          // as numbered on its magic line
    QString file; // named on the second line; empty where it names none
};

// A format a reader knows: its magic line and how many lines its header has.
struct HeaderFormat {
    int number;
    QByteArray magic;
    qsizetype lines;
};

inline std::optional<HeaderLines> headerLines(const QByteArray& head, qsizetype longest,
                                              std::initializer_list<HeaderFormat> formats)
{
    HeaderLines h;
    h.end = head.left(longest).indexOf("\n\n");
    if (h.end < 0)
        return std::nullopt;
    h.lines = head.left(h.end).split('\n');
    for (const HeaderFormat& f : formats) {
        if (h.lines.size() == f.lines && h.lines[0] == f.magic)
            h.format = f.number;
    }
    if (h.format == 0)
        return std::nullopt;
    if (!h.lines[1].startsWith("file "))
        return std::nullopt;
    h.file = QFile::decodeName(QByteArray::fromPercentEncoding(h.lines[1].mid(5)));
    return h;
}
