#pragma once

#include <QString>

#include "model/CTable.h"

// The fixture connections of one netlist: analyzer test point to connector pin. Columns 5 and 6
// show the connector and pin MAIN has on the same test point (split view).
class CFixtureTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 2;
    static constexpr int16_t kRecordIndex = 10;
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colTestPoint = 0,
        colConnector = 1,
        colPin = 2,
        colSequence = 3,
        colNetlist = 4,
        colMainConnector = 5,
        colMainPin = 6
    };

    // True: the netlist uses MAIN's fixture connections instead of its own rows.
    bool gridMain = false;

    CFixtureTable();

    // The test point (column 0) of the first row whose trimmed connector and pin equal the
    // trimmed arguments (exact, case counts); "NONE" when no row has that connector pin.
    QString GetMuxPoint(const QString& ConnectorName, const QString& PinName) const;
    int32_t SequenceColumn() const override { return colSequence; }
    int32_t NetlistColumn() const override { return colNetlist; }
};
