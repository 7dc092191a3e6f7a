// SPDX-License-Identifier: GPL-3.0-or-later
#include "filestate.h"

#include "decimal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <sys/stat.h>

namespace {
quint64 nanoseconds(const struct timespec& t)
{
    // Whole seconds are scaled to nanoseconds before the fraction is added: 2 s and 5 ns give
    // 2000000005.
    return quint64(t.tv_sec) * 1000000000u + quint64(t.tv_nsec);
}
} // namespace

FileState FileState::of(const QString& path)
{
    FileState s;
    struct stat st;
    // An empty path or a failed stat leaves every field zero and exists false, which encode writes
    // as "none".
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = quint64(st.st_size);
    s.modified = nanoseconds(st.st_mtim);
    s.changed = nanoseconds(st.st_ctim);
    return s;
}

QByteArray FileState::encode() const
{
    if (!exists)
        return "none";
    QByteArray words;
    for (const quint64 n : {device, inode, size, modified, changed})
        words += (words.isEmpty() ? "" : " ") + QByteArray::number(n);
    return words;
}

std::optional<FileState> FileState::decode(const QByteArray& words)
{
    FileState s;
    // The counterpart of encode's "none": a file that was not there.
    if (words == "none")
        return s;
    const QList<QByteArray> numbers = words.split(' ');
    // A trailing or doubled space adds a field, so such a line fails here.
    if (numbers.size() != 5)
        return std::nullopt;
    quint64* fields[] = {&s.device, &s.inode, &s.size, &s.modified, &s.changed};
    for (int i = 0; i < 5; ++i) {
        // The bound is the largest quint64; any field decimal rejects fails the whole line.
        const std::optional<quint64> n = decimal(numbers[i], ~quint64(0));
        if (!n)
            return std::nullopt;
        *fields[i] = *n;
    }
    s.exists = true;
    return s;
}

QString realPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo file(path);
    // canonicalFilePath is empty for a missing file; its folder is then resolved instead, so a
    // link "/home/u/docs" to "/data" with "new.txt" missing gives "/data/new.txt".
    if (const QString real = file.canonicalFilePath(); !real.isEmpty())
        return real;
    if (const QString folder = file.dir().canonicalPath(); !folder.isEmpty())
        return QDir(folder).filePath(file.fileName());
    // Neither the file nor its folder exists: the path stays as given.
    return path;
}
