/*
 * Answers the table-window host's queries from fields that tests set, and records window changes
 * and rename prompts. Installed gets the session-owned host and installs it as the current one.
 */
#include "HeadlessTableWindowHost.h"

#include "HeadlessMainWindow.h"
#include "editors/common/ITableForm.h"
#include "model/modText.h"
#include "platform/SessionServices.h"

ITableForm* HeadlessTableWindowHost::ActiveTableForm() const {
    // A form that no longer exists reads as no active form, even while ActiveForm still points at
    // it.
    return ITableForm::IsLive(ActiveForm) ? ActiveForm : nullptr;
}

int HeadlessTableWindowHost::ChangedCount(TableWindowChanges changes) const {
    int count = 0;
    for (TableWindowChanges told : WindowChanges) count += (told & changes) ? 1 : 0;
    return count;
}

bool HeadlessTableWindowHost::UnloadActiveChild() {
    if (ITableForm* active = ActiveTableForm()) {
        active->Unload();
        ActiveForm = nullptr;
        return true;
    }
    // With no live table window, this clears the other kind of child, if any, and answers whether
    // there was one.
    const bool had = HasOtherActiveChild;
    HasOtherActiveChild = false;
    return had;
}

bool HeadlessTableWindowHost::IsSequenceTableDisplayed() const {
    return HeadlessMainWindow::Installed().SequenceDisplayed;
}

QString HeadlessTableWindowHost::AskRenameNetlist(const QString& presentName) {
    DialogCalls << QStringLiteral("Rename:") + presentName;
    if (RenameAnswers.empty()) return QString();
    QString answer = Trim(RenameAnswers.front());
    RenameAnswers.pop_front();
    // An answer equal to the present name after trimming counts as no change, so it returns empty,
    // just as Cancel does.
    if (UTrim(answer) == UTrim(presentName)) return QString();
    return answer;
}

HeadlessTableWindowHost& HeadlessTableWindowHost::Installed() {
    HeadlessTableWindowHost& host = SessionServices::Current().Own<HeadlessTableWindowHost>();
    // Installs on every call, so the session's host becomes current again even if another was
    // installed in between.
    ITableWindowHost::Install(&host);
    return host;
}
