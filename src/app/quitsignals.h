// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT end the program as the system asks, once unsaved
// notes are copied: the handler only writes to a socket, and the event loop does
// the work when it reads it. The first quit signal starts the ending; from then on
// every quit signal is ignored, so a burst of them, or a logout's SIGTERM followed
// by SIGHUP, neither copies the notes again nor ends the run before its copy is whole.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quitsignals {
// First thing in main(), before the display check: until a QuitSignals listens
// there is nothing to keep, and a quit signal ends the run at once with status 0.
void install();
} // namespace quitsignals

class QuitSignals final : public QObject {
    Q_OBJECT
public:
    QuitSignals();
    ~QuitSignals() override;

signals:
    // Once in a run, for the first quit signal.
    void received(int signal);

private:
    QSocketNotifier* m_notifier = nullptr;
};
