/*
 * Records, for tests, what the session's document tells this observer: change reports, closings,
 * status panels, debug lines, the Sequence button state and progress steps. It also mirrors
 * netlist reports in a tab list whose entry 0 is MAIN. The constructor and destructor join and
 * leave the session's announcer, and Installed keeps one such window among the session's owned
 * services. Clear restores every record to its constructed state.
 */
#include "HeadlessMainWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "TestSessionDocument.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/SessionServices.h"

int HeadlessMainWindow::AnnouncedCount(DocumentChanges changes) const {
    int count = 0;
    // A report counts once if it shares any flag with changes, so asking for two flags never
    // counts one report twice.
    for (DocumentChanges announced : Announced) count += (announced & changes) ? 1 : 0;
    return count;
}

void HeadlessMainWindow::DocumentClosing() {
    const Document* document = OpenState();
    // True when the main netlist still existed at the moment the closing was told.
    Closings << bool(document && document->MainNetlist());
}

void HeadlessMainWindow::DocumentNoticed(const DocumentNotice& notice) {
    switch (notice.kind) {
        case DocumentNotice::Kind::StatusText:
            // Panels are numbered from 1; a panel outside 1..Panels.size() (1..3 by default) is
            // ignored.
            if (notice.panel >= 1 && notice.panel <= Panels.size()) {
                Panels[notice.panel - 1] = notice.text;
            }
            break;
        case DocumentNotice::Kind::DebugLine:
            DebugLines << notice.text;
            break;
        case DocumentNotice::Kind::SequenceButton:
            SequenceDisplayed = notice.shown;
            break;
        case DocumentNotice::Kind::NetlistAdded:
            NetlistAdded(notice.text, notice.position);
            break;
        case DocumentNotice::Kind::NetlistRemoved:
            NetlistRemoved(notice.text, notice.position);
            break;
        case DocumentNotice::Kind::NetlistRenamed:
            NetlistRenamed(notice.oldText, notice.text);
            break;
        case DocumentNotice::Kind::NetlistsCleared:
            NetlistsCleared();
            break;
        case DocumentNotice::Kind::ProgressShown:
            Progress << QStringLiteral("Progress:%1:%2").arg(notice.text).arg(notice.maximum);
            break;
        case DocumentNotice::Kind::ProgressValue:
            Progress << QStringLiteral("ProgressValue:%1").arg(notice.value);
            break;
        case DocumentNotice::Kind::ProgressClosed:
            Progress << QStringLiteral("ProgressClose");
            break;
        default:  // the table windows' notices
            break;
    }
}

// A position above 1 appends the name at the end, whatever its number.
void HeadlessMainWindow::NetlistAdded(const QString& name, int position) {
    // MAIN's tab is always there.
    if (position > 1) Tabs << name;
}

void HeadlessMainWindow::NetlistRemoved(const QString& name, int position) {
    // Removing position 1 or lower counts as removing every netlist, leaving only MAIN.
    if (position <= 1) return NetlistsCleared();
    // Searches from the end and stops before tab 0, so MAIN is never removed and only the last tab
    // whose UTrim matches goes; an unknown name changes nothing.
    for (qsizetype tab = Tabs.size() - 1; tab > 0; --tab) {
        if (UTrim(Tabs.at(tab)) == UTrim(name)) {
            Tabs.removeAt(tab);
            return;
        }
    }
}

void HeadlessMainWindow::NetlistRenamed(const QString& oldName, const QString& newName) {
    // Starts at tab 1 so MAIN is never renamed; only the first match changes.
    for (qsizetype tab = 1; tab < Tabs.size(); ++tab) {
        if (UTrim(Tabs.at(tab)) == UTrim(oldName)) {
            Tabs[tab] = newName;
            return;
        }
    }
}

void HeadlessMainWindow::NetlistsCleared() { Tabs = QStringList{QStringLiteral("MAIN")}; }

// Observes the session's announcer from construction until destruction.
HeadlessMainWindow::HeadlessMainWindow() { SessionAnnouncer().AddObserver(this); }

HeadlessMainWindow::~HeadlessMainWindow() { SessionAnnouncer().RemoveObserver(this); }

void HeadlessMainWindow::Clear() {
    Announced.clear();
    Closings.clear();
    Panels = {QString(), QString(), QString()};
    DebugLines.clear();
    Tabs = {QStringLiteral("MAIN")};
    SequenceDisplayed = false;
    Progress.clear();
}

namespace {
// Wraps the window so the session owns it at the App layer, which lets Installed hand out the same
// window each time.
struct SessionHeadlessWindow {
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    HeadlessMainWindow window;
};
}  // namespace

HeadlessMainWindow& HeadlessMainWindow::Installed() {
    return SessionServices::Current().Own<SessionHeadlessWindow>().window;
}
