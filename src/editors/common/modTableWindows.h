#pragma once

class ITableForm;

// The main window's children that are table windows, as the commands over all of them see them.

// Unloads the main window's child windows one after another, then hides MAIN's Sequence window
// when it is displayed. A window that refuses to close ends it there: it and the windows not
// reached stay loaded, the Sequence window as it was. Under the hourglass.
void UnloadAllChildForms();
// Has every table window settle the row still being typed in it (ITableForm::SettleOpenRow):
// false when the user kept one, and the document command that asked stops.
bool SettleOpenRows();
// MAIN's Sequence window, whichever tab is current; nullptr without a document.
ITableForm* MainSequenceWindow();
// Shows or hides MAIN's Sequence window (the main window's Show/Hide Sequence button).
void ShowSequenceWindow(bool shown);
