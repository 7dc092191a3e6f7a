// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmoutline.h"

#include "controls/controltable.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "reference/readingtext.h"

#include <QPushButton>

using controltable::Kind;
using controltable::noTab;

FrmOutline::FrmOutline()
    : Form(QStringLiteral("frmOutline"), caption(programTitle(), 86, tr("Outline")),
           QRect(1905, 1365, 7680, 6210), Frame::FixedSingle)
{
    using namespace colors;
    controltable::fillBackground(this, white);
    const QString outline = readingtext::load(QStringLiteral(":/text/outline.txt"));
    const QFont headingFont = fonts::font(QStringLiteral("Times New Roman"), 26.25, 700);
    const QFont textFont = fonts::font(QStringLiteral("MS Sans Serif"), 12, 700);
    TextBox* outlineText = nullptr;
    QPushButton* returnButton = nullptr;
    // Line1 is the rule under the heading, from (360, 720) to (7320, 720), three pixels thick.
    const controltable::Control controls[] = {
        // kind            design name     kept in       parent  left, top, width, height  caption                  background  text     font                 tab
        {Kind::Heading,    "Label1",       {},           {},     {1800, 120, 4215, 615},   tr("Proverbs  Outline"), white,      darkRed, headingFont},
        {Kind::Rule,       "Line1",        {},           {},     {360, 705, 6975, 45},     {},                      teal},
        {Kind::ReadingBox, "txtOutline",   outlineText,  {},     {240, 960, 7215, 4455},   outline,                 lightGrey,  navy,    textFont,            noTab},
        {Kind::Button,     "cmdOutReturn", returnButton, {},     {6000, 5640, 1215, 495},  tr("&Return"),           {},         {},      fonts::systemBold(), 0},
    };
    controltable::build(this, controls);

    outlineText->setAccessibleName(tr("Outline"));
    outlineText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Return is the only tab stop: the scrolling keys read the outline from there.
    setScrolledText(outlineText, returnButton);
    connect(returnButton, &QPushButton::clicked, this, &QWidget::hide);
}
