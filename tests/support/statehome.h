// SPDX-License-Identifier: GPL-3.0-or-later
// A state folder of the test's own: XDG_STATE_HOME points into a temporary folder
// for the life of the object, so no test reads or leaves copies in the user's.
#pragma once

#include <QDir>
#include <QTemporaryDir>

class StateHome {
public:
    // One folder down in the temporary one, so that a test may change the folders above
    // the program's own and remove them all afterwards.
    StateHome() : m_previous(qgetenv("XDG_STATE_HOME"))
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("state"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("state"))));
    }
    ~StateHome()
    {
        if (m_previous.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", m_previous);
    }
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;

    // The program's own folder inside it, and the names of the files there.
    QString folder() const { return m_dir.filePath(QStringLiteral("state/quillmere")); }
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
