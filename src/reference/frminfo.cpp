// SPDX-License-Identifier: GPL-3.0-or-later
#include "frminfo.h"

#include "controls/controltable.h"
#include "controls/picture.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "records/databar.h"
#include "records/recordsource.h"

#include <QPushButton>

using controltable::Kind;
using controltable::noTab;

namespace {
QWidget* informationRecords(QWidget* parent)
{
    return new DataBar(QStringLiteral("pinfo.mdb"), QStringLiteral("pinfo"), {QStringLiteral("pinfo")}, parent);
}
} // namespace

FrmInfo::FrmInfo()
    : Form(QStringLiteral("frmInfo"), caption(programTitle(), 114, tr("Information")),
           QRect(1395, 1425, 9450, 5835), Frame::FixedDialog)
{
    using namespace colors;
    controltable::fillBackground(this, teal);
    const QFont bold = fonts::systemBold();
    QPushButton *outlineButton = nullptr, *returnButton = nullptr;
    Picture* findPicture = nullptr; // the bookshelf in the frame: opens Find Info
    const controltable::Control controls[] = {
        // kind              design name   kept in            parent    left, top, width, height  caption                              background  text     font                tab
        {Kind::Field,        "txtMy",      m_informationText, {},       {600, 480, 8175, 3855},   {},                                  lightGrey,  navy,    fonts::timesBold(), 0},
        {Kind::Made,         "DataF",      m_records,         {},       {960, 120, 1215, 300},    {},                                  {},         {},      {},                 noTab, informationRecords},
        {Kind::Button,       "cmdOutline", outlineButton,     {},       {7440, 4680, 1335, 855},  tr("&Outline"),                      {},         {},      bold,               2},
        {Kind::Frame,        "Frame1",     {},                {},       {600, 4560, 6615, 975},   programTitle(),                      teal,       darkRed, bold},
        {Kind::Button,       "cmdReturn",  returnButton,      "Frame1", {240, 360, 1500, 495},    tr("&Return"),                       {},         {},      bold,               1},
        {Kind::CentredLabel, "Label1",     {},                "Frame1", {2040, 360, 1935, 495},   tr("Click On Books to Search Info"), teal,       darkRed, bold},
        {Kind::Picture,      "Image1",     findPicture,       "Frame1", {4440, 360, 480, 480}},
    };
    controltable::build(this, controls);

    m_informationText->setAccessibleName(tr("Information text"));
    m_informationText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_records->hide();
    m_records->bind(m_informationText, QStringLiteral("pinfo"));
    returnButton->setDefault(true);
    findPicture->setPicture(QStringLiteral(":/pictures/bookshelf.svg"));
    findPicture->setPointer(QStringLiteral(":/pictures/pencil.svg"), QPoint(1, 30));
    findPicture->setAccessibleName(tr("Search Info"));
    findPicture->setOpens(tr("Open Find Info"), Qt::Key_F2);

    connect(returnButton, &QPushButton::clicked, this, &FrmInfo::returnToMain);
    connect(outlineButton, &QPushButton::clicked, this, &FrmInfo::showOutline);
    connect(findPicture, &Picture::clicked, this, &FrmInfo::findAsked);
    m_records->open();
}

void FrmInfo::moveFirst()
{
    m_records->recordset()->moveFirst();
}

void FrmInfo::returnToMain()
{
    hide();
    emit mainAsked();
}

void FrmInfo::showOutline()
{
    hide();
    emit outlineAsked();
}
