#pragma once

#include <QString>

#include "model/CTable.h"

// The connector pins of one netlist, the wire on each pin and its analyzer test point.
class CFixtureTable;

class CPinTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Pins;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 6;
    enum Column : int32_t {
        colConnector = 0,
        colPin = 1,
        colWire = 2,
        colTestPoint = 3,
        colSequence = 4,
        colNetlist = 5
    };

    CPinTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not. The
    // test point comes from the current netlist's fixture table ("NONE" when it has none).
    // The texts are taken by value: a reader hands them over without counting references.
    bool AddRecord_v1(int16_t iRowNumber, QString ConnectorName, QString PinName, QString WireName,
                      int32_t sequenceNum, int16_t netlist);
    // Every row's test point again, from the fixture table of the netlist current now.
    void UpdateMuxPoints();
    // Every row's test point again, from `fixture` ("NONE" throughout without one).
    void UpdateMuxPoints(const CFixtureTable* fixture);
    // The test points of every netlist's pins of the document, each from the fixture table that
    // netlist uses (CFixtureTable::UsedBy); each Pins grid repaints.
    static void UpdateAllMuxPoints(Document& document);

    // CheckField: optData2 is the edited row's connector, optData3 its pin. CheckRecord: the
    // common row check, handing every column the row's connector and pin; the warnings 112 and
    // 113 do not end it, so a row whose only findings are warnings answers 0.

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
    // Code 30 is answered by the window's add-new dialog, never by a box of the table.
    bool ShowsInBox(int32_t code) const override;
    int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) override;
    bool EndsRowCheck(int32_t code) const override;

private:
    // Some row other than `row` lists exactly this connector and pin with the wire "(none)".
    bool IsPinUnconnectedElsewhere(const QString& connector, const QString& pin, int32_t row,
                                   CellMatchIndex* index) const;
    // From the fixture of its document's current netlist.
    QString MuxPoint(const QString& connector, const QString& pin) const;
};
