// SPDX-License-Identifier: GPL-3.0-or-later
// The information window: the information text from pinfo.mdb.
#pragma once

#include "controls/form.h"

class DataBar;
class TextBox;

class FrmInfo final : public Form {
    Q_OBJECT
public:
    FrmInfo();

    // The box Find Info searches.
    TextBox& informationBox() { return *m_informationText; }

    // Back to the first information record.
    void moveFirst();

signals:
    void mainAsked();
    void outlineAsked();
    void findAsked();

private:
    void returnToMain();
    void showOutline();

    TextBox* m_informationText = nullptr;
    DataBar* m_records = nullptr; // hidden: feeds the information text from pinfo.mdb
};
