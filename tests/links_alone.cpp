// SPDX-License-Identifier: GPL-3.0-or-later
// Built, never run: each window library links on its own with only the libraries it
// names, so no window calls a function that only the program's start-up defines.
#include <QApplication>

#if defined(LINK_MAIN)
#include "main/frmmain.h"
#include "storage/notesstore.h" // the one thing the main window is handed
#elif defined(LINK_REFERENCE)
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#elif defined(LINK_SEARCH)
#include "controls/textbox.h"
#include "search/frmfind.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
#if defined(LINK_MAIN)
    NotesStore store({QStringLiteral("/nonexistent")});
    FrmMain main(store);
#elif defined(LINK_REFERENCE)
    FrmInfo information;
    FrmHelp help;
    FrmBook bookshelf;
    FrmIntro intro;
    FrmOutline outline;
    FrmReal scripture;
#elif defined(LINK_SEARCH)
    TextBox box;
    FrmFind find(FrmFind::proverbs(), [&box]() -> TextBox& { return box; });
#endif
    return 0;
}
