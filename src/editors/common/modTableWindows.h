#pragma once

class Document;
class DocumentAnnouncer;
class ITableForm;

// The main window's children that are table windows, as the commands over all of them see them.

// Unloads the main window's child windows one after another, then hides the Sequence window of
// `document`'s MAIN when it is displayed, telling `announcer` (the session's) that its button
// shows it hidden. A window that refuses to close ends it there: it and the windows not reached
// stay loaded, the Sequence window as it was. Under the hourglass.
void UnloadAllChildForms(DocumentAnnouncer& announcer, const Document* document);
// Has every table window settle the row still being typed in it (ITableForm::SettleOpenRow):
// false when the user kept one, and the document command that asked stops.
bool SettleOpenRows();
// The Sequence window of `document`'s MAIN, whichever tab is current; nullptr without a
// document.
ITableForm* MainSequenceWindow(const Document* document);
// Shows or hides that window (the main window's Show/Hide Sequence button).
void ShowSequenceWindow(const Document* document, bool shown);
