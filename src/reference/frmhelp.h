// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the help text from phelp.mdb under the program's name, on a
// background that the point sprinkler dots with random colours many times a second.
#pragma once

#include "controls/form.h"

#include <QColor>
#include <QPoint>
#include <QVector>
#include <memory>

class DataBar;
class UniformSource;

class FrmHelp final : public Form {
    Q_OBJECT
public:
    FrmHelp();
    ~FrmHelp() override;

    // Back to the first help record.
    void moveFirst();

    // Replaces the sprinkler's random source (a test seeds its own).
    void setRandomSource(std::unique_ptr<UniformSource> source);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // One tick of the sprinkler: a hundred points of random colour at random places.
    void sprinkle();

    DataBar* m_records = nullptr; // hidden: feeds the help text from phelp.mdb

    struct Dot {
        QPoint pixel;
        QColor colour;
    };
    std::unique_ptr<UniformSource> m_random;
    // The last tick's points, until the next paint puts them on the window; nothing
    // keeps them after that, so any repaint of the background wipes them out.
    QVector<Dot> m_undrawn;
    bool m_watchingExposure = false;
};
