/*
 * Holds the fixed electrical test sets, in which a set's number is always its row. The constructor
 * shares one static list of field definitions. AddRecord_v1 and StoreRow write a row while
 * ignoring any number a file held. ReDimGrid writes the row number into blank number cells.
 * ProvideSets pads the table to kSets rows with zero values, and IsFilled tells whether a set
 * holds any nonzero or non-blank value.
 */
#include "model/CTestParameterTable.h"

#include "model/modText.h"

// The definitions cover columns 0 to 4; item k defines column k-1, and the Sequence and Netlist
// columns have no entry.
CTestParameterTable::CTestParameterTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(0, false, 0),
        NewFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(2)), Variant(int16_t(12))),
        NewFieldDef(CFieldDef::Decimal, true, 4, Variant(0.04), Variant(int16_t(6))),
        NewFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10))),
        NewFieldDef(CFieldDef::Decimal, true, 5, Variant(int16_t(0)), Variant(int16_t(10))),
    };
    FieldDefs.Share(kDefinitions);
}

bool CTestParameterTable::AddRecord_v1(int16_t iRowNumber, int16_t Index, double DriveVoltage,
                                       double SinkCurrent, double Threshold1, double Threshold2,
                                       int32_t sequenceNum, int16_t netlist) {
    (void)Index;  // a document saved with its sets numbered 0 still sends row k as set k
    // Checking the last column confirms both that the row exists and that the grid is wide enough
    // for all seven writes.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    // The number comes from the row, not from Index: row 3 stores 3 even when the file held 2.
    gridarray.Set(iRowNumber, colIndex, Variant(iRowNumber));
    gridarray.Set(iRowNumber, colTestVoltage, Variant(DriveVoltage));
    gridarray.Set(iRowNumber, colTestCurrent, Variant(SinkCurrent));
    gridarray.Set(iRowNumber, colThreshold1, Variant(Threshold1));
    gridarray.Set(iRowNumber, colThreshold2, Variant(Threshold2));
    gridarray.Set(iRowNumber, colSequence, Variant(sequenceNum));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}

bool CTestParameterTable::ReDimGrid(int16_t rows, int16_t columns) {
    if (!CTable::ReDimGrid(rows, columns)) return false;
    // Only grids that have the number column are numbered. Cells that already hold a number are
    // left alone, so growing from 2 to 4 rows numbers only rows 3 and 4.
    if (columns > colIndex) {
        for (int16_t r = 1; r <= rows; ++r) {
            if (gridarray.At(r, colIndex).IsEmpty()) gridarray.Set(r, colIndex, Variant(r));
        }
    }
    return true;
}

void CTestParameterTable::ProvideSets() {
    const int16_t had = int16_t(gridarray.RowCount());
    // The table is left unchanged when it already has kSets or more rows, or when its width
    // differs from kColumns, because in that case the column constants might not fit.
    if (had >= kSets || gridColumns != kColumns) return;
    // This is a virtual call, so the override numbers the new rows; the loop below only zeroes
    // their four values. For example, with 12 rows, rows 13 to 15 are added.
    ReDimGrid(kSets, gridColumns);
    for (int16_t r = had + 1; r <= kSets; ++r) {
        for (int c = colTestVoltage; c <= colThreshold2; ++c) gridarray.Set(r, c, Variant(0.0));
    }
}

bool CTestParameterTable::IsFilled(int row) const {
    for (int c = colTestVoltage; c <= colThreshold2; ++c) {
        const Variant& cell = gridarray.At(row, c);
        // Blank and Null cells are skipped, and numbers count only when nonzero. Cells of 0.0, ""
        // and "  " give false, while a non-numeric "abc" gives true.
        if (cell.IsEmpty() || cell.IsNull()) continue;
        bool number = false;
        const double value = cell.ToDouble(&number);
        if (!number) {
            if (!Trim(cell.ToString()).isEmpty()) return true;
        } else if (value != 0) {
            return true;
        }
    }
    return false;
}

bool CTestParameterTable::StoreRow(int16_t row, const RowCells& cells,
                                   RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    // The row limit argument is ignored, and the Index read from the cells is discarded by
    // AddRecord_v1.
    return AddRecord_v1(row, cells.Integer(colIndex), cells.Real(colTestVoltage),
                        cells.Real(colTestCurrent), cells.Real(colThreshold1),
                        cells.Real(colThreshold2), cells.Long(colSequence),
                        cells.Integer(colNetlist));
}
