// The splash window: the picture for four seconds, then the main window.
#pragma once

#include <QWidget>

class Picture;
class QTimer;

class FrmProvS final : public QWidget {
    Q_OBJECT
public:
    FrmProvS();

    Picture* Image1; // the splash picture
    QTimer* Timer2; // the four seconds

    void Timer2_Timer();

signals:
    // The four seconds are up: the main window's turn.
    void timeUp();
};
