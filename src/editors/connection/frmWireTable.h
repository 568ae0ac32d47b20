#pragma once

#include "editors/connection/ColorColumnWindow.h"

// The Wires window: one row per wire with its base and stripe colour (colour columns), wire
// names numbered by Next (F5), Edit Colors, and a single-row Del through the Delete Wire
// dialog.
class frmWireTable final : public ColorColumnWindow {
    Q_OBJECT
public:
    frmWireTable();
    static TableEditorDescription Describe();

protected:
    bool DeleteOneRow(int row) override;
    // The Delete Wire dialog is the confirmation: the grid's own delete asks nothing.
    GridDecision BeforeDelete() override { return GridDecision::Proceed(); }
};
