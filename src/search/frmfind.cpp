// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmfind.h"

#include "controls/controltable.h"
#include "controls/picture.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "platform/platform.h"
#include "search/bytesearch.h"
#include "search/textsearch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using controltable::Kind;

FrmFind::Config FrmFind::proverbs()
{
    return {QStringLiteral("frmFindP"), tr("Find in Proverbs"), {6105, 3300},
            QStringLiteral("txtFindP"), QStringLiteral("cmdFindP"), QStringLiteral("cmdCancelP"),
            QStringLiteral("chkFindP"), {1575, 375}, true,
            QStringLiteral(":/pictures/redbook.svg"), tr("A red book"), 1920};
}

FrmFind::Config FrmFind::notes()
{
    return {QStringLiteral("frmFindN"), tr("Find in your Notes"), {615, 3285},
            QStringLiteral("txtFindN"), QStringLiteral("cmdFindN"), QStringLiteral("cmdCancelN"),
            QStringLiteral("chkFindN"), {1695, 495}, false,
            QStringLiteral(":/pictures/notepad.svg"), tr("A notepad with a pencil"), 2160};
}

FrmFind::Config FrmFind::info()
{
    return {QStringLiteral("frmFindINFO"), tr("Find Info"), {5070, 6705},
            QStringLiteral("txtFindINFO"), QStringLiteral("cmdFindINFO"), QStringLiteral("cmdCancelINFO"),
            QStringLiteral("chkFindInfo"), {1935, 495}, false,
            QStringLiteral(":/pictures/threebooks.svg"), tr("Three books"), 2280};
}

FrmFind::FrmFind(const Config& config, Target target)
    : Form(config.name, config.caption,
           QRect(config.placeTwips.x(), config.placeTwips.y(), 4380, 1095), Frame::FixedDialogNoClose)
    , m_target(std::move(target))
{
    const QFont bold = fonts::systemBold();
    const QSize check = config.checkTwips;
    const int checkTab = config.checkBeforeCancel ? 2 : 3;
    const int cancelTab = config.checkBeforeCancel ? 3 : 2;
    QPushButton *findButton = nullptr, *cancelButton = nullptr;
    Picture* picture = nullptr; // beside the buttons
    const controltable::Control controls[] = {
        // kind          design name        kept in       parent  left, top, width, height                   caption            background  text  font                  tab
        {Kind::LineEdit, config.textName,   m_searchText, {},     {120, 120, 2775, 375},                     {},                {},         {},   fonts::defaultFont(), 0},
        {Kind::Button,   config.findName,   findButton,   {},     {3000, 120, 1215, 375},                    tr("&Find"),       {},         {},   bold,                 1},
        {Kind::Button,   config.cancelName, cancelButton, {},     {3000, 600, 1215, 375},                    tr("&Cancel"),     {},         {},   bold,                 cancelTab},
        {Kind::CheckBox, config.checkName,  m_ignoreCase, {},     {120, 600, check.width(), check.height()}, tr("Ignore Case"), {},         {},   bold,                 checkTab},
        {Kind::Picture,  "Image1",          picture,      {},     {config.pictureLeft, 600, 480, 480}},
    };
    controltable::build(this, controls);

    m_searchText->setAccessibleName(tr("Find what"));
    m_searchText->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    // Find is the default button; either button becomes the default while it has the
    // focus, as in any dialog.
    findButton->setAutoDefault(true);
    cancelButton->setAutoDefault(true);
    findButton->setDefault(true);
    setCancelButton(cancelButton);
    m_ignoreCase->setChecked(true);
    picture->setAccessibleName(config.pictureName);
    picture->setPicture(config.picture);

    connect(findButton, &QPushButton::clicked, this, &FrmFind::search);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

void FrmFind::search()
{
    const QString typed = m_searchText->text(); // as typed: leading and trailing spaces count
    if (typed.isEmpty())
        return; // nothing at all happens, and the target window is left untouched

    TextBox& target = m_target();
    const bool ignoreCase = m_ignoreCase->isChecked();
    // Where the box keeps its text as bytes, the search reads them where they stand.
    const QByteArray* bytes = target.exactBytes();
    const auto result = bytes ? bytesearch::find(QByteArrayView(*bytes).chopped(2), target.selStart(), typed, ignoreCase)
                              : textsearch::find(target.text(), target.selStart(), typed, ignoreCase);
    if (!result)
        return;
    target.setSelection(int(result->selStart), int(result->selLength));
    hide();
    if (result->notFound)
        platform().messageBox(result->message, tr("Find"), MsgIcon::Information, MsgButtons::Ok);
}

void FrmFind::closeEvent(QCloseEvent* e)
{
    // The dialog has no close box; should the window manager still ask it to close
    // (Alt+F4), it leaves as Cancel does and keeps its search text.
    e->ignore();
    hide();
}
