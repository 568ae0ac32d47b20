#pragma once

#include "model/CTable.h"

// The numbered sets of electrical test values (MAIN only). The rows come with the document;
// column 0 is read-only and the four values have only their definitions' limits. A set's number
// is its row: the compile sends row k as set k, so the number cell always shows the row,
// whatever a file held.
class CTestParameterTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::TestParameters;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    // The sets a document offers: the window adds none, so they are there from the start.
    static constexpr int16_t kSets = 15;
    enum Column : int32_t {
        colIndex = 0,
        colTestVoltage = 1,
        colTestCurrent = 2,
        colThreshold1 = 3,
        colThreshold2 = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CTestParameterTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first), the four values as they are,
    // numbered by the row (Index, the number a file held, is not kept); false when the row does
    // not exist.
    bool AddRecord_v1(int16_t iRowNumber, int16_t Index, double DriveVoltage, double SinkCurrent,
                      double Threshold1, double Threshold2, int32_t sequenceNum, int16_t netlist);

    // Sizes the table as CTable does; every row shows its number.
    bool ReDimGrid(int16_t rows, int16_t columns) override;

    // A table with fewer than kSets rows gets the missing sets, numbered, their values 0 (what a
    // set not filled in reads back as from a document).
    void ProvideSets();

    // Whether the user filled in the set of `row`: a value that is neither blank nor 0 (no set
    // can have a test voltage of 0).
    bool IsFilled(int row) const;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
};
