// SPDX-License-Identifier: GPL-3.0-or-later
// CommonDialog1: the file and font dialog component of the main window. Its
// properties persist between dialogs (the file name is never cleared), and its
// Show operations hand it to the platform.
#pragma once

#include "fontattributes.h"

#include <QString>

// The font dialog's Flags: the fonts it lists, and whether it offers the effects
// (strikethrough, underline and the text colour).
namespace fontflags {
inline constexpr int screenFonts = 0x1;
inline constexpr int printerFonts = 0x2;
inline constexpr int effects = 0x100;
} // namespace fontflags

class CommonDialog final {
public:
    QString Filter;
    int FilterIndex = 0;
    QString FileName;
    QString InitDir; // where a file dialog opens while FileName names no file
    int Flags = 0; // fontflags for the font dialog
    FontAttributes Font; // FontName … FontUnderline, and Color as ForeColor

    // Each returns false when the dialog was cancelled or could not be shown;
    // the properties then keep the values they had.
    bool ShowOpen();
    bool ShowSave();
    bool ShowFont();

    // "Text files|*.TXT" → name filters for a file dialog: {"Text files (*.TXT)"}.
    QStringList nameFilters() const;
};
