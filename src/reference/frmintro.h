// SPDX-License-Identifier: GPL-3.0-or-later
// The introduction to Proverbs: author, date, what proverbs, knowledge and wisdom
// are, and the key verse; it leads on to the outline.
#pragma once

#include "controls/form.h"

class FrmIntro final : public Form {
    Q_OBJECT
public:
    FrmIntro();

signals:
    void outlineAsked();

private:
    void showOutline();
};
