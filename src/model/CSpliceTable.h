#pragma once

#include <QString>

#include "model/CTable.h"

// The splices of one netlist: one row per wire end joined in a splice.
class CSpliceTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 7;
    static constexpr int16_t kRecordIndex = 110;
    static constexpr int16_t kColumns = 4;
    enum Column : int32_t { colNumber = 0, colWire = 1, colSequence = 2, colNetlist = 3 };

    CSpliceTable();
    // What the window shows over each column, by array column.
    static const ColumnHeadings& KindHeadings();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not.
    // The text is taken by value: a reader hands it over without counting references.
    bool AddRecord_v1(int16_t iRowNumber, int16_t SpliceNum, QString WireName, int32_t sequenceNum,
                      int16_t netlist);

protected:
    void FieldRules(FieldCheck& check) override;
};
