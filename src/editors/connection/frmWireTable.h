#pragma once

#include "editors/common/TableEditorWindow.h"
#include "editors/connection/ColorColumnController.h"

// The Wires window: one row per wire with its base and stripe colour (colour columns), wire
// names numbered by Next (F5), Edit Colors, and a single-row Del through the Delete Wire
// dialog.
class frmWireTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmWireTable();
    static TableEditorDescription Describe();

    ColorColumnController& ColorColumns() { return colors_; }
    // Edit Colors.
    void cmdEdit_Click() { colors_.ShowColorWindow(); }

protected:
    void Loaded() override;
    bool DeleteOneRow(int row) override;

    KeyDecision KeyPress(int16_t key) override;
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void AddNewRowStarted() override;
    GridDecision BeforeUpdate() override;
    // The Delete Wire dialog is the confirmation: the grid's own delete asks nothing.
    GridDecision BeforeDelete() override { return GridDecision::Proceed(); }
    void ValueItemError(int col, const QString& text) override;
    void PostEvent(int message) override;
    void GotFocus() override;

private:
    ColorColumnController colors_;
};
