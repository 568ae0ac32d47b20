#pragma once

#include <QStringList>
#include <deque>

#include "editors/common/ITableWindowHost.h"
#include "platform/SessionServices.h"

// The main window's part that holds the table windows, without a screen: tests set the active
// child and read what was asked of it. The Sequence button is the headless main window's.
class HeadlessTableWindowHost final : public ITableWindowHost {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::App;
    ITableForm* ActiveForm = nullptr;  // the active child (a table window)
    bool HasOtherActiveChild = false;  // an active child that is no table window
    bool WizardMode = false;

    bool HasActiveChild() const override { return ActiveTableForm() || HasOtherActiveChild; }
    // ActiveForm while that window still exists.
    ITableForm* ActiveTableForm() const override;
    bool UnloadActiveChild() override;
    bool InWizardMode() const override { return WizardMode; }
    bool IsSequenceTableDisplayed() const override;
    void TableWindowsChanged(TableWindowChanges changes) override { WindowChanges << changes; }
    bool RunClipboardKey(int) override { return false; }
    // Answers from RenameAnswers, in order (an empty queue answers "", Cancel).
    QString AskRenameNetlist(const QString& presentName) override;

    std::deque<QString> RenameAnswers;
    QStringList DialogCalls;                  // "Rename:<name>"
    QList<TableWindowChanges> WindowChanges;  // each change of the windows' state, in order
    // How many changes told held any of `changes`.
    int ChangedCount(TableWindowChanges changes) const;

    // The session's one, installed.
    static HeadlessTableWindowHost& Installed();
    // Forgets what it was told and asked (a test starts with none).
    void Forget() { *this = HeadlessTableWindowHost(); }
};
