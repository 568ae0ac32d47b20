#include "model/CSystemSequenceTable.h"

#include "model/modText.h"

CSystemSequenceTable::CSystemSequenceTable() : CTable(kTableIndex, kRecordIndex, kColumns) {}

bool CSystemSequenceTable::AddRecord_v1(int16_t iRowNumber, const QString& Command,
                                        const QString& Type1, const QString& Type2,
                                        const QString& LowValue, const QString& HighValue,
                                        const QString& Description, const QString& Version) {
    if (!gridarray.IsValid(iRowNumber, colVersion)) return false;
    const QString cells[] = {Command, Type1, Type2, LowValue, HighValue, Description, Version};
    for (int col = 0; col < kColumns; ++col) gridarray.Set(iRowNumber, col, Variant(cells[col]));
    return true;
}

int16_t CSystemSequenceTable::GetCommandType(const QString& stCommand) const {
    const QString wanted = UTrim(stCommand);
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        VariantError error = VariantError::None;
        if (UTrim(gridarray.At(row, colCommand).ToString(&error)) != wanted) continue;
        // A damaged type (not a whole 16-bit number) counts as an unknown command.
        const int16_t type = gridarray.At(row, colType2).ToInteger(&error);
        return error == VariantError::None ? type : int16_t(-1);
    }
    return -1;
}
