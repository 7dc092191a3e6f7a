// SPDX-License-Identifier: GPL-3.0-or-later
// The frame shared by the headers of the files the program keeps in its state
// folder: lines up to the first empty one, within a bound, opened by a magic line
// (the first format has one line fewer than the second) and then "file " with the
// percent-encoded name of the notes file the copy belongs to.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <optional>

struct HeaderLines {
    QList<QByteArray> lines; // the magic line first
    qsizetype end = 0;       // where the empty line that ends the header begins
    bool firstFormat = false;
    QString file; // named on the second line; empty where it names none
};

inline std::optional<HeaderLines> headerLines(const QByteArray& head, qsizetype longest, const QByteArray& magic,
                                              const QByteArray& firstMagic)
{
    HeaderLines h;
    h.end = head.left(longest).indexOf("\n\n");
    if (h.end < 0)
        return std::nullopt;
    h.lines = head.left(h.end).split('\n');
    h.firstFormat = h.lines.size() == 3 && h.lines[0] == firstMagic;
    if (!h.firstFormat && !(h.lines.size() == 4 && h.lines[0] == magic))
        return std::nullopt;
    if (!h.lines[1].startsWith("file "))
        return std::nullopt;
    h.file = QFile::decodeName(QByteArray::fromPercentEncoding(h.lines[1].mid(5)));
    return h;
}
