// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window: the picture for four seconds, then the main window.
#pragma once

#include <QWidget>

class QTimer;

class FrmProvS final : public QWidget {
    Q_OBJECT
public:
    FrmProvS();

    // Ends the four seconds at once.
    void finishNow();

signals:
    // The four seconds are up: the main window's turn.
    void timeUp();

private:
    QTimer* m_fourSeconds = nullptr;
};
