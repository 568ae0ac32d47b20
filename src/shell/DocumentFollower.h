#pragma once

#include "model/DocumentAnnouncer.h"

class MainCommandEnabling;
class NetlistTabs;
class frmMDImain;

// The main window follows the document's announcements, once per report: the current
// netlist's tab and menu check mark, the table commands that fit it, the command enabling, and
// after an open, a close or a save the caption and the window's document look and commands;
// when a document closes, the window resets itself for the next one. The table windows' own
// state (a row edit, the active window, the record count) is followed alike, once the
// document's report of the command going on has been told.
class DocumentFollower final : public DocumentObserver {
public:
    DocumentFollower(frmMDImain& main, MainCommandEnabling& enabling, NetlistTabs& tabs);
    ~DocumentFollower() override;
    DocumentFollower(const DocumentFollower&) = delete;
    DocumentFollower& operator=(const DocumentFollower&) = delete;

    void DocumentChanged(DocumentChanges changes) override;
    void DocumentClosing() override;
    // Status text, debug lines, the Sequence button, the netlists' tabs and the test compile's
    // netlist names.
    void DocumentNoticed(const DocumentNotice& notice) override;
    void DocumentSettled() override;
    // The table windows' state changed: the commands follow now, or after the document's report
    // when one is being gathered.
    void WindowsChanged();
    // How many times the window followed (a report, or the windows' state once settled): each
    // command or change once.
    int Follows() const { return follows_; }

private:
    frmMDImain& main_;
    MainCommandEnabling& enabling_;
    NetlistTabs& tabs_;
    bool windowsChanged_ = false;  // not yet followed
    int follows_ = 0;
};
