#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/CTable.h"
#include "platform/HashSlots.h"

// The fixture connections of one netlist: analyzer test point to connector pin. Columns 5 and 6
// show the connector and pin MAIN has on the same test point (split view).
//
// Test points are texts "B-PPP": board 0-15 without leading zeros, a dash, point 000-127 in
// three digits; after point 127 of a board comes point 000 of the next.
class CFixtureTable : public CTable {
public:
    static constexpr TableKind kKind = TableKind::Fixture;
    static constexpr int16_t kTableIndex = int16_t(kKind);
    static constexpr int16_t kColumns = 7;
    enum Column : int32_t {
        colTestPoint = 0,
        colConnector = 1,
        colPin = 2,
        colSequence = 3,
        colNetlist = 4,
        colMainConnector = 5,
        colMainPin = 6
    };
    // Validation codes of this table.

    // True: the netlist uses MAIN's fixture connections instead of its own rows. Nothing in
    // this class reads it; the writers, the compile and the window do.
    bool gridMain = false;

    CFixtureTable();

    // Writes row iRowNumber (which must exist: ReDimGrid first); false when it does not. The
    // point is stored in its canonical form (the empty text when it is no valid point), the
    // names trimmed, columns 5 and 6 empty.
    bool AddRecord_v1(int16_t iRowNumber, QString point, Variant Connector, Variant Pin,
                      int32_t sequenceNum, int16_t netlist);

    // Rebuilds the whole table from the current netlist's connectors, pins, groups and
    // switches (CAutoGen), then refreshes every netlist's pin test points. Answers whether the
    // table's window is to come up to show the new rows (MAIN's table, rows generated). What
    // stopped it, or the warnings, go into `report` for the command to show.
    bool AutoGen(MessageReport& report);

    // The fixture table whose connections a netlist's pins use: its own, or MAIN's when its
    // own is linked to MAIN (gridMain). nullptr when there is none.
    static const CFixtureTable* UsedBy(const CNetList* netlist);

    // Whether a value reads as a test point of board 0-15 and point 0-127: the text before the
    // last four characters is the board, the last three the point (the dash is not looked at).
    static bool CheckTestPoint(const Variant& TestPoint);
    // The test point (column 0) of the first row whose trimmed connector and pin equal the
    // trimmed arguments (exact, case counts); "NONE" when no row has that connector pin.
    QString GetMuxPoint(const QString& ConnectorName, const QString& PinName) const;
    // The canonical form of a typed or stored test point; "" when it is none.
    static QString GetTestPoint(const QString& TestPoint);
    // The point after a "B-PPP" text (0-127 gives 1-000). Past board 15 it tells "Maximum Test
    // Pin value exceeded" into `report` and still answers the point (15-127 gives 16-000). A
    // text without that form is read through GetTestPoint first; one that is no test point at
    // all gives "".
    static QString GetNextTestPoint(const QString& TestPoint, MessageReport& report);
    // Fills columns 5 and 6 of every row from MAIN's fixture table (the window calls it while
    // its view of MAIN shows).
    void UpdateTableSplits();
    // MAIN's connector and pin on the test point `point` (the last such row), for the row being
    // edited; both "" when MAIN has none.
    struct MainSplit {
        QString connector;
        QString pin;
    };
    MainSplit MainSplitOf(const QString& point) const;

    // Not empty, only digits 0-9 and at most one "-".
    static bool IsDigitsAndDash(const QString& text);

    int32_t SequenceColumn() const override { return colSequence; }
    int32_t NetlistColumn() const override { return colNetlist; }

protected:
    bool StoreRow(int16_t row, const RowCells& cells,
                  RowLimitRefusals::Gathering* refusals) override;
    void FieldRules(FieldCheck& check) override;
    // NoConnector is answered by the window's add-new dialog, never by a box of the table.
    bool ShowsInBox(int32_t code) const override;
    // The pin column gets the row's connector, every other column the row's test point.
    int32_t CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) override;

private:
    // GetMuxPoint's answers for the rows as they stand at gridarray's revision `revision`: a
    // reader filling thousands of pins then looks each one up instead of walking the table.
    // The first row of each connector pin, found by the hash of its trimmed texts. Made at the
    // first look-up, and as large as the rows need: a document holds a fixture table in each of
    // up to 32,767 netlists, most never looked in.
    struct MuxEntry {
        QString connector;
        QString pin;
        QString point;
    };
    struct MuxIndex {
        std::vector<MuxEntry> entries;
        HashSlots lookup;
        std::uint64_t revision = 0;
        std::uint32_t last = 0;  // the entry the last look-up found (0: none)
    };
    mutable std::unique_ptr<MuxIndex> mux_;
};
