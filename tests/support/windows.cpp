// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windows.h"

#include <QCoreApplication>
#include <QEvent>

ProgramWindows& windows()
{
    // Made on first use, once the test's application exists, and never deleted: its
    // windows are deleted by resetWindows() while the application still runs.
    static auto* owner = new ProgramWindows;
    return *owner;
}

void resetWindows()
{
    windows().destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
