#pragma once

#include <QString>

#include "model/CTable.h"
#include "model/RowLimitRefusals.h"

// The operator messages (MAIN only), with the two label message arrays beside them.
class CMessageTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Messages;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 4;
    enum Column : int32_t { colNumber = 0, colMessage = 1, colSequence = 2, colNetlist = 3 };

    // Rows and message numbers beyond this are refused by AddRecord_v1.
    static constexpr int16_t kMaxMessages = 1024;
    // The numbers the Number column takes (and so the Messages window): what a refused number
    // is told to use instead.
    static constexpr int16_t kLowestNumber = 0;
    static constexpr int16_t kHighestNumber = kMaxMessages - 1;

    // Label messages of the two label commands (document records 81 and 82); same columns.
    // Whoever fills them first sizes them (20 rows).
    RecordArray plabelarray{0, kColumns};
    RecordArray plabel2array{0, kColumns};

    CMessageTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first), the message trimmed. A row or
    // number over 1024 is refused with a box told into Refusals() for the caller to show
    // ("Record:<row> not added." / "Maximum number of messages is 1024."), or counted in a read's
    // `refusals` for one box at its end; false then, and when the row does not exist.
    bool AddRecord_v1(int16_t iRowNumber, int16_t ID, const QString& Message, int32_t sequenceNum,
                      int16_t netlist, RowLimitRefusals::Gathering* refusals = nullptr);
    // The same into plabelarray / plabel2array, without a limit; false when the row does not
    // exist.
    bool AddPLabelRecord_V1(int16_t iRowNumber, int16_t ID, const QString& Message,
                            int32_t sequenceNum, int16_t netlist);
    bool AddPLabel2Record_V1(int16_t iRowNumber, int16_t ID, const QString& Message,
                             int32_t sequenceNum, int16_t netlist);

    // The text, as stored, of the first row whose number equals iParam (compared as numbers:
    // a number stored as text matches too); "" when none does.
    QString GetMessage(int16_t iParam) const;

    // Also releases both label arrays.
    void Destroy() override;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    // Number: 11 when another row holds it.
    void FieldRules(FieldCheck& check) override;
};
