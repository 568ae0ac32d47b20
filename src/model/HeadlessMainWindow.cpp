/*
 * Keeps an in-memory main window for headless runs and tests: status panels, pointer history, the
 * netlist tab captions and queued answers for the rename, new and delete dialogs. Netlist
 * collection changes update Tabs, whose entry 0 is always MAIN. Each dialog logs its call in
 * DialogCalls and takes the next queued answer, and an empty queue acts as a cancel.
 */
#include "model/HeadlessMainWindow.h"

#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "model/modText.h"

void HeadlessMainWindow::ApplyDocumentState(const DocumentCommandState& state) {
    LastDocumentState = state;
    if (state.documentOpen) {
        // Panel 1 shows the document's file name here; the shell shows its program label.
        const QString path = state.documentPath;
        // lastIndexOf gives -1 when neither separator occurs, so mid(0) keeps the whole path; for
        // "C:\docs/a.net" the later separator wins and panel 1 gets "a.net".
        const qsizetype slash =
            std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        SetPanelText(1, path.mid(slash + 1));
        SetPanelText(2, path);
    } else {
        SetPanelText(1, QString());
        SetPanelText(2, QString());
    }
}

void HeadlessMainWindow::SetPanelText(int index, const QString& text) {
    // Panels count from 1, and an index outside 1 to Panels.size() is ignored.
    if (index >= 1 && index <= Panels.size()) Panels[index - 1] = text;
}

void HeadlessMainWindow::SetMousePointer(int pointer) {
    MousePointer = pointer;
    MousePointerHistory << pointer;
}

ITableForm* HeadlessMainWindow::ActiveTableForm() const {
    // ActiveForm may point at a form already destroyed; the live-form registry decides before it
    // is used.
    return ITableForm::IsLive(ActiveForm) ? ActiveForm : nullptr;
}

// Answers whether anything was closed: the live table form first, otherwise the other-child flag,
// which is cleared.
bool HeadlessMainWindow::UnloadActiveChild() {
    if (ITableForm* active = ActiveTableForm()) {
        active->Unload();
        ActiveForm = nullptr;
        return true;
    }
    const bool had = HasOtherActiveChild;
    HasOtherActiveChild = false;
    return had;
}

void HeadlessMainWindow::ShowHideButton(bool hide) {
    SequenceDisplayed = !hide;
    ShowSequenceWindow(!hide);
}

void HeadlessMainWindow::NetlistAdded(const QString& name, int position) {
    // MAIN's tab is always there.
    if (position > 1) Tabs << name;
}

void HeadlessMainWindow::NetlistRemoved(const QString& name, int position) {
    // Removing position 1 (MAIN) resets the strip to MAIN alone.
    if (position <= 1) return NetlistsCleared();
    // The search runs from the end and stops before tab 0, so MAIN is never removed; names compare
    // after UTrim on both sides.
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

QString HeadlessMainWindow::TabCaption(int index) const {
    return index >= 0 && index < Tabs.size() ? Tabs.at(index) : QString();
}

QString HeadlessMainWindow::AskRenameNetlist(const QString& presentName) {
    DialogCalls << QStringLiteral("Rename:") + presentName;
    if (RenameAnswers.empty()) return QString();
    // The answer is trimmed before use, and one equal to the present name after UTrim returns
    // empty, as a cancel does.
    QString answer = Trim(RenameAnswers.front());
    RenameAnswers.pop_front();
    if (UTrim(answer) == UTrim(presentName)) return QString();
    return answer;
}

QString HeadlessMainWindow::AskNewNetlist(const QString& proposal, bool& linkToMain) {
    DialogCalls << QStringLiteral("New:") + proposal;
    // linkToMain stays true when the queue is empty; otherwise it takes the queued answer's flag.
    linkToMain = true;
    if (NewNetlistAnswers.empty()) return QString();
    auto [answer, link] = NewNetlistAnswers.front();
    NewNetlistAnswers.pop_front();
    linkToMain = link;
    return Trim(answer);
}

QString HeadlessMainWindow::ChooseNetlistToDelete(const QStringList& names) {
    DialogCalls << QStringLiteral("Delete:") + names.join(QLatin1Char(','));
    // An empty queue returns empty text, meaning nothing was chosen.
    if (DeleteAnswers.empty()) return QString();
    QString answer = DeleteAnswers.front();
    DeleteAnswers.pop_front();
    return answer;
}
