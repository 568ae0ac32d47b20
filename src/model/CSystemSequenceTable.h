#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/CTable.h"

// The sequence instruction list (MAIN only): the commands a sequence step may use, loaded from
// VORN.SQI for each document. Not stored in the document: no RecordIndex; no field
// definitions, no CheckField/CheckRecord, no Sequence and Netlist columns.
class CSystemSequenceTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::SequenceList;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colCommand = 0,
        colType1 = 1,
        colType2 = 2,
        colLowValue = 3,
        colHighValue = 4,
        colDescription = 5,
        colVersion = 6
    };

    CSystemSequenceTable();
    bool HasChecks() const override { return false; }
    int32_t SequenceColumn() const override { return -1; }
    int32_t NetlistColumn() const override { return -1; }

    // Writes the seven texts as they are into row iRowNumber (which must exist); false when
    // it does not.
    bool AddRecord_v1(int16_t iRowNumber, const QString& Command, const QString& Type1,
                      const QString& Type2, const QString& LowValue, const QString& HighValue,
                      const QString& Description, const QString& Version);

    // Type2 of the first row whose command, trimmed and upper-cased, equals stCommand trimmed
    // and upper-cased; -1 when none matches (or its type is no whole 16-bit number).
    int16_t GetCommandType(const QString& stCommand) const;
    // Description of the first row matched as by GetCommandType, as stored (trailing blanks
    // kept); "" when none matches.
    QString GetCommandDescription(const QString& stCommand) const;
    // The command is a macro of the macro library (type 6 or 7).
    bool IsMacro(const QString& instruction) const;
    // The command drop-down's rows: xArr becomes one row per list row, in list order, holding
    // the trimmed command (column 0) and the trimmed description (column 1). Row k of xArr is
    // list row k; an empty list leaves xArr without rows.
    void FillValueItems(RecordArray& xArr) const;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;

private:
    // First row whose command matches (trimmed, any letter case); 0 when none.
    int FindCommand(const QString& stCommand) const;

    // The commands trimmed and upper-cased, by row, as they stood at gridarray's revision
    // commandsRevision_: every step of a sequence looks its command up twice, so a sequence
    // read from a file would otherwise make the list's texts over again for each step.
    mutable std::vector<QString> commands_;
    mutable std::uint64_t commandsRevision_ = 0;
    mutable bool commandsValid_ = false;
};
