/*
 * Holds the single instance of each of the eleven windows, each made by its own factory, and
 * defines the navigation functions beside them. The three find dialogs share one class and differ
 * only in the FrmFind setting their factories pass. destroyAllWindows and anyWindowCreated walk
 * one shared list of the instances.
 */
#include "windows.h"

#include "app/frmprovs.h"
#include "app/navigation.h"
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

Instance<FrmProvS> frmProvS([] { return new FrmProvS; });
Instance<FrmMain> frmMain([] { return new FrmMain; });
// These three are the same class, told apart only by FrmFind::proverbs, notes or info.
Instance<FrmFind> frmFindP([] { return new FrmFind(FrmFind::proverbs()); });
Instance<FrmFind> frmFindN([] { return new FrmFind(FrmFind::notes()); });
Instance<FrmFind> frmFindINFO([] { return new FrmFind(FrmFind::info()); });
Instance<FrmInfo> frmInfo([] { return new FrmInfo; });
Instance<FrmHelp> frmHelp([] { return new FrmHelp; });
Instance<FrmBook> frmBook([] { return new FrmBook; });
Instance<FrmIntro> frmIntro([] { return new FrmIntro; });
Instance<FrmOutline> frmOutline([] { return new FrmOutline; });
Instance<FrmReal> frmReal([] { return new FrmReal; });

namespace {
// The only list of instances. A window added above must also be added here, or destroyAllWindows
// leaves it alive and anyWindowCreated misses it.
template <class F>
void forEachInstance(F f)
{
    f(frmProvS); f(frmMain); f(frmFindP); f(frmFindN); f(frmFindINFO); f(frmInfo);
    f(frmHelp); f(frmBook); f(frmIntro); f(frmOutline); f(frmReal);
}
} // namespace

void destroyAllWindows()
{
    forEachInstance([](auto& w) { w.destroy(); });
}

bool anyWindowCreated()
{
    bool any = false;
    // Once one instance reports created, the || skips isCreated for the rest.
    forEachInstance([&](auto& w) { any = any || w.isCreated(); });
    return any;
}

// The navigation lives beside the instances it reaches: every program that opens
// a window links these instances, and with them the functions its windows call.
namespace navigation {

void showMain() { frmMain.show(); }

void showInformationAtFirstRecord()
{
    frmInfo.show();
    // moveFirst comes after show, so that reopening a window showing a later record also returns
    // it to the first.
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

// Each one reaches the box field through its window's instance.
TextBox* proverbsBox() { return frmMain->txtProverbs; }
TextBox* notesBox() { return frmMain->txtNotes; }
TextBox* informationBox() { return frmInfo->txtMy; }

void endProgram()
{
    destroyAllWindows();
    platform().quit();
}

} // namespace navigation
