// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes Save writes, kept beside the notes box's text, against a fresh encoding
// of that text after a run of random edits, undo steps, pastes and font changes.
#include "notes/notesbox.h"
#include "storage/shownbytes.h"
#include "support/notesedits.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_keptbytes";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    Q_UNUSED(offscreen);

    NotesBox box;
    size_t used = 0;
    // Each choice takes the next byte; once they run out, every choice is 0.
    const std::function<int(int)> next = [&](int n) { return used < size ? data[used++] % n : 0; };
    while (used < size) {
        notesedits::edit(box, next);
        if (next(4) == 0 && box.fileBytes() != shownbytes::encode(box.shownText()))
            std::abort();
    }
    if (box.fileBytes() != shownbytes::encode(box.shownText()))
        std::abort();
    return 0;
}
