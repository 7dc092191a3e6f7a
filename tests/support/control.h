// SPDX-License-Identifier: GPL-3.0-or-later
// A window's control, menu or menu item by its design name, as a reader holding the
// design looks for it; a name that is missing ends the test program at once.
#pragma once

#include <QObject>
#include <QtGlobal>

template <class T>
T* control(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(), name);
    return found;
}
