// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmbook.h"

#include "controls/controltable.h"
#include "controls/picture.h"
#include "controls/programtitle.h"
#include "controls/style.h"
#include "controls/textbox.h"
#include "records/databar.h"
#include "reference/readingtext.h"

#include <QLabel>
#include <QPushButton>

using controltable::Kind;
using controltable::noTab;

namespace {
QWidget* bookRecords(QWidget* parent)
{
    return new DataBar(QStringLiteral("Pbook.mdb"), QStringLiteral("Books"),
                       {QStringLiteral("Title"), QStringLiteral("Author"), QStringLiteral("Pub"),
                        QStringLiteral("comments")},
                       parent);
}
} // namespace

FrmBook::FrmBook()
    : Form(QStringLiteral("frmBook"), caption(programTitle(), 101, tr("Bookshelf")),
           QRect(1545, 975, 8700, 5895), Frame::FixedSingle)
{
    using namespace colors;
    controltable::fillBackground(this, teal);
    // The note is one paragraph; its resource ends with a line feed that is not part of it.
    const QString note = readingtext::load(QStringLiteral(":/text/booknote.txt")).trimmed();
    const QFont bold = fonts::systemBold();

    QPushButton* returnButton = nullptr;
    TextBox *title = nullptr, *author = nullptr, *publisher = nullptr, *comments = nullptr;
    QLabel *titleHeading = nullptr, *authorHeading = nullptr, *publisherHeading = nullptr, *commentsHeading = nullptr;
    DataBar* books = nullptr;
    Picture* bookshelf = nullptr;
    const controltable::Control controls[] = {
        // kind              design name    kept in           parent  left, top, width, height  caption           background  text     font                tab
        {Kind::CentredLabel, "Label1",      {},               {},     {600, 120, 7455, 855},    note,             teal,       navy,    fonts::sansBold()},
        {Kind::Button,       "cmdBReturn",  returnButton,     {},     {6480, 4920, 1215, 495},  tr("&Return"),    {},         {},      bold,               0},
        {Kind::Field,        "txtTitle",    title,            {},     {840, 1320, 6855, 375},   {},               lightGrey,  darkRed, bold,               1},
        {Kind::Heading,      "lblTitle",    titleHeading,     {},     {840, 1080, 615, 255},    tr("Title:"),     teal,       navy,    bold},
        {Kind::Field,        "txtAuthor",   author,           {},     {840, 2040, 6855, 360},   {},               lightGrey,  darkRed, bold,               2},
        {Kind::Heading,      "lblAuthor",   authorHeading,    {},     {840, 1800, 855, 255},    tr("Author:"),    teal,       navy,    bold},
        {Kind::Field,        "txtPub",      publisher,        {},     {840, 2760, 6855, 375},   {},               lightGrey,  darkRed, bold,               3},
        {Kind::Heading,      "lblPub",      publisherHeading, {},     {840, 2520, 1095, 255},   tr("Publisher:"), teal,       navy,    bold},
        {Kind::Field,        "txtComments", comments,         {},     {840, 3480, 6855, 1215},  {},               lightGrey,  navy,    fonts::sans(),      4},
        {Kind::Heading,      "lblComments", commentsHeading,  {},     {840, 3240, 1215, 255},   tr("Comments:"),  teal,       navy,    bold},
        {Kind::Made,         "Data1",       books,            {},     {2160, 4920, 3735, 495},  {},               lightGrey,  darkRed, fonts::sansBold(),  noTab, bookRecords},
        {Kind::Picture,      "Image1",      bookshelf,        {},     {960, 4920, 735, 735}},
    };
    controltable::build(this, controls);

    for (TextBox* field : {title, author, publisher})
        field->setMultiLine(false);
    // The comments wrap in their box, without scroll bars.
    comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each box is named by its heading. A heading reaches a pixel into its box, so it
    // lies under it: the box's border stays whole.
    const std::pair<QLabel*, TextBox*> headed[] = {
        {titleHeading, title}, {authorHeading, author}, {publisherHeading, publisher}, {commentsHeading, comments}};
    for (const auto& [heading, box] : headed) {
        heading->setBuddy(box);
        heading->lower();
    }
    books->setAccessibleName(QStringLiteral("Books"));
    books->setCaption(QStringLiteral(" ") + programTitle());
    books->bind(title, QStringLiteral("Title"));
    books->bind(author, QStringLiteral("Author"));
    books->bind(publisher, QStringLiteral("Pub"));
    books->bind(comments, QStringLiteral("comments"));
    // Decoration only: no click, the ordinary pointer.
    bookshelf->setAccessibleName(tr("Bookshelf"));
    bookshelf->setPicture(QStringLiteral(":/pictures/bookshelf.svg"));
    connect(returnButton, &QPushButton::clicked, this, &QWidget::hide);

    books->open();
}
