#pragma once

#include <QString>

#include "model/CTable.h"

// The groups of one netlist: group, connector pin and the wire colours at that pin.
class CGroupTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Groups;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colGroup = 0,
        colConnector = 1,
        colPin = 2,
        colBaseColor = 3,
        colStripeColor = 4,
        colSequence = 5,
        colNetlist = 6
    };

    CGroupTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not.
    // Names are trimmed; the colours are kept as given, except that "---" becomes "(none)",
    // also in the caller's variables.
    bool AddRecord_v1(int16_t iRowNumber, const QString& GroupName, const QString& Connector,
                      const QString& PinName, QString& baseColor, int32_t sequenceNum,
                      int16_t netlist, QString& stripeColor);
    bool AddRecord_v1(int16_t iRowNumber, QString GroupName, QString Connector, QString PinName,
                      const QString& baseColor, int32_t sequenceNum, int16_t netlist,
                      const QString& stripeColor);
    // The colour to propose for a new row of the group: the base colour of the group's last
    // row; "(none)" when the group has no row or that colour is empty. currentRow is unused.
    QString GetLastColor(const QString& groupID, const Variant& currentRow = Variant()) const;

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
    // CheckRecord hands every column the row's connector (CheckField's optData2).
    int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) override;
};
