// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmprovs.h"

#include "controls/controltable.h"
#include "controls/picture.h"
#include "controls/twips.h"

#include <QTimer>

using controltable::Kind;

FrmProvS::FrmProvS()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint) // a frame without a title bar
{
    setObjectName(QStringLiteral("frmProvS"));
    setWindowIcon(Picture::icon(QStringLiteral(":/pictures/redbook.svg")));
    setGeometry(twips::rect(2565, 2205, 6960, 4365));

    Picture* picture = nullptr;
    const controltable::Control controls[] = {
        // kind         design name  kept in  parent  left, top, width, height
        {Kind::Picture, "Image1",    picture, {},     {0, -120, 7425, 4965}},
    };
    controltable::build(this, controls);
    // The picture keeps its natural 495 × 331 size and overhangs the client area.
    picture->setPicture(QStringLiteral(":/pictures/splash.svg"), QSize(495, 331));

    m_fourSeconds = new QTimer(this);
    m_fourSeconds->setObjectName(QStringLiteral("Timer2"));
    m_fourSeconds->setInterval(4000);
    m_fourSeconds->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(m_fourSeconds, &QTimer::timeout, this, &FrmProvS::finishNow);
    m_fourSeconds->start();
}

void FrmProvS::finishNow()
{
    m_fourSeconds->stop();
    emit timeUp();
}
