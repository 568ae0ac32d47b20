#pragma once

#include <QString>

#include "model/CTable.h"

// The splices of one netlist: one row per wire end joined in a splice.
class CSpliceTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Splices;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 4;
    enum Column : int32_t { colNumber = 0, colWire = 1, colSequence = 2, colNetlist = 3 };

    CSpliceTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not.
    // The text is taken by value: a reader hands it over without counting references.
    bool AddRecord_v1(int16_t iRowNumber, int16_t SpliceNum, QString WireName, int32_t sequenceNum,
                      int16_t netlist);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
};
