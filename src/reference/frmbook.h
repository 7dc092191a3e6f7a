// SPDX-License-Identifier: GPL-3.0-or-later
// The bookshelf: recommended study books from Pbook.mdb, one at a time, stepped
// through with the arrow bar.
#pragma once

#include "controls/form.h"

class FrmBook final : public Form {
    Q_OBJECT
public:
    FrmBook();
};
