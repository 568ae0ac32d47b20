#include <gtest/gtest.h>

#include "MainTableTestSupport.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/modNetlists.h"

namespace {

void AddLibraryEntry(const char* name) {
    CComponent entry;
    entry.ComponentName = QString::fromLatin1(name);
    entry.Side1 = QStringLiteral("A");
    entry.Side2 = QStringLiteral("K");
    State().ComponentLibrary().Add(entry);
}

class ComponentTableTest : public MainTableTest {
protected:
    void SetUp() override {
        extraNetlists_ = {QStringLiteral("Tab2")};
        MainTableTest::SetUp();
        AddLibraryEntry("DIODE");
        AddLibraryEntry("RESISTOR");
        // MAIN: W1 on a pin and a splice entry, W2 on a pin, W3/W4 on component row 1.
        FillColumn(*Main().WireTable, CWireTable::colWire, {"W1", "W2", "W3", "W4", "W5", "W6"});
        FillColumn(*Main().PinTable, CPinTable::colWire, {"W1", "W2 ", "(none)", "(none)"});
        FillColumn(*Main().SpliceTable, CSpliceTable::colWire, {"W1"});
        components_ = Main().ComponentTable.get();
        Fill(*components_,
             {{"DIODE", int16_t(1), "W3", "W4", int16_t(100), int16_t(5), int16_t(5), "0"}});
    }

    int32_t Check(int32_t col, const QString& value, const Variant& row = Variant(),
                  int16_t options = 1) {
        const int32_t code = components_->CheckField(col, Variant(value), options, row);
        components_->Refusals().Show();  // as the window that asked shows them
        return code;
    }

    CComponentTable* components_ = nullptr;
};

TEST_F(ComponentTableTest, TypeMustBeInTheLibrary) {
    struct Case {
        const char* type;
        int32_t code;
    };
    const Case cases[] = {
        {"DIODE", 0},      {"  diode ", 0},        // trimmed and compared in capitals
        {"Resistor", 0},   {"", 71},               // not 12: the library has no empty name
        {"CAPACITOR", 71}, {"ABCDEFGHIJKLM", 71},  // 13 characters: 71 replaces the length code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(CComponentTable::colType, QString::fromLatin1(c.type)), c.code) << c.type;
    }
}

TEST_F(ComponentTableTest, TypeBoxWhenAsked) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Component Does Not Exist!"), MsgIcon::None,
                          QStringLiteral("VORN Error - 71"));
    EXPECT_EQ(Check(CComponentTable::colType, QStringLiteral("LAMP"), Variant(), 0), 71);
}

TEST_F(ComponentTableTest, WireRules) {
    const RowFieldCase cases[] = {
        {CComponentTable::colWire1, "W1", Variant(), 72},  // a pin and a splice entry
        {CComponentTable::colWire2, "W1", Variant(int16_t(1)), 72},
        {CComponentTable::colWire1, "W2", Variant(), 0},  // one pin, in the wire table
        {CComponentTable::colWire1, "W5", Variant(), 0},  // unused
        // Row 1's own cell is not counted; its other wire cell is.
        {CComponentTable::colWire1, "W3", Variant(int16_t(1)), 0},
        {CComponentTable::colWire2, "W4", Variant(int16_t(1)), 0},
        {CComponentTable::colWire2, "W3", Variant(int16_t(1)), 0},  // only its wire 1 holds it
        {CComponentTable::colWire1, "W3", Variant(), 0},       // a new row: row 1 holds it once
        {CComponentTable::colWire1, "(none)", Variant(), 70},  // never 72, but no such wire
        {CComponentTable::colWire1, "NOWIRE", Variant(), 70},
        {CComponentTable::colWire1, "w5", Variant(), 70},  // wire names compare exactly
        {CComponentTable::colWire1, "", Variant(), 12},
        {CComponentTable::colWire1, "ABCDEFGHIJKLM", Variant(), 10},
    };
    ExpectFieldCodes(*components_, cases);
}

TEST_F(ComponentTableTest, AStoredRowCountsItsOtherWire) {
    // W2 is on one pin; once a row holds it as Wire 1, the same row may not take it as Wire 2.
    Fill(*components_, {{"DIODE", int16_t(1), "W3", "W4"}, {"DIODE", int16_t(2), "W2", ""}});
    EXPECT_EQ(Check(CComponentTable::colWire2, QStringLiteral("W2"), Variant(int16_t(2))), 72);
    EXPECT_EQ(Check(CComponentTable::colWire1, QStringLiteral("W2"), Variant(int16_t(2))), 0);
}

TEST_F(ComponentTableTest, WireUsedTwiceWinsOverEveryOtherCode) {
    // The empty name on two pins: 72 replaces 12, and the wire table is not consulted.
    Main().PinTable->gridarray.Set(3, CPinTable::colWire, Variant(QString()));
    Main().PinTable->gridarray.Set(4, CPinTable::colWire, Variant(QString()));
    EXPECT_EQ(Check(CComponentTable::colWire1, QString()), 72);
    // A missing wire already used twice gives 72, not 70.
    Main().PinTable->gridarray.Set(3, CPinTable::colWire, Variant("GONE"));
    Main().PinTable->gridarray.Set(4, CPinTable::colWire, Variant("GONE"));
    EXPECT_EQ(Check(CComponentTable::colWire1, QStringLiteral("GONE")), 72);
    // "(none)" on two pins is still no 72.
    EXPECT_EQ(Check(CComponentTable::colWire1, QStringLiteral("(none)")), 70);
    FillColumn(*Main().WireTable, CWireTable::colWire, {"(none)"});
    EXPECT_EQ(Check(CComponentTable::colWire1, QStringLiteral("(none)")), 0);
}

TEST_F(ComponentTableTest, RulesUseTheOwnNetlistWhicheverIsCurrent) {
    CNetList& tab2 = *GetNetlist(State(), QStringLiteral("TAB2"));
    FillColumn(*tab2.WireTable, CWireTable::colWire, {"T1", "W1"});
    CComponentTable& theirs = *tab2.ComponentTable;
    // MAIN is current, where W1 already joins two places; Tab2 uses it nowhere.
    EXPECT_EQ(theirs.CheckField(CComponentTable::colWire1, Variant("T1"), 1), 0);
    EXPECT_EQ(theirs.CheckField(CComponentTable::colWire1, Variant("W5"), 1), 70);
    EXPECT_EQ(theirs.CheckField(CComponentTable::colWire1, Variant("W1"), 1), 0);
    // MAIN's own table still counts MAIN's uses.
    EXPECT_EQ(Check(CComponentTable::colWire1, QStringLiteral("W1")), 72);
}

TEST_F(ComponentTableTest, ALookupThatCannotBeMadeIsReportedAsAFailure) {
    PromptScript prompts;  // no box, even with options 0
    // A table without an owner cannot consult its netlist's tables, even with MAIN current.
    QString main = QStringLiteral("MAIN");
    ASSERT_TRUE(SelectNetlist(State(), main).Ok());
    CComponentTable orphan;
    EXPECT_EQ(orphan.CheckField(CComponentTable::colWire1, Variant("W5"), 0),
              CComponentTable::kCheckFailed);
    orphan.Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(orphan.CheckField(CComponentTable::colWire1, Variant("W1"), 1),
              CComponentTable::kCheckFailed);
    orphan.Refusals().Show();  // as the window that asked shows them
    // The type rule consults the library of the table's document, which an orphan has not.
    EXPECT_EQ(orphan.CheckField(CComponentTable::colType, Variant("DIODE"), 0),
              CComponentTable::kCheckFailed);
    orphan.Refusals().Show();  // as the window that asked shows them

    // The row check stops at the failing column without a box.
    EditRow({"DIODE", "2", "W5", "W6", "", "", "", "0"});
    int32_t errCol = -1;
    EXPECT_EQ(orphan.CheckRecord(edited_, errCol, 0), CComponentTable::kCheckFailed);
    orphan.Refusals().Show();                     // as the window that asked shows them
    EXPECT_EQ(errCol, CComponentTable::colType);  // the first column that cannot be checked
}

TEST_F(ComponentTableTest, NumberValueToleranceAndParameterLimits) {
    const FieldCase cases[] = {
        {CComponentTable::colNumber, "0", 14},
        {CComponentTable::colNumber, "1", 0},
        {CComponentTable::colNumber, "999", 0},
        {CComponentTable::colNumber, "1000", 15},
        {CComponentTable::colNumber, "", 13},
        {CComponentTable::colValue, "", 0},
        {CComponentTable::colValue, "0", 0},
        {CComponentTable::colValue, "32767", 0},
        // The document keeps Value in 16 bits: larger values would make the save fail.
        {CComponentTable::colValue, "32768", 15},
        {CComponentTable::colValue, "99999", 15},
        {CComponentTable::colValue, "-1", 14},
        {CComponentTable::colLowerTol, "99", 0},
        {CComponentTable::colLowerTol, "100", 15},
        {CComponentTable::colUpperTol, "", 0},
        {CComponentTable::colUpperTol, "x", 13},
        {CComponentTable::colParameter, "0", 0},
        {CComponentTable::colParameter, "15", 0},
        {CComponentTable::colParameter, "16", 15},
        {CComponentTable::colParameter, "", 13},
        {CComponentTable::colSequence, "x", 0},
        {CComponentTable::colNetlist, "x", 0},
    };
    ExpectFieldCodes(*components_, cases);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("Number must be Less Than or Equal To 32767!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 15"));
    EXPECT_EQ(Check(CComponentTable::colValue, QStringLiteral("40000"), Variant(), 0), 15);
    // No box for the columns without a definition.
    EXPECT_EQ(Check(CComponentTable::colSequence, QStringLiteral("x"), Variant(), 0), 0);
}

TEST_F(ComponentTableTest, RowCheckStopsAtTheFirstFailingColumn) {
    int32_t errCol = -1;
    EditRow({"DIODE", "2", "W5", "W6", "", "", "", "3"});
    EXPECT_EQ(components_->CheckRecord(edited_, errCol, 0), 0);

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Wire Can Not Appear More than Twice!"));
    EditRow({"DIODE", "2", "W5", "W1", "", "", "", "16"});
    EXPECT_EQ(components_->CheckRecord(edited_, errCol, 0), 72);
    components_->Refusals().Show();  // as the window that asked shows them
    EXPECT_EQ(errCol, CComponentTable::colWire2);

    // Re-checking the stored row 1 as it is: its own cells are left out.
    EditRow({"DIODE", "1", "W3", "W4", "100", "5", "5", "0"});
    EXPECT_EQ(components_->CheckRecord(edited_, errCol, 0, Variant(int16_t(1))), 0);
    components_->Refusals().Show();  // as the window that asked shows them
    // Options 2 skips the columns.
    EditRow({"", "", "", "", "", "", "", ""});
    EXPECT_EQ(components_->CheckRecord(edited_, errCol, 2), 0);
    components_->Refusals().Show();  // as the window that asked shows them
}

TEST_F(ComponentTableTest, AddRecordTrimsAndKeepsTheKinds) {
    components_->ReDimGrid(2, components_->gridColumns);
    EXPECT_TRUE(components_->AddRecord_v1(2, QStringLiteral(" DIODE "), 7, QStringLiteral(" W1"),
                                          QStringLiteral("W2 "), 32767, 1, 2, QStringLiteral(" 3 "),
                                          70000, 4));
    const std::vector<Variant> expected = {
        Variant("DIODE"),        Variant(int16_t(7)), Variant("W1"),       Variant("W2"),
        Variant(int16_t(32767)), Variant(int16_t(1)), Variant(int16_t(2)), Variant("3"),
        Variant(int32_t(70000)), Variant(int16_t(4))};
    EXPECT_EQ(components_->gridarray.Row(2), expected);
    EXPECT_FALSE(components_->AddRecord_v1(3, "X", 1, "A", "B", 0, 0, 0, "0", 0, 0));
    EXPECT_EQ(components_->gridarray.RowCount(), 2);
}

TEST_F(ComponentTableTest, LibraryLookupAndValueItems) {
    EXPECT_TRUE(CComponentTable::ComponentExists(State(), QStringLiteral(" resistor")));
    EXPECT_FALSE(CComponentTable::ComponentExists(State(), QStringLiteral("RES")));

    QList<CComponentTable::ValueItem> items{{Variant("stale"), QStringLiteral("stale")}};
    CComponentTable::FillComponentValueItems(State(), items);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Value, Variant("DIODE"));
    EXPECT_EQ(items[0].DisplayValue, QStringLiteral("DIODE"));
    EXPECT_EQ(items[1].DisplayValue, QStringLiteral("RESISTOR"));

    State().ReleaseComponentLibrary();
    CComponentTable::FillComponentValueItems(State(), items);
    EXPECT_TRUE(items.isEmpty());
    EXPECT_FALSE(CComponentTable::ComponentExists(State(), QString()));
}

}  // namespace
