// The bookshelf: recommended study books from Pbook.mdb, one at a time, stepped
// through with the arrow bar.
#pragma once

#include "controls/form.h"

class DataBar;
class Picture;
class TextBox;
class QLabel;
class QPushButton;

class FrmBook final : public Form {
    Q_OBJECT
public:
    FrmBook();

    QLabel* Label1; // the note above the book fields
    QPushButton* cmdBReturn;
    TextBox* txtTitle;
    QLabel* lblTitle;
    TextBox* txtAuthor;
    QLabel* lblAuthor;
    TextBox* txtPub;
    QLabel* lblPub;
    TextBox* txtComments;
    QLabel* lblComments;
    DataBar* Data1; // the arrow bar that steps through the books
    Picture* Image1; // the bookshelf picture beside Return

    void cmdBReturn_Click();

private:
    TextBox* field(const QString& name, QRect geometry, const QColor& text, const QFont& font);
    QLabel* heading(const QString& name, const QString& text, QRect geometry);
};
