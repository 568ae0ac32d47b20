#pragma once

#include <QString>

#include "model/CTable.h"

class NetlistCollection;

// The manual netlists: runs of compiler-code lines (rows live on "MANUAL NETLISTS"). Its
// checks are those of its field definitions only.
class CCodeTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Code;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 6;
    enum Column : int32_t {
        colNetList = 0,
        colCommand = 1,
        colParameters = 2,
        colNotes = 3,
        colSequence = 4,
        colNetlist = 5
    };

    CCodeTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first), the four texts trimmed; false
    // when the row does not exist.
    bool AddRecord_v1(int16_t iRowNumber, const QString& NetName, const QString& Command,
                      const QString& Parameters, const QString& Notes, int32_t sequenceNum,
                      int16_t netlist);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
};

// Whether `name` is the NetList of a row of the manual netlist of `netlists` (compared
// upper-cased, neither side trimmed). The manual netlist is the first of the set whose
// netlistType is Manual.
bool IsManualCode(const QString& name, const NetlistCollection& netlists);
