/*
 * Base fixture for the Connectors and Switches window tests. SetUp sets the four parameters to 1
 * and activates the MDI area. Helpers fill MAIN's Connectors table and the matching Switches rows
 * and read both back as text. A scoped 96-DPI screen makes twips convert at 15 a pixel, so layout
 * checks can divide twips by 15.
 */
#pragma once

// The MAIN netlist with its Connectors and Switches windows, at 15 twips a pixel, with
// "Switches", "SwitchType", "LampPin" and "GridLocation" 1.
#include "ScopedScreen.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmConnectorTable.h"
#include "editors/connection/frmSwitchTable.h"
#include "model/CConnectorTable.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "platform/widgets/Twips.h"

class ConnectorWindowsFixture : public TableWindowFixture {
protected:
    // Registering the connection forms lets TableFormOf and Open build the Connectors and Switches
    // windows.
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        Param("Switches", 1);
        Param("SwitchType", 1);
        Param("LampPin", 1);
        Param("GridLocation", 1);
        // The MDI area is made the active window, so the key presses in the tests reach its
        // windows.
        QApplication::setActiveWindow(area_.get());
    }
    static void Param(const char* name, int value) {
        // Parameters are stored as 16-bit integers.
        State().ParamList().SetVal(QString::fromLatin1(name), Variant(int16_t(value)));
    }
    CConnectorTable& Connectors() { return *main_->ConnectorTable; }
    CSwitchesTable& Switches() { return *main_->SwitchesTable; }
    frmConnectorTable* ConnectorWindow() {
        return dynamic_cast<frmConnectorTable*>(TableFormOf(Connectors()));
    }
    frmSwitchTable* SwitchWindow() {
        return dynamic_cast<frmSwitchTable*>(TableFormOf(Switches()));
    }

    // Rows "name pins switches"; each connector's switch rows DS1.. with "COM".
    void SetConnectors(std::initializer_list<std::pair<const char*, int>> rows) {
        Connectors().ReDimGrid(0, CConnectorTable::kColumns);
        Switches().ReDimGrid(0, CSwitchesTable::kColumns);
        for (const auto& [name, switches] : rows) {
            RecordArray& c = Connectors().gridarray;
            const int r = c.AppendRow();
            c.Set(r, 0, Variant(QString::fromLatin1(name)));
            c.Set(r, 1, Variant(QStringLiteral("4")));
            c.Set(r, 2, Variant(QString::number(switches)));
            for (int s = 1; s <= switches; ++s) {
                RecordArray& w = Switches().gridarray;
                const int sr = w.AppendRow();
                w.Set(sr, 0, Variant(QString::fromLatin1(name)));
                w.Set(sr, 1, Variant(QStringLiteral("DS%1").arg(s)));
                w.Set(sr, 2, Variant(QStringLiteral("COM")));
                w.Set(sr, 3, Variant(int32_t(s)));
            }
        }
    }
    // "connector switch common" of every switch row.
    QStringList SwitchRows() {
        QStringList rows;
        const RecordArray& w = Switches().gridarray;
        for (int r = 1; r <= w.RowCount(); ++r) {
            rows << QStringLiteral("%1 %2 %3")
                        .arg(GridModel::VariantText(w.At(r, 0)), GridModel::VariantText(w.At(r, 1)),
                             GridModel::VariantText(w.At(r, 2)));
        }
        return rows;
    }
    QString Cell(const CTable& table, int row, int col) {
        return GridModel::VariantText(table.gridarray.At(row, col));
    }
    // The screen is 96 DPI and an inch is 1440 twips, so 1440 / 96 = 15 twips a pixel.
    ScopedScreen screen_{96, 96};  // 15 twips a pixel
};
