#pragma once

#include <QStringList>

#include "HeadlessGrid.h"
#include "editors/common/ITableForm.h"

// A table window without a screen, for headless runs and tests: it keeps its loaded, visible
// and focus state and records what was done to it.
class HeadlessTableForm : public ITableForm {
public:
    HeadlessTableForm() : grid_(this) {}

    QString Caption() const override;
    bool IsLoaded() const override { return loaded_; }
    bool IsVisible() const override { return loaded_ && visible_; }
    void Show() override;
    void Hide() override;
    void SetFocus() override;
    void Unload() override;
    IGrid* Grid() const override { return &grid_; }
    HeadlessGrid& HeadGrid() { return grid_; }
    void SetVisibleColumns() override { Events << QStringLiteral("SetVisibleColumns"); }

    // The row commands it answers (all by default); each call is recorded in Events under its
    // name ("cmdAdd_Click", "PasteLines", ...).
    TableCommands Available = kAllTableCommands;
    TableCommands Commands() const override { return Available; }
    void SendEscape() override { Events << QStringLiteral("SendEscape"); }
    void cmdAdd_Click() override { Events << QStringLiteral("cmdAdd_Click"); }
    void cmdInsert_Click() override { Events << QStringLiteral("cmdInsert_Click"); }
    void cmdDelete_Click() override { Events << QStringLiteral("cmdDelete_Click"); }
    void ClearTable() override { Events << QStringLiteral("ClearTable"); }
    void CopyLines() override { Events << QStringLiteral("CopyLines"); }
    void CutLines() override { Events << QStringLiteral("CutLines"); }
    void PasteLines() override { Events << QStringLiteral("PasteLines"); }
    void DeleteLines() override { Events << QStringLiteral("DeleteLines"); }

    // Loads the window without showing it.
    void Load() { loaded_ = true; }

    // "Show", "Hide", "Focus", "Unload", ... in order.
    QStringList Events;
    // Every focus given to any headless window of the session, as
    // "<caption>@<netlist index>".
    static QStringList& FocusLog();

private:
    mutable HeadlessGrid grid_;  // the grid is no part of the form's state
    bool loaded_ = false;
    bool visible_ = false;
};
