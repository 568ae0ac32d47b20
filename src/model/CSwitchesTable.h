#pragma once

#include <QString>
#include <QStringList>

#include "model/CTable.h"

// The switches of the connectors of one netlist. A connector's rows follow its switch count
// (AddNewSwitch); generated switches are named "DS" and a number.
class CSwitchesTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Switches;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 5;
    enum Column : int32_t {
        colConnector = 0,
        colSwitch = 1,
        colCommon = 2,
        colSequence = 3,
        colNetlist = 4
    };

    CSwitchesTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not.
    bool AddRecord_v1(int16_t iRowNumber, const QString& Connector, const QString& SwitchName,
                      const QString& CommonName, int32_t sequenceNum, int16_t netlist);
    // Makes the connector (compared exactly) have numSwitches rows: removes its bottom-most
    // rows, or adds generated ones after its last row.
    void AddNewSwitch(const QString& ConnectorID, int16_t numSwitches);
    // Makes numSwitches new switch names for the connector, numbered on from its highest
    // "DS" number. Without collNames they are inserted as rows after the connector's last row
    // (or at the end); with it only the names are appended to it and the table is unchanged.
    void GetExtraSwitchNames(const QString& Connector, int16_t numSwitches,
                             QStringList* collNames = nullptr);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
};
