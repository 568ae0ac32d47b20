#pragma once

#include "editors/common/TableEditorWindow.h"

// The Components window: devices of the component library between two wires of the netlist,
// with the library side of a wire cell in the status bar and a button to MAIN's test values.
class frmComponentTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmComponentTable();
    static TableEditorDescription Describe();

    // Shows MAIN's Test Parameters window and gives it the focus.
    void cmdEdit_Click();

protected:
    void Loaded() override;
    bool KeyShowsRecordCount() const override;
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    void DetailAdded(int16_t tableIndex) override;
    void RowColChange() override;
    void Change() override;
    KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    bool OnWireColumn() const;
};
