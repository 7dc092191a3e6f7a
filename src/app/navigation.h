// What one window asks of the others: to show them, and which box a find dialog
// searches. The windows call these and include no other window's header; only
// windows.cpp, which holds every window's instance, defines them.
#pragma once

class TextBox;

namespace navigation {

void showMain();
// Opened from the main window, these two start again at their first record.
void showInformationAtFirstRecord();
void showHelpAtFirstRecord();
void showIntro();
void showOutline();
void showBookshelf();
void showScripture();
void showFindInProverbs();
void showFindInNotes();
void showFindInInformation();

// The find dialogs' target boxes; asking creates the window, hidden, when it is gone.
TextBox* proverbsBox();
TextBox* notesBox();
TextBox* informationBox();

// Destroys every window and ends the event loop: what the exit commands do.
void endProgram();

} // namespace navigation
