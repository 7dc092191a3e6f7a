// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary current folder for a test, holding copies of the built databases
// (or none, or broken ones), and a state folder of its own with the store that the
// program's windows use meanwhile; the previous current folder comes back afterwards.
#pragma once

#include "storage/notesstore.h"
#include "support/statehome.h"

#include <QString>
#include <QTemporaryDir>

class DataFolder {
public:
    // Copies the named databases from the build folder (all four by default).
    explicit DataFolder(const QStringList& databases = allDatabases());
    ~DataFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    // Names of the files in the folder, sorted.
    QStringList entries() const;

    static QStringList allDatabases();
    // The folder where the build put the databases.
    static QString builtDatabases();

    StateHome state;
    // The store of the program's windows while this folder lives, on its state folder.
    NotesStore store;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

