// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmreal.h"

#include "controls/controltable.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "reference/readingtext.h"

#include <QPushButton>

using controltable::Kind;

FrmReal::FrmReal()
    : Form(QStringLiteral("frmReal"), caption(programTitle(), 104, tr("Real Help")),
           QRect(1590, 1380, 8910, 5850), Frame::FixedSingle)
{
    using namespace colors;
    controltable::fillBackground(this, white);
    // The passages, each under its label's design name.
    const QHash<QString, QString> passage =
        readingtext::namedLines(readingtext::load(QStringLiteral(":/text/real.txt")));
    const QString question = tr("Do you know that if you died today, you would go to Heaven?  "
                                "If you could know for sure, would you do what the Bible says?");
    const QString appeal = tr("Take God at His word and claim His promise for your salvation.  "
                              "Right now, ask Jesus Christ to forgive your sins and save your soul.");
    const QFont bold = fonts::sansBold();
    const QFont plain = fonts::sans();
    QPushButton* returnButton = nullptr;

    // From the top of the page down; each label lies over those above it, so where two
    // boxes share a strip the lower label's text stays whole. The page is 8910 twips wide,
    // so Return stands inside it: in the free strip to the right of the Romans 3:23
    // passage, 120 twips from the right edge, over no label.
    const controltable::Control controls[] = {
        // kind              design name   kept in       parent  left, top, width, height  caption                    background  text     font                 tab
        {Kind::CentredLabel, "lblTitle",   {},           {},     {360, 0, 8175, 495},      question,                  white,      blue,    bold},
        {Kind::Label,        "lblGood",    {},           {},     {360, 480, 1455, 255},    tr("Who is Good?"),        white,      darkRed, plain},
        {Kind::Label,        "lblRom310",  {},           {},     {360, 720, 6015, 255},    passage["lblRom310"],      white,      teal,    plain},
        {Kind::Label,        "lblWho",     {},           {},     {360, 960, 1815, 255},    tr("Who Has Sinned?"),     white,      darkRed, plain},
        {Kind::Label,        "lblRom323",  {},           {},     {360, 1200, 7095, 255},   passage["lblRom323"],      white,      teal,    plain},
        {Kind::Label,        "lblWhere",   {},           {},     {360, 1440, 2055, 255},   tr("Where Sin Came From"), white,      darkRed, plain},
        {Kind::Label,        "lblRom512",  {},           {},     {360, 1680, 8055, 495},   passage["lblRom512"],      white,      teal,    plain},
        {Kind::Label,        "lblPrice",   {},           {},     {360, 2160, 2175, 255},   tr("God's Price On Sin"),  white,      darkRed, plain},
        {Kind::Label,        "lblRom623",  {},           {},     {360, 2400, 8055, 495},   passage["lblRom623"],      white,      teal,    plain},
        {Kind::Label,        "lblWay",     {},           {},     {360, 2880, 1215, 255},   tr("Our Way Out"),         white,      darkRed, plain},
        {Kind::Label,        "lblRom58",   {},           {},     {360, 3120, 8415, 495},   passage["lblRom58"],       white,      teal,    plain},
        {Kind::Label,        "lblRom1013", {},           {},     {360, 3600, 7935, 495},   passage["lblRom1013"],     white,      teal,    plain},
        {Kind::CentredLabel, "lblEnd",     {},           {},     {360, 3840, 8415, 495},   appeal,                    white,      darkRed, plain},
        {Kind::CentredLabel, "lblRom109",  {},           {},     {360, 4320, 8295, 975},   passage["lblRom109"],      white,      teal,    plain},
        {Kind::Button,       "cmdRReturn", returnButton, {},     {7455, 1080, 1335, 495},  tr("&Return"),             {},         {},      fonts::systemBold(), 0},
    };
    controltable::build(this, controls);

    connect(returnButton, &QPushButton::clicked, this, &QWidget::hide);
}
