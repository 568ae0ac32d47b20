#include "HeadlessMainWindow.h"

#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "model/modText.h"

int HeadlessMainWindow::AnnouncedCount(DocumentChanges changes) const {
    int count = 0;
    for (DocumentChanges announced : Announced) count += (announced & changes) ? 1 : 0;
    return count;
}

void HeadlessMainWindow::SetPanelText(int index, const QString& text) {
    if (index >= 1 && index <= Panels.size()) Panels[index - 1] = text;
}

void HeadlessMainWindow::SetMousePointer(int pointer) {
    MousePointer = pointer;
    MousePointerHistory << pointer;
}

void HeadlessMainWindow::ShowHideButton(bool hide) { SequenceDisplayed = !hide; }

void HeadlessMainWindow::NetlistAdded(const QString& name, int position) {
    // MAIN's tab is always there.
    if (position > 1) Tabs << name;
}

void HeadlessMainWindow::NetlistRemoved(const QString& name, int position) {
    if (position <= 1) return NetlistsCleared();
    for (qsizetype tab = Tabs.size() - 1; tab > 0; --tab) {
        if (UTrim(Tabs.at(tab)) == UTrim(name)) {
            Tabs.removeAt(tab);
            return;
        }
    }
}

void HeadlessMainWindow::NetlistRenamed(const QString& oldName, const QString& newName) {
    for (qsizetype tab = 1; tab < Tabs.size(); ++tab) {
        if (UTrim(Tabs.at(tab)) == UTrim(oldName)) {
            Tabs[tab] = newName;
            return;
        }
    }
}

void HeadlessMainWindow::NetlistsCleared() { Tabs = QStringList{QStringLiteral("MAIN")}; }

QString HeadlessMainWindow::AskRenameNetlist(const QString& presentName) {
    DialogCalls << QStringLiteral("Rename:") + presentName;
    if (RenameAnswers.empty()) return QString();
    QString answer = Trim(RenameAnswers.front());
    RenameAnswers.pop_front();
    if (UTrim(answer) == UTrim(presentName)) return QString();
    return answer;
}

QString HeadlessMainWindow::AskNewNetlist(const QString& proposal, bool& linkToMain) {
    DialogCalls << QStringLiteral("New:") + proposal;
    linkToMain = true;
    if (NewNetlistAnswers.empty()) return QString();
    auto [answer, link] = NewNetlistAnswers.front();
    NewNetlistAnswers.pop_front();
    linkToMain = link;
    return Trim(answer);
}

QString HeadlessMainWindow::ChooseNetlistToDelete(const QStringList& names) {
    DialogCalls << QStringLiteral("Delete:") + names.join(QLatin1Char(','));
    if (DeleteAnswers.empty()) return QString();
    QString answer = DeleteAnswers.front();
    DeleteAnswers.pop_front();
    return answer;
}

namespace {
// The headless window of a state and what it watches there.
struct InstalledHeadless {
    HeadlessMainWindow window;
    NetlistCollection* netlists = nullptr;
    DocumentAnnouncer* announcer = nullptr;
    ~InstalledHeadless() {
        if (netlists) netlists->RemoveObserver(&window);
        if (announcer) announcer->RemoveObserver(&window);
    }
};
}  // namespace

HeadlessMainWindow::~HeadlessMainWindow() = default;

HeadlessMainWindow& HeadlessMainWindow::Installed() {
    SharedState& state = State();
    InstalledHeadless& installed = state.LayerData<InstalledHeadless>();
    if (!installed.netlists) {
        installed.netlists = &state.Netlists();
        installed.announcer = &state.Announcer();
        // Its tab list follows the netlists as the program's tab strip does.
        installed.netlists->AddObserver(&installed.window);
        installed.announcer->AddObserver(&installed.window);
        state.SetMainWindow(&installed.window);
    }
    return installed.window;
}
