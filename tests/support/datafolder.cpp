// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafolder.h"

#include "support/teststore.h"
#include "support/windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// Members are built in their declared order: state, then store on state's folder, then m_dir, then
// m_previous. So the state folder exists before the store is made on it.
DataFolder::DataFolder(const QStringList& databases)
    : store(testStoreOptions(state.folder()))
    , m_previous(QDir::currentPath())
{
    // The program's windows use this store until the destructor sets it back to null.
    useNotesStore(&store);
    for (const QString& db : databases)
        QFile::copy(QDir(builtDatabases()).filePath(db), m_dir.filePath(db));
    // The current folder changes only after the copies are in m_dir.
    QDir::setCurrent(m_dir.path());
}

DataFolder::~DataFolder()
{
    // The store is destroyed after this body runs, so it is unhooked first.
    useNotesStore(nullptr);
    // The temporary folder is removed after this, so the test never stands in it then.
    QDir::setCurrent(m_previous);
}

void DataFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}

QStringList DataFolder::entries() const
{
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QStringList DataFolder::allDatabases()
{
    return {QStringLiteral("pad.mdb"), QStringLiteral("pinfo.mdb"), QStringLiteral("phelp.mdb"),
            QStringLiteral("Pbook.mdb")};
}

QString DataFolder::builtDatabases()
{
    return QStringLiteral(QUILLMERE_BUILD_DIR);
}
