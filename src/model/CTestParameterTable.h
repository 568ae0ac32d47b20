#pragma once

#include "model/CTable.h"

// The numbered sets of electrical test values (MAIN only). The rows come with the document;
// column 0 is read-only and the four values have only their definitions' limits.
class CTestParameterTable : public CTable {
public:
    static constexpr int16_t kTableIndex = 10;
    static constexpr int16_t kRecordIndex = 90;
    static constexpr int16_t kColumns = 7;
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

    // Writes row iRowNumber (which must exist: ReDimGrid first), the four values as they are;
    // false when the row does not exist.
    bool AddRecord_v1(int16_t iRowNumber, int16_t Index, double DriveVoltage, double SinkCurrent,
                      double Threshold1, double Threshold2, int32_t sequenceNum, int16_t netlist);
};
