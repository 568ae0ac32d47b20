#pragma once

#include <QString>

#include "model/CTable.h"

// The connectors of one netlist: name, pin and switch counts, lamp point and grid location.
class CConnectorTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Connectors;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 8;
    enum Column : int32_t {
        colConnector = 0,
        colPins = 1,
        colSwitches = 2,
        colLampBoard = 3,
        colLampPoint = 4,
        colGrid = 5,
        colSequence = 6,
        colNetlist = 7
    };

    CConnectorTable();

    // While "Switches" is 1, brings a connector added through the add-new dialog's switch rows
    // up to its count.
    void DetailSaved(const QStringList& texts) override;
    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not.
    bool AddRecord_v1(int16_t iRowNumber, const QString& Connector, int16_t numPins,
                      int16_t numSwitches, int16_t PDCBoard, int16_t PDCPoint, const QString& grid,
                      int32_t sequenceNum, int16_t netlist);
    // Pin count of the first row named exactly ConnectorID (an empty cell counts 0); 0 when
    // there is none. A pin cell that holds no number answers 0 with *ok false. The row is found
    // through `index` when one is given.
    int32_t GetMaxPins(const QString& ConnectorID, bool* ok = nullptr,
                       CellMatchIndex* index = nullptr) const;
    // The column's definition's form of fldData: text unchanged, integer as a whole number.
    QString FormatField(int32_t fld, const QString& fldData) const;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
};
