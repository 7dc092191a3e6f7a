// SPDX-License-Identifier: GPL-3.0-or-later
// The resident memory of this process, for the benchmarks that report it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

inline double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}
