// SPDX-License-Identifier: GPL-3.0-or-later
// A tr() for the storage code's files, which are no classes: bound to a context as
// Qt's own tr is to a class, written once here rather than in each file.
#pragma once

#include <QCoreApplication>
#include <QString>

template <const char* Context>
QString translated(const char* text)
{
    return QCoreApplication::translate(Context, text);
}
