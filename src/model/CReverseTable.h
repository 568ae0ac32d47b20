#pragma once

#include <QString>

#include "model/CTable.h"

// The numbered reversible pairs of connector pins of one netlist.
class CReverseTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Reversible;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colNumber = 0,
        colConnector1 = 1,
        colPin1 = 2,
        colConnector2 = 3,
        colPin2 = 4,
        colSequence = 5,
        colNetlist = 6
    };

    // A warning the editor window writes into the status bar; never boxed, and a row check
    // counts it as 0.

    CReverseTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not. The
    // four texts are trimmed; the Sequence is kept as text.
    bool AddRecord_v1(int16_t iRowNumber, int16_t ID, const QString& Connector1,
                      const QString& Pin1, const QString& Connector2, const QString& Pin2,
                      int32_t sequenceNum, int16_t netlist);

    // Cell check. Besides the edited row (optData1) the rules need the rest of the row:
    // optData2 the connector of the end `fld` belongs to, optData3 the connector and optData4
    // the pin of the other end. For Pin 2 that is columns 3, 1 and 2; for every other column
    // columns 1, 3 and 4. RowContext() gives them for a row as edited.
    using CTable::CheckField;

    // optData2..4 for column `fld` from the texts of a whole row (columns 0..4 at least).
    struct Context {
        QString ownConnector;
        QString otherConnector;
        QString otherPin;
    };
    static Context RowContext(int32_t fld, const QString& connector1, const QString& pin1,
                              const QString& connector2, const QString& pin2);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
    bool ShowsInBox(int32_t code) const override;
    // Hands each column the three cells of the edited row; PinNotInPinTable counts as Valid.
    int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) override;

private:
    // 36 when another row holds the end (same side only) or the pair joins a pin to itself.
    void EndRules(FieldCheck& check, const QString& pin, int32_t connectorCol, int32_t pinCol);
};
