// The information window: the information text from pinfo.mdb.
#pragma once

#include "controls/form.h"

class DataBar;
class Picture;
class TextBox;
class QGroupBox;
class QLabel;
class QPushButton;

class FrmInfo final : public Form {
    Q_OBJECT
public:
    FrmInfo();

    TextBox* txtMy;
    DataBar* DataF; // hidden: feeds txtMy from pinfo.mdb
    QPushButton* cmdOutline;
    QGroupBox* Frame1; // the frame round Return and Label1
    QPushButton* cmdReturn;
    QLabel* Label1; // "Click On Books to Search Info"
    Picture* Image1; // the bookshelf in the frame: opens Find in the information

    // The box Find Info searches.
    TextBox& informationBox() { return *txtMy; }

    // Back to the first information record.
    void moveFirst();

    void cmdReturn_Click();
    void cmdOutline_Click();
    void Image1_Click();

signals:
    void mainAsked();
    void outlineAsked();
    void findAsked();
};
