// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmintro.h"

#include "controls/controltable.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "reference/readingtext.h"

#include <QPushButton>

using controltable::Kind;
using controltable::noTab;

FrmIntro::FrmIntro()
    : Form(QStringLiteral("frmIntro"), caption(programTitle(), 70, tr("Introduction")),
           QRect(2685, 1410, 6855, 5640), Frame::FixedSingle)
{
    using namespace colors;
    controltable::fillBackground(this, darkRed);
    const QString intro = readingtext::load(QStringLiteral(":/text/intro.txt"));
    TextBox* introText = nullptr;
    QPushButton *returnButton = nullptr, *outlineButton = nullptr;
    const controltable::Control controls[] = {
        // kind            design name  kept in        parent  left, top, width, height  caption         background  text   font                 tab
        {Kind::ReadingBox, "txtIntro",  introText,     {},     {360, 240, 6135, 4455},   intro,          teal,       white, fonts::sansBold(),   noTab},
        {Kind::Button,     "cmdRIntro", returnButton,  {},     {5040, 4920, 1215, 495},  tr("&Return"),  {},         {},    fonts::systemBold(), 0},
        {Kind::Button,     "Cmdout1",   outlineButton, {},     {3600, 4920, 1215, 495},  tr("&Outline"), {},         {},    fonts::systemBold(), 1},
    };
    controltable::build(this, controls);

    introText->setAccessibleName(tr("Introduction"));
    introText->setCentred(true);
    connect(returnButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(outlineButton, &QPushButton::clicked, this, &FrmIntro::showOutline);
}

void FrmIntro::showOutline()
{
    hide();
    emit outlineAsked();
}
