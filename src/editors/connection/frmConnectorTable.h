#pragma once

#include <QSet>
#include <QStringList>

#include "editors/common/TableEditorWindow.h"

class CSwitchesTable;
class QPushButton;

// The Connectors window: one row per connector of the netlist. Next (F5) names connectors on
// from "P0"; the optional columns follow the document parameters; while "Switches" is 1 each
// committed row gets as many switch rows as its Switches Qty, and deleting connectors removes
// theirs (Edit Switches shows them).
class frmConnectorTable final : public TableEditorWindow {
    Q_OBJECT
public:
    frmConnectorTable();
    static TableEditorDescription Describe();

    // Shows Switches Qty, Lamp Board, Lamp Point and Grid by "Switches", "LampPin" and
    // "GridLocation" (only Connector and Pins Qty while the wizard runs), and Edit Switches by
    // "Switches".
    void SetVisibleColumns() override;
    // Loads as every table window and applies the present parameters: a window shown again
    // never keeps the columns of an earlier setting.
    void Show() override;
    void DeleteLines() override;
    // Shows the current netlist's Switches window.
    void cmdEdit_Click();
    // Removes every switch row of the current netlist whose connector is exactly one of `names`
    // (one pass over the switches however many connectors go).
    void DeleteConnectorSwitches(const QSet<QString>& names);

protected:
    GridDecision BeforeColUpdate(int col, const QString& text) override;
    GridDecision BeforeRowColChange() override;
    GridDecision BeforeUpdate() override;
    GridDecision BeforeDelete() override;
    void AfterDelete() override;

private:
    // A new row started in the add-new line and not yet committed.
    bool NewRowPending() const;
    CSwitchesTable* CurrentSwitches() const;

    QPushButton* editButton_ = nullptr;
};
