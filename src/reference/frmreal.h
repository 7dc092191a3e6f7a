// SPDX-License-Identifier: GPL-3.0-or-later
// The scripture page: headed passages from Romans on sin and salvation.
#pragma once

#include "controls/form.h"

class FrmReal final : public Form {
    Q_OBJECT
public:
    FrmReal();
};
