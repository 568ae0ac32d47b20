#pragma once

#include "editors/common/TableEditorWindow.h"

// The Switches window: the switch rows the connector side keeps, one per switch of a
// connector. Only the switch names can be edited; the common name of a row follows the
// "SwitchType" parameter. No row can be added, inserted, deleted, cleared, selected or copied.
class frmSwitchTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmSwitchTable();
    static TableEditorDescription Describe();

    // The common name of a switch under `document`'s present "SwitchType": "COM" for one common
    // for all switches or per connector, the switch name and "-" for one common per switch.
    static QString CommonName(Document& document, const QString& switchName);

protected:
    int32_t CheckCell(int col, const QString& text, const Variant& row) override;
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    void AfterColUpdate(int col) override;
    GridDecision BeforeUpdate() override;
    KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void LostFocus() override;
    void PostEvent(int message) override;

private:
    bool OnLastRow() const;
    // Tab while this window edits: commits the row and moves on. False when no edit is open.
    bool TabInEdit();
    // Commits the open row; false when a check refused it (the row stays in edit).
    bool CommitOpenRow();
};
