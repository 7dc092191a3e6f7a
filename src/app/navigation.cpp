/*
 * Carries out what the windows ask of one another through the single window instances from
 * windows.h. Each show function shows one window; the information and help windows then go back to
 * their first record. The box functions give the find dialogs their target, and endProgram ends
 * the run.
 */
#include "navigation.h"

#include "app/windows.h"
#include "main/frmmain.h"
#include "notes/notesbox.h"
#include "platform/platform.h"
#include "reference/frmbook.h"
#include "reference/frmhelp.h"
#include "reference/frminfo.h"
#include "reference/frmintro.h"
#include "reference/frmoutline.h"
#include "reference/frmreal.h"
#include "search/frmfind.h"

namespace navigation {

void showMain() { frmMain.show(); }

void showInformationAtFirstRecord()
{
    frmInfo.show();
    // Called after show, so a window that was already open also starts again at its first record.
    frmInfo->moveFirst();
}

void showHelpAtFirstRecord()
{
    frmHelp.show();
    frmHelp->moveFirst();
}

void showIntro() { frmIntro.show(); }
void showOutline() { frmOutline.show(); }
void showBookshelf() { frmBook.show(); }
void showScripture() { frmReal.show(); }
void showFindInProverbs() { frmFindP.show(); }
void showFindInNotes() { frmFindN.show(); }
void showFindInInformation() { frmFindINFO.show(); }

TextBox* proverbsBox() { return frmMain->txtProverbs; }
TextBox* notesBox() { return frmMain->txtNotes; }
TextBox* informationBox() { return frmInfo->txtMy; }

void endProgram()
{
    // Every window is destroyed before the platform is asked to quit.
    destroyAllWindows();
    platform().quit();
}

} // namespace navigation
