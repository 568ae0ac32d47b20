/*
 * Gives the code table its four field definitions, shared by every code table, and writes rows
 * through AddRecord_v1, which trims the four texts and refuses a row the grid lacks. StoreRow
 * passes a read row's cells straight to AddRecord_v1, with no row limit to check. IsManualCode
 * takes the first netlist of Manual type and looks for a row whose NetList cell equals the given
 * name, compared upper-cased.
 */
#include "model/CCodeTable.h"

#include "model/CNetList.h"
#include "model/Document.h"
#include "model/NetlistCollection.h"
#include "model/modText.h"
#include "model/modValidation.h"

CCodeTable::CCodeTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, false, 24, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, false, 50, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

bool CCodeTable::AddRecord_v1(int16_t iRowNumber, const QString& NetName, const QString& Command,
                              const QString& Parameters, const QString& Notes, int32_t sequenceNum,
                              int16_t netlist) {
    // The row is checked against the last column, colNetlist, so a row number the grid lacks
    // answers false before any cell is written.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    return gridarray.SetRowCells(iRowNumber, Trim(NetName), Trim(Command), Trim(Parameters),
                                 Trim(Notes), sequenceNum, netlist);
}

bool IsManualCode(const QString& name, const NetlistCollection& netlists) {
    // The manual netlist is known by its type, not by a name that happens to contain "MANUAL".
    const CNetList* manual = nullptr;
    // The loop stops at the first Manual netlist; null entries are passed over, and with no Manual
    // netlist at all, manual stays null.
    for (const std::shared_ptr<CNetList>& netlist : netlists) {
        if (netlist && netlist->netlistType == NetlistType::Manual) {
            manual = netlist.get();
            break;
        }
    }
    const CCodeTable* code = CTable::LiveTable<CCodeTable>(manual);
    // Any case without a live code table, including no Manual netlist, answers false.
    if (!code) return false;

    const QString wanted = name.toUpper();
    // Rows 1 to RowCount are scanned, and the first matching row answers true: "manual" matches a
    // row holding "Manual", but not one holding " Manual".
    for (int row = 1; row <= code->gridarray.RowCount(); ++row) {
        if (NullToString(code->gridarray.At(row, CCodeTable::colNetList)).toUpper() == wanted) {
            return true;
        }
    }
    return false;
}

bool CCodeTable::StoreRow(int16_t row, const RowCells& cells,
                          RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    // The cells are read with the types AddRecord_v1 takes: Long for the sequence and Integer for
    // the netlist.
    return AddRecord_v1(row, cells.Text(colNetList), cells.Text(colCommand),
                        cells.Text(colParameters), cells.Text(colNotes), cells.Long(colSequence),
                        cells.Integer(colNetlist));
}
