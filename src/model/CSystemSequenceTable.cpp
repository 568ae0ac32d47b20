/*
 * Holds the instruction list that sequence steps are looked up in, and answers by command name:
 * its type, its description and whether it is a macro. All lookups go through FindCommand.
 * FindCommand keeps a trimmed, upper-cased copy of the command column and rebuilds it whenever the
 * grid's revision changes, so repeated lookups between edits skip the text work. FillValueItems
 * copies commands and descriptions out for a drop-down.
 */
#include "model/CSystemSequenceTable.h"

#include "model/SequenceCommandType.h"
#include "model/modText.h"
#include "model/modValidation.h"

CSystemSequenceTable::CSystemSequenceTable() : CTable(kKind, kColumns) {}

bool CSystemSequenceTable::AddRecord_v1(int16_t iRowNumber, const QString& Command,
                                        const QString& Type1, const QString& Type2,
                                        const QString& LowValue, const QString& HighValue,
                                        const QString& Description, const QString& Version) {
    // colVersion is the last column, so the test confirms the whole row exists before any cell is
    // written.
    if (!gridarray.IsValid(iRowNumber, colVersion)) return false;
    const QString cells[] = {Command, Type1, Type2, LowValue, HighValue, Description, Version};
    for (int col = 0; col < kColumns; ++col) gridarray.Set(iRowNumber, col, Variant(cells[col]));
    return true;
}

int CSystemSequenceTable::FindCommand(const QString& stCommand) const {
    // The copy is built on first use and rebuilt after any change that moves the grid's revision;
    // between changes, lookups only compare prepared texts.
    if (!commandsValid_ || commandsRevision_ != gridarray.Revision()) {
        commands_.clear();
        for (int row = 1; row <= gridarray.UpperBound(); ++row) {
            commands_.push_back(UTrim(NullToString(gridarray.At(row, colCommand))));
        }
        commandsRevision_ = gridarray.Revision();
        commandsValid_ = true;
    }
    const QString wanted = UTrim(stCommand);
    for (std::size_t n = 0; n < commands_.size(); ++n) {
        // Index 0 holds row 1, hence n + 1. When a command repeats the first match wins, and 0 can
        // mean "none" because rows start at 1.
        if (commands_[n] == wanted) return int(n + 1);
    }
    return 0;
}

int16_t CSystemSequenceTable::GetCommandType(const QString& stCommand) const {
    const int row = FindCommand(stCommand);
    if (row == 0) return -1;
    // A damaged type (not a whole 16-bit number) counts as an unknown command.
    return WholeInteger(gridarray.At(row, colType2)).value_or(int16_t(-1));
}

QString CSystemSequenceTable::GetCommandDescription(const QString& stCommand) const {
    const int row = FindCommand(stCommand);
    return row == 0 ? QString() : NullToString(gridarray.At(row, colDescription));
}

bool CSystemSequenceTable::IsMacro(const QString& instruction) const {
    const int16_t type = GetCommandType(instruction);
    return type == SequenceCommandType::kMacro || type == SequenceCommandType::kMacroWithText;
}

void CSystemSequenceTable::FillValueItems(RecordArray& xArr) const {
    const int rows = gridarray.RowCount();
    // xArr is numbered from 1 like the list, so row k matches list row k; with no rows the loop
    // does nothing.
    xArr = RecordArray(rows, 2);
    for (int row = 1; row <= rows; ++row) {
        xArr.Set(row, 0, Variant(Trim(NullToString(gridarray.At(row, colCommand)))));
        xArr.Set(row, 1, Variant(Trim(NullToString(gridarray.At(row, colDescription)))));
    }
}

bool CSystemSequenceTable::StoreRow(int16_t row, const RowCells& cells,
                                    RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Text(colCommand), cells.Text(colType1), cells.Text(colType2),
                        cells.Text(colLowValue), cells.Text(colHighValue),
                        cells.Text(colDescription), cells.Text(colVersion));
}
