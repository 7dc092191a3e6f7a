// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windows.h"

#include "support/teststore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

namespace {
NotesStore* current = nullptr;

NotesStore& storeInUse()
{
    if (current)
        return *current;
    static QTemporaryDir folder;
    static NotesStore own(testStoreOptions(folder.filePath(QStringLiteral("quillmere"))));
    return own;
}
} // namespace

void useNotesStore(NotesStore* store)
{
    current = store;
}

ProgramWindows& windows()
{
    // Made on first use, once the test's application exists, and never deleted: its
    // windows are deleted by resetWindows() while the application still runs.
    static auto* owner = new ProgramWindows(storeInUse);
    return *owner;
}

void resetWindows()
{
    windows().destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
