// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT end the program as the system asks, once unsaved
// notes are copied: the handler only writes to a socket, and the event loop does
// the work when it reads it.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals final : public QObject {
    Q_OBJECT
public:
    QuitSignals();
    ~QuitSignals() override;

signals:
    void received(int signal);

private:
    QSocketNotifier* m_notifier = nullptr;
};
