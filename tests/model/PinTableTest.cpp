#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"

namespace {

class PinTableTest : public ConnTest {
protected:
    CPinTable& Pins() { return *Net().PinTable; }

    // J1 has 4 pins; wires W1..W4 exist.
    void Harness() {
        Fill(*Net().ConnectorTable, {{"J1", int16_t(4)}, {"J2", int16_t(2)}, {"J3", "junk"}});
        Fill(*Net().WireTable, {{"W1"}, {"W2"}, {"W3"}, {"W4"}, {"W5"}});
    }
};

TEST_F(PinTableTest, NewTableHasSixColumnsAndNoRows) {
    EXPECT_EQ(Pins().gridColumns, 6);
    EXPECT_EQ(Pins().gridarray.RowCount(), 0);
    EXPECT_EQ(Pins().FieldDefs.Count(), 4);
}

TEST_F(PinTableTest, AddRecordTakesTheTestPointFromTheCurrentFixture) {
    Fill(*Net().FixtureTable, {{"0-001", "J1", "1"}, {"0-002", " J1 ", " 2 "}});
    Pins().ReDimGrid(3, Pins().gridColumns);
    EXPECT_TRUE(Pins().AddRecord_v1(1, " J1 ", " 1", "W1 ", 70000, 1));
    EXPECT_TRUE(Pins().AddRecord_v1(2, "J1", "2", "(none)", 2, 1));
    EXPECT_TRUE(Pins().AddRecord_v1(3, "J1", "3", "W3", 3, 1));
    EXPECT_EQ(Column(Pins(), 0), (QStringList{"J1", "J1", "J1"}));
    EXPECT_EQ(Column(Pins(), 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(Pins(), 2), (QStringList{"W1", "(none)", "W3"}));
    EXPECT_EQ(Column(Pins(), 3), (QStringList{"0-001", "0-002", "NONE"}));
    EXPECT_EQ(Pins().gridarray.At(1, 4).type(), Variant::Type::Long);
    EXPECT_EQ(Pins().gridarray.At(1, 5).type(), Variant::Type::Integer);
    EXPECT_FALSE(Pins().AddRecord_v1(4, "J1", "4", "W4", 4, 1));
}

TEST_F(PinTableTest, TestPointsComeFromTheNetlistCurrentAtThatMoment) {
    QString name = "V1";
    ASSERT_TRUE(AddNetlist(State(), name));
    std::shared_ptr<CNetList> variant = GetNetlist(State(), "V1");
    ASSERT_NE(variant, nullptr);
    QString mainName = "MAIN";
    (void)SelectNetlist(State(), mainName);
    Fill(*main_->FixtureTable, {{"0-005", "J1", "1"}});
    Fill(*variant->FixtureTable, {{"1-010", "J1", "1"}});
    Fill(*variant->PinTable, {{"J1", "1", "W1", "stale"}, {"J9", "1", "W2", "stale"}});

    variant->PinTable->UpdateMuxPoints();
    EXPECT_EQ(Column(*variant->PinTable, 3), (QStringList{"0-005", "NONE"}));

    QString variantName = "V1";
    (void)SelectNetlist(State(), variantName);
    variant->PinTable->UpdateMuxPoints();
    EXPECT_EQ(Column(*variant->PinTable, 3), (QStringList{"1-010", "NONE"}));
}

TEST_F(PinTableTest, UpdateMuxPointsAnswersWhatGetMuxPointAnswers) {
    CFixtureTable& fixture = *Net().FixtureTable;
    Fill(fixture, {{"0-001", "J1", "1"},
                   {"0-002", "J1", "1"},  // a second row of the same pin: the first wins
                   {"0-003", " J2 ", "A "},
                   {"0-004", "j2", "A"},
                   {"0-005", Variant(), "B"},
                   {"1-000", "J3", int16_t(7)},
                   {"", "J4", "1"}});
    Fill(Pins(), {{"J1", "1"},
                  {"J2", "A"},
                  {" J2", " A "},
                  {"j2", "A"},
                  {"J2", "a"},
                  {"", "B"},
                  {"J3", "7"},
                  {"J4", "1"},
                  {"J5", "1"},
                  {Variant(), Variant()}});
    Pins().UpdateMuxPoints();
    for (int row = 1; row <= Pins().gridarray.RowCount(); ++row) {
        EXPECT_EQ(Cell(Pins(), row, 3),
                  fixture.GetMuxPoint(Cell(Pins(), row, 0), Cell(Pins(), row, 1)))
            << "row " << row;
    }
    EXPECT_EQ(Column(Pins(), 3), (QStringList{"0-001", "0-003", "0-003", "0-004", "NONE", "0-005",
                                              "1-000", "", "NONE", "NONE"}));
}

TEST_F(PinTableTest, ConnectorRule) {
    Harness();
    EXPECT_EQ(Pins().CheckField(0, Variant("J1"), 1), 0);
    EXPECT_EQ(Pins().CheckField(0, Variant(""), 1), 12);
    EXPECT_EQ(Pins().CheckField(0, Variant("ABCDEFGHIJKLM"), 1), 10);
    EXPECT_EQ(Pins().CheckField(0, Variant("J9"), 1), 30);
    // 30 is the window's to answer: no box even when boxes are asked for.
    EXPECT_EQ(Pins().CheckField(0, Variant("J9"), 0), 30);
}

TEST_F(PinTableTest, PinRulesInTheirOrder) {
    Harness();
    Fill(Pins(), {{"J1", "1", "W1"},
                  {"J1", "2", "W2"},
                  {"J1", "3", "W3"},
                  {"J1", "4", "W4"},
                  {"J2", "A", "(none)"},
                  {"J2", "B", "W5"},
                  {"J2", "B", "W5"}});
    struct Case {
        QString pin;
        Variant row;
        QString connector;
        int code;
    };
    const Case cases[] = {
        {"", {}, "J1", 12},
        {"5", {}, "J1", 20},         // a fifth distinct pin
        {"2", {}, "J1", 113},        // listed once: double
        {"5", int16_t(2), "J1", 0},  // changing row 2's pin: its old pin still counts
        {"2", int16_t(2), "J1", 0},
        {"a", {}, "J2", 0},  // "a" is not "A" for the unconnected rule...
        {"A", {}, "J2", 116},
        {"A", int16_t(5), "J2", 0},  // ...and row 5 itself is left out
        {"B", {}, "J2", 112},        // listed twice already: multiple
        {"B", int16_t(6), "J2", 113},
        {"b", {}, "J2", 0},  // one pin for the count, another for the warnings
        {"C", {}, "J2", 20},
        {"1", {}, "J9", 20},  // no such connector: no pins
        {"1", {}, "J3", 20},  // pin count cannot be read: the rule counts as broken
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pins().CheckField(1, Variant(c.pin), 1, c.row, Variant(c.connector)), c.code)
            << "pin " << c.pin.toStdString() << " of " << c.connector.toStdString();
    }
}

TEST_F(PinTableTest, PinWarningsNeverShowABox) {
    Harness();
    Fill(Pins(), {{"J1", "1", "W1"}, {"J1", "1", "W2"}});
    // The strict prompter fails the test on any box.
    EXPECT_EQ(Pins().CheckField(1, Variant("1"), 0, Variant(), Variant("J1")), 112);
    Fill(Pins(), {{"J1", "1", "W1"}});
    EXPECT_EQ(Pins().CheckField(1, Variant("1"), 0, Variant(), Variant("J1")), 113);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "This Pin Exceeds the Maximum Number of Pins",
                          MsgIcon::None, "VORN Error - 20");
    EXPECT_EQ(Pins().CheckField(1, Variant("1"), 0, Variant(), Variant("J2x")), 20);
    Pins().Refusals().Show();  // as the window that asked shows them
}

TEST_F(PinTableTest, WireRulesInTheirOrder) {
    Harness();
    Fill(Pins(), {{"J1", "1", "W1"},
                  {"J1", "2", "W2"},
                  {"J1", "3", "(none)"},
                  {"J2", "A", "W3"},
                  {"J2", "B", "(none)"},
                  {"J2", "B", "W4"}});
    Fill(*Net().SpliceTable, {{int16_t(1), "W1"}, {int16_t(1), "W9"}});
    Fill(*Net().ComponentTable, {{"DIODE", int16_t(1), "W2", "W9"}});
    struct Case {
        QString wire;
        Variant row;
        QString connector, pin;
        int code;
    };
    const Case cases[] = {
        {"W1", {}, "J1", "4", 72},         // once in pins, once in a splice
        {"W2", {}, "J1", "4", 72},         // once in pins, once on a component
        {"W1", int16_t(1), "J1", "1", 0},  // row 1 itself is left out
        {"W9", {}, "J1", "4", 72},         // splice and component side
        {"W3", {}, "J2", "A", 114},        // same connector, pin and wire
        {"(none)", {}, "J1", "3", 114},
        {"(none)", {}, "J2", "A", 115},  // other rows give J2/A a wire
        {"(none)", {}, "J2", "B", 114},
        {"(none)", int16_t(5), "J2", "B", 115},
        {"(none)", {}, "J1", "4", 0},  // never 72 or 70
        {"W5", {}, "J1", "4", 0},
        {"W7", {}, "J1", "4", 70},
        {"", {}, "J1", "4", 70},
        {"w5", {}, "J1", "4", 70},
        {"ABCDEFGHIJKLM", {}, "J1", "4", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Pins().CheckField(2, Variant(c.wire), 1, c.row, Variant(c.connector), Variant(c.pin)),
            c.code)
            << "wire " << c.wire.toStdString() << " at " << c.connector.toStdString() << "/"
            << c.pin.toStdString();
    }
    EXPECT_EQ(Pins().CheckField(3, Variant("anything"), 1), 0);
    EXPECT_EQ(Pins().CheckField(3, Variant("ABCDEFGHIJKLM"), 1), 10);
    EXPECT_EQ(Pins().CheckField(4, Variant("x"), 1), 0);
}

TEST_F(PinTableTest, WireRuleShowsItsBoxWhenAsked) {
    Harness();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Wire Does Not Exist!", MsgIcon::None, "VORN Error - 70");
    EXPECT_EQ(Pins().CheckField(2, Variant("W8"), 0, Variant(), Variant("J1"), Variant("1")), 70);
    Pins().Refusals().Show();  // as the window that asked shows them
}

TEST_F(PinTableTest, RecordCheckLetsWarningsPass) {
    Harness();
    Fill(Pins(), {{"J1", "1", "W1"}, {"J1", "2", "W2"}});
    int32_t errCol = -7;
    // Pin 1 of J1 again, with its own wire: 113 on the pin does not stop the row.
    EditRow({"J1", "1", "W3", "NONE", "", ""});
    EXPECT_EQ(Pins().CheckRecord(edited_, errCol, 0, Variant(), Variant("J1")), 0);
    EXPECT_EQ(errCol, -7);

    // The pin is handed to the wire rule: same connector, pin and wire as row 1.
    EditRow({"J1", "1", "W1", "NONE", "", ""});
    EXPECT_EQ(Pins().CheckRecord(edited_, errCol, 1, Variant(), Variant("J1")), 114);
    EXPECT_EQ(errCol, 2);

    // A missing connector: 30, no box from the table even with options 0.
    EditRow({"J9", "1", "W3", "", "", ""});
    EXPECT_EQ(Pins().CheckRecord(edited_, errCol, 0, Variant(), Variant("J9")), 30);
    EXPECT_EQ(errCol, 0);

    EXPECT_EQ(Pins().CheckRecord(edited_, errCol, 2, Variant(), Variant("J9")), 0);
}

TEST_F(PinTableTest, RecordCheckShowsTheFirstFailingFieldsBox) {
    Harness();
    int32_t errCol = -1;
    EditRow({"J1", "1", "W8", "", "", ""});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Wire Does Not Exist!", MsgIcon::None, "VORN Error - 70");
    EXPECT_EQ(Pins().CheckRecord(edited_, errCol, 0, Variant(), Variant("J1")), 70);
    Pins().Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, 2);
}

}  // namespace
