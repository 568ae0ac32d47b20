/*
 * Tests the switches table of a connector netlist. AddNewSwitch grows or shrinks one connector's
 * switch rows to a requested count and numbers new names from the highest "DS"+digits name.
 * GetExtraSwitchNames produces the same names into a list instead. The tests also cover field and
 * record check codes and the 16-bit row and 32-bit number limits. Rows() renders each row as
 * "connector/switch/common/sequence" and also checks that the fifth column stays empty. The
 * SwitchType parameter chooses the common: "COM" for types 1 and 2, and a per-switch "DSn-" for
 * type 3.
 */
#include "ConnTestSupport.h"
#include "model/CConnectorTable.h"
#include "model/CSwitchesTable.h"

namespace {

class SwitchesTableTest : public ConnTest {
protected:
    CSwitchesTable& Switches() { return *Net().SwitchesTable; }

    // "connector/switch/common/sequence" per row, column 4 must stay empty.
    QStringList Rows() {
        // The fifth grid column has no field definition; each row is checked to leave it empty.
        QStringList out;
        for (int r = 1; r <= Switches().gridarray.RowCount(); ++r) {
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(Cell(Switches(), r, 0), Cell(Switches(), r, 1), Cell(Switches(), r, 2),
                            Cell(Switches(), r, 3));
            EXPECT_TRUE(Switches().gridarray.At(r, 4).IsEmpty()) << "row " << r;
        }
        return out;
    }
};

TEST_F(SwitchesTableTest, NewTableHasFiveColumnsAndNoRows) {
    // There are five grid columns but only four field definitions, one for each of the columns
    // Rows() shows.
    EXPECT_EQ(Switches().gridColumns, 5);
    EXPECT_EQ(Switches().gridarray.RowCount(), 0);
    EXPECT_EQ(Switches().FieldDefs.Count(), 4);
}

TEST_F(SwitchesTableTest, AddRecordTrimsTheNames) {
    Switches().ReDimGrid(1, Switches().gridColumns);
    // The names are stored trimmed, while the 9 and the 2 keep their 32-bit and 16-bit types.
    EXPECT_TRUE(Switches().AddRecord_v1(1, " J1 ", " DS1", "COM ", 9, 2));
    EXPECT_EQ(Switches().gridarray.Row(1),
              (std::vector<Variant>{"J1", "DS1", "COM", int32_t(9), int16_t(2)}));
    // Row 2 does not exist in a one-row grid.
    EXPECT_FALSE(Switches().AddRecord_v1(2, "J1", "DS2", "COM", 9, 2));
}

TEST_F(SwitchesTableTest, GrowsAndShrinksWithOneCommonForAll) {
    Switches().AddNewSwitch("J1", 3);
    // For a new connector, switches are numbered from DS1, and each sequence value equals its
    // switch number.
    EXPECT_EQ(Rows(), (QStringList{"J1/DS1/COM/1", "J1/DS2/COM/2", "J1/DS3/COM/3"}));
    Switches().AddNewSwitch("J1", 1);
    EXPECT_EQ(Rows(), (QStringList{"J1/DS1/COM/1"}));
    Switches().AddNewSwitch("J1", 3);
    EXPECT_EQ(Rows(), (QStringList{"J1/DS1/COM/1", "J1/DS2/COM/2", "J1/DS3/COM/3"}));
    Switches().AddNewSwitch("J1", 3);
    // Asking again for the count the connector already has leaves the rows as they are.
    EXPECT_EQ(Rows().size(), 3) << "the right count changes nothing";
    // A count of 0 removes every row of the connector.
    Switches().AddNewSwitch("J1", 0);
    EXPECT_EQ(Rows(), QStringList{});
}

TEST_F(SwitchesTableTest, GrowsAndShrinksWithEachSwitchType) {
    struct Case {
        int switchType;
        QStringList three, one;
    };
    // Only type 3 gives each switch its own common, named after the switch with a trailing "-".
    const Case cases[] = {
        {1, {"J1/DS1/COM/1", "J1/DS2/COM/2", "J1/DS3/COM/3"}, {"J1/DS1/COM/1"}},
        {2, {"J1/DS1/COM/1", "J1/DS2/COM/2", "J1/DS3/COM/3"}, {"J1/DS1/COM/1"}},
        {3, {"J1/DS1/DS1-/1", "J1/DS2/DS2-/2", "J1/DS3/DS3-/3"}, {"J1/DS1/DS1-/1"}},
    };
    for (const Case& c : cases) {
        SetParam("SwitchType", c.switchType);
        // The table is emptied between cases, so every SwitchType starts from DS1.
        Switches().ReDimGrid(0, Switches().gridColumns);
        Switches().AddNewSwitch("J1", 3);
        EXPECT_EQ(Rows(), c.three) << "SwitchType " << c.switchType;
        Switches().AddNewSwitch("J1", 1);
        EXPECT_EQ(Rows(), c.one) << "SwitchType " << c.switchType;
        Switches().AddNewSwitch("J1", 3);
        EXPECT_EQ(Rows(), c.three) << "SwitchType " << c.switchType;
    }
}

TEST_F(SwitchesTableTest, NumberingContinuesFromTheHighestDsNumber) {
    struct Case {
        QStringList names;  // existing switch names of J1
        QStringList added;  // names after asking for names.size() + 1... see count
        int count;
    };
    // {DS1, DS5} with count 3 gives one new row, DS6, one past the highest. Only a name that is
    // upper-case "DS" followed by nothing but digits is counted, so SW1, DS, ds4, DSA, "DS 3" and
    // DS2x are all skipped and numbering starts at DS1. A number too large for 32 bits is skipped
    // as well.
    const Case cases[] = {
        {{"DS1", "DS5"}, {"DS1", "DS5", "DS6"}, 3},
        {{"SW1", "SW2"}, {"SW1", "SW2", "DS1"}, 3},
        {{"DS", "ds4"}, {"DS", "ds4", "DS1"}, 3},
        {{"DSA", "DS2"}, {"DSA", "DS2", "DS3"}, 3},
        {{"DS99999999999"}, {"DS99999999999", "DS1"}, 2},
        {{"DS 3", "DS2x"}, {"DS 3", "DS2x", "DS1"}, 3},
    };
    for (const Case& c : cases) {
        Switches().ReDimGrid(0, Switches().gridColumns);
        Switches().ReDimGrid(int16_t(c.names.size()), Switches().gridColumns);
        for (int i = 0; i < c.names.size(); ++i) {
            Switches().AddRecord_v1(int16_t(i + 1), "J1", c.names[i], "COM", 0, 0);
        }
        Switches().AddNewSwitch("J1", int16_t(c.count));
        EXPECT_EQ(Column(Switches(), 1), c.added) << c.names.join(",").toStdString();
    }
}

TEST_F(SwitchesTableTest, NewRowsGoAfterTheConnectorsLastRow) {
    // Fill replaces the rows; J1 has one row and J2 has two.
    Fill(Switches(), {{"J1", "DS1", "COM", int32_t(1)},
                      {"J2", "DS1", "COM", int32_t(1)},
                      {"J2", "DS2", "COM", int32_t(2)}});
    // J1's new DS2 row is inserted straight after J1's last row, ahead of J2's rows.
    Switches().AddNewSwitch("J1", 2);
    EXPECT_EQ(Rows(),
              (QStringList{"J1/DS1/COM/1", "J1/DS2/COM/2", "J2/DS1/COM/1", "J2/DS2/COM/2"}));
    Switches().AddNewSwitch("J3", 1);
    EXPECT_EQ(Rows().last(), "J3/DS1/COM/1") << "a connector without rows goes to the end";
}

TEST_F(SwitchesTableTest, RemovesTheBottomMostRowsOfTheConnector) {
    // J1 owns rows A, C and E; shrinking it to 1 drops E and C from the bottom, so A stays and
    // J2's rows stay.
    Fill(Switches(), {{"J1", "A"}, {"J2", "B"}, {"J1", "C"}, {"J2", "D"}, {"J1", "E"}});
    Switches().AddNewSwitch("J1", 1);
    EXPECT_EQ(Column(Switches(), 1), (QStringList{"A", "B", "D"}));
}

TEST_F(SwitchesTableTest, ConnectorNamesCompareExactly) {
    Fill(Switches(), {{"J1", "DS1"}});
    // "j1" is a different connector, so asking for 0 rows removes nothing from J1.
    Switches().AddNewSwitch("j1", 0);
    EXPECT_EQ(Column(Switches(), 0), (QStringList{"J1"}));
    // The new j1 row is named DS1 although J1 already has a DS1, because numbering counts only the
    // rows of the connector named.
    Switches().AddNewSwitch("j1", 1);
    EXPECT_EQ(Column(Switches(), 0), (QStringList{"J1", "j1"}));
    EXPECT_EQ(Cell(Switches(), 2, 1), "DS1");
}

TEST_F(SwitchesTableTest, ExtraNamesIntoACollectionLeaveTheTableAlone) {
    Fill(Switches(), {{"J1", "DS4"}, {"J1", "DS2"}});
    QStringList names{"KEPT"};
    // Highest is DS4, so two extra names are DS5 and DS6, appended after what the list already
    // held; the table itself gets no rows.
    Switches().GetExtraSwitchNames("J1", 2, &names);
    EXPECT_EQ(names, (QStringList{"KEPT", "DS5", "DS6"}));
    EXPECT_EQ(Switches().gridarray.RowCount(), 2);
    // A count of 0 appends nothing.
    Switches().GetExtraSwitchNames("J1", 0, &names);
    EXPECT_EQ(names.size(), 3);
}

TEST_F(SwitchesTableTest, FieldCheckCodes) {
    // The connector table stores " J1 " with blanks, yet the J1 cases below pass, so connector
    // names are compared trimmed here.
    Fill(*Net().ConnectorTable, {{" J1 ", int16_t(4)}, {"J2", int16_t(4)}});
    Fill(Switches(), {{"J1", "DS2"}, {"J1", "DS1"}, {"J2", "DS3"}, {"J2", "DS1"}, {"J1", "DS5"}});
    // The switch-name cases differ only in the connector handed with them: DS3 passes with J1,
    // because J1 has no DS3, and fails without a connector. DS1 fails with J1, because J1 already
    // has a DS1 in another row.
    const ConnectorFieldCase cases[] = {
        {0, "J1", {}, {}, 0},
        {0, "J9", {}, {}, 30},
        {0, "", {}, {}, 12},
        {0, "J1234567", {}, {}, 10},
        {1, "DS1", int16_t(5), "J1", 37},
        {1, "DS5", int16_t(5), "J1", 0},
        {1, "DS3", int16_t(5), "J1", 0},
        {1, "DS3", int16_t(5), {}, 37},
        {1, "DS2", {}, "0", 0},
        {1, "COM", {}, "J1", 0},
        {1, "", {}, "J1", 12},
        {2, "", {}, {}, 0},
        {2, "ABCDEFG", {}, {}, 10},
        {3, "anything at all", {}, {}, 0},
        {4, "x", {}, {}, 0},
    };
    ExpectFieldCodes(Switches(), cases);
}

TEST_F(SwitchesTableTest, LongConnectorNamesPassWithCommonPerSwitch) {
    Fill(*Net().ConnectorTable, {{"CONN1234", int16_t(4)}});
    // With the default SwitchType, an eight-character connector is refused by length (code 10),
    // although it exists in the connector table.
    EXPECT_EQ(Switches().CheckField(0, Variant("CONN1234"), 1), 10);
    SetParam("SwitchType", 3);
    // Under SwitchType 3 the same name passes, and one character more is refused with the same
    // code as an unknown connector.
    EXPECT_EQ(Switches().CheckField(0, Variant("CONN1234"), 1), 0);
    EXPECT_EQ(Switches().CheckField(0, Variant("CONN12345"), 1), 30);
}

TEST_F(SwitchesTableTest, RecordCheckChecksTheFourGridColumns) {
    Fill(*Net().ConnectorTable, {{"J1", int16_t(4)}});
    Fill(Switches(), {{"J1", "DS1", "COM", int32_t(1)}, {"J1", "DS2", "COM", int32_t(2)}});
    int32_t errCol = -1;
    // EditRow sets the edited texts that CheckRecord reads as edited_.
    EditRow({"J9", "DS2", "COM", "2"});
    // J9 is not in the connector table, so the check stops at column 0.
    EXPECT_EQ(Switches().CheckRecord(edited_, errCol, 1, Variant(int16_t(2)), Variant(int16_t(0))),
              30);
    EXPECT_EQ(errCol, 0);
    errCol = -1;
    EditRow({"J1", "DS1", "COM", "2"});
    EXPECT_EQ(Switches().CheckRecord(edited_, errCol, 1, Variant(int16_t(2)), Variant(int16_t(0))),
              0)
        << "the window hands 0 as the connector: no duplicate is found";
    // With J1 handed as the connector, DS1 collides with row 1's DS1, and the refusal points at
    // the switch column.
    EXPECT_EQ(Switches().CheckRecord(edited_, errCol, 1, Variant(int16_t(2)), Variant("J1")), 37);
    EXPECT_EQ(errCol, 1);
}

}  // namespace

namespace {

TEST_F(SwitchesTableTest, GeneratedRowsStopAtTheLimits) {
    // Row numbers are 16-bit: a table near 32767 rows takes only what fits.
    Switches().ReDimGrid(32765, Switches().gridColumns);
    Switches().AddNewSwitch("J1", 3);
    EXPECT_EQ(Switches().gridarray.RowCount(), 32767);
    EXPECT_EQ(Cell(Switches(), 32767, 1), "DS2");
    // With the table full, J2 gets no row, and nothing beyond 32767 is created.
    Switches().AddNewSwitch("J2", 1);
    EXPECT_EQ(Switches().gridarray.RowCount(), 32767);

    // Switch numbers are 32-bit: nothing wraps past the highest.
    Fill(Switches(), {{"J1", "DS2147483647"}});
    Switches().AddNewSwitch("J1", 2);
    EXPECT_EQ(Column(Switches(), 1), (QStringList{"DS2147483647"}));
    // Starting from 2147483646, only one name fits, and the third switch asked for is never made.
    Fill(Switches(), {{"J1", "DS2147483646"}});
    Switches().AddNewSwitch("J1", 3);
    EXPECT_EQ(Column(Switches(), 1), (QStringList{"DS2147483646", "DS2147483647"}));
}

}  // namespace
