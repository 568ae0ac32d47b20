#pragma once

#include <QString>

#include "platform/SessionServices.h"

// What opening a document needs of the main window beyond the announcements the window follows
// (its caption and its reset at a close among them): what the old-archive import shows (progress
// window, File Settings window, the clipboard commands held still). The shell
// implements it and installs it with Install(); until then the session's HeadlessDocumentShell
// stands in.
class IDocumentShell : public CurrentService<IDocumentShell> {
public:
    virtual ~IDocumentShell() = default;

    // The progress window (frmProgress): shown modeless with the caption and its bar running
    // from 0 to `maximum`, at 0; its bar's value, painted at once (the step that reports it runs
    // outside the event loop, and holds the user's input back meanwhile); closed (unloaded).
    virtual void ShowProgress(const QString& caption, int maximum) = 0;
    virtual void SetProgressValue(int value) = 0;
    virtual void CloseProgress() = 0;
    // Whether the main window's Cut, Copy and Paste follow their changes (off during a long
    // import).
    virtual void SetTimerEnabled(bool enabled) = 0;
    // The File Settings window (frmSettings), shown modally; returns when it is closed.
    virtual void ShowFileSettings() = 0;
};
template <>
IDocumentShell& CurrentService<IDocumentShell>::StandIn();
