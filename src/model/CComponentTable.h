#pragma once

#include <QList>
#include <QString>

#include "model/CColorTable.h"
#include "model/CTable.h"

// The components of one netlist between two of its wires.
class CComponentTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Components;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 10;
    enum Column : int32_t {
        colType = 0,
        colNumber = 1,
        colWire1 = 2,
        colWire2 = 3,
        colValue = 4,
        colLowerTol = 5,
        colUpperTol = 6,
        colParameter = 7,
        colSequence = 8,
        colNetlist = 9
    };

    // Answered by CheckField and CheckRecord when a check could not be made at all (no own
    // netlist, or a table it consults is missing). It is no verdict on the value: the check
    // stops there, shows no box, and the caller reports the failure itself.
    static constexpr int32_t kCheckFailed = -1;

    // The document keeps Value in 16 bits: a larger value could not be saved.
    static constexpr int32_t kMaxValue = 32767;

    // One entry of the Type column's value list.
    using ValueItem = CColorTable::ValueItem;

    CComponentTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not. The
    // texts are trimmed.
    bool AddRecord_v1(int16_t iRowNumber, const QString& ComponentType, int16_t ComponentNum,
                      const QString& Wire1, const QString& Wire2, int16_t iValue, int16_t LowerTol,
                      int16_t uppertol, const QString& stParameter, int32_t sequenceNum,
                      int16_t netlist);

    // Whether the document's component library holds the device type (trimmed, any letter
    // case).
    static bool ComponentExists(Document& document, const QString& stComponent);

    // The Type column's value list: one item per entry of the document's library, in library
    // order, value and shown text both the entry's name as stored.
    static void FillComponentValueItems(Document& document, QList<ValueItem>& vItems);

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    // Type: 71 when the library lacks it. Wires: 72 when the wire already joins two places
    // (pins, splices, component sides of the own netlist), else 70 when its
    // wire table lacks it. Both replace the definition's code.
    void FieldRules(FieldCheck& check) override;
    bool ShowsInBox(int32_t code) const override { return code != kCheckFailed; }

private:
    void WireRules(FieldCheck& check, const QString& wire);
};
