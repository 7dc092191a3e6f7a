// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of Proverbs, chapter by chapter, under its heading.
#pragma once

#include "controls/form.h"

class FrmOutline final : public Form {
    Q_OBJECT
public:
    FrmOutline();
};
