#pragma once

#include <QString>

#include "model/CTable.h"

// The wires of one netlist with their base and stripe colours.
class CWireTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Wires;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 5;
    enum Column : int32_t {
        colWire = 0,
        colBaseColor = 1,
        colStripeColor = 2,
        colSequence = 3,
        colNetlist = 4
    };

    CWireTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not. The
    // colours are kept as given ("---" becomes "(none)"); the wire name is trimmed.
    // The texts are taken by value: a reader hands them over without counting references.
    bool AddRecord_v1(int16_t iRowNumber, QString Wire, QString baseColor, int32_t sequenceNum,
                      int16_t netlist, QString stripeColor);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
};
