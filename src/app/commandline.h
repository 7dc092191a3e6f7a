// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: an optional notes file to open, --help and --version. It is
// read before any window exists, so that --help and --version need no display.
#pragma once

#include <QString>
#include <optional>

namespace commandline {

struct Options {
    QString notesFile; // empty when none was named
};

// The options, or the exit status when the program ends here (after --help,
// --version, or a command line it does not understand, told on standard error).
std::optional<Options> parse(int argc, char* argv[], int* status);

} // namespace commandline
