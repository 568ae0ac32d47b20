/*
 * Exercises CFixtureTable, the fixture table of a netlist: its column layout, parsing and checking
 * of test points written as board-point (board 0-15, point 0-127), stepping to the next point,
 * adding rows, the codes from field and record checks with the message boxes they queue, the
 * GetMuxPoint lookup, and the split columns that show the main netlist's connector and pin for the
 * same point. Field and record checks collect their messages in Refusals(), which the test then
 * shows, since the window that asked would show them. FixtureSplitTest adds a second netlist whose
 * fixture is compared against the main one.
 */
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

namespace {

class FixtureTableTest : public ConnTest {
protected:
    // The fixture table of the netlist ConnTest makes current.
    CFixtureTable& Fixture() { return *Net().FixtureTable; }

    // Two connectors, J1 and J2, and the fixture rows 0-000 J1 1 / 0-001 J1 2.
    void SmallTable() {
        // Two connectors with four pins each, so the connector and pin checks have something to
        // match.
        Fill(*Net().ConnectorTable, {{"J1", int16_t(4)}, {"J2", int16_t(4)}});
        // Rows must be sized before AddRecord_v1, which refuses a row past the grid's size (see
        // AddRecordStoresTheCanonicalPointAndTrimmedNames).
        Fixture().ReDimGrid(2, Fixture().gridColumns);
        Fixture().AddRecord_v1(1, "0-000", "J1", "1", 10, 0);
        Fixture().AddRecord_v1(2, "0-001", "J1", "2", 20, 0);
    }
};

// A new table has seven grid columns but only three field definitions, no rows, and no grid window
// linked.
TEST_F(FixtureTableTest, NewTableHasSevenColumnsThreeDefinitionsAndNoLink) {
    EXPECT_EQ(Fixture().TableIndex, 2);
    EXPECT_EQ(Fixture().RecordIndex, 10);
    EXPECT_EQ(Fixture().gridColumns, 7);
    EXPECT_EQ(Fixture().gridarray.RowCount(), 0);
    EXPECT_EQ(Fixture().FieldDefs.Count(), 3);
    EXPECT_FALSE(Fixture().gridMain);
    EXPECT_EQ(Fixture().SequenceColumn(), 3);
    EXPECT_EQ(Fixture().NetlistColumn(), 4);
}

// Leading zeros are dropped and the point is padded to three digits; a missing board or point
// counts as 0 ("-7" gives 0-007, "3-" gives 3-000). Blanks, a second dash, letters, board 16 and
// point 128 or above all give an empty string.
TEST_F(FixtureTableTest, GetTestPointGivesTheCanonicalFormOrNothing) {
    const struct {
        const char* typed;
        const char* canonical;
    } cases[] = {
        {"5", "0-005"},
        {"127", "0-127"},
        {"128", ""},
        {"0", "0-000"},
        {"0127", "0-127"},
        {"000127", "0-127"},
        {"1-5", "1-005"},
        {"01-005", "1-005"},
        {"15-127", "15-127"},
        {"9-127", "9-127"},
        {"16-000", ""},
        {"15-128", ""},
        {"1-2-3", ""},
        {"A-001", ""},
        {"1 -5", ""},
        {"1234567", ""},
        {"-7", "0-007"},
        {"3-", "3-000"},
        {"-", "0-000"},
        {"", ""},
        {"99999", ""},
        {"-99999", ""},
        {"1-0128", ""},
        {" 1-005", ""},
        // Never above point 127: 0-128 would be the first point of board 1.
        {"000128", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFixtureTable::GetTestPoint(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.canonical))
            << c.typed;
    }
}

TEST_F(FixtureTableTest, IsDigitsAndDashAllowsOneDashAmongDigits) {
    // Only ASCII digits count, with one dash at most, and a lone dash is accepted; the empty
    // string, a blank and a non-ASCII digit are refused.
    EXPECT_TRUE(CFixtureTable::IsDigitsAndDash("0123-456"));
    EXPECT_TRUE(CFixtureTable::IsDigitsAndDash("-"));
    EXPECT_FALSE(CFixtureTable::IsDigitsAndDash(""));
    EXPECT_FALSE(CFixtureTable::IsDigitsAndDash("1--2"));
    EXPECT_FALSE(CFixtureTable::IsDigitsAndDash("1 2"));
    EXPECT_FALSE(CFixtureTable::IsDigitsAndDash(QString::fromUtf8("\u0661")));  // Arabic-Indic 1
}

// Unlike GetTestPoint, this check refuses "1-5" and "12" yet accepts "1x005", so a string that
// parses can still fail the check, and the other way round.
TEST_F(FixtureTableTest, CheckTestPointReadsBoardAndPointAroundTheDash) {
    const struct {
        Variant value;
        bool valid;
    } cases[] = {
        {"0-000", true},
        {"15-127", true},
        {"16-000", false},
        {"3-128", false},
        {"1-5", false},
        {"12", false},
        {"", false},
        {"1x005", true},
        {"-005", false},
        {"-1-005", false},
        {Variant::Null(), false},
        {Variant(), false},
        {Variant(int32_t(10005)), true},  // read as its text "10005": board 1, point 5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFixtureTable::CheckTestPoint(c.value), c.valid)
            << c.value.ToString().toStdString();
    }
}

// The point steps by one, and after point 127 it goes to point 000 of the next board; "5" is first
// read as 0-005, and text that is not a point gives an empty string with no report.
TEST_F(FixtureTableTest, GetNextTestPointStepsPointsAndBoards) {
    const struct {
        const char* point;
        const char* next;
    } cases[] = {
        {"0-000", "0-001"},   {"0-126", "0-127"}, {"0-127", "1-000"}, {"9-127", "10-000"},
        {"15-126", "15-127"}, {"3-005", "3-006"}, {"5", "0-006"},     {"", ""},
        {"abc", ""},
    };
    for (const auto& c : cases) {
        MessageReport report;
        EXPECT_EQ(CFixtureTable::GetNextTestPoint(QString::fromLatin1(c.point), report),
                  QString::fromLatin1(c.next))
            << c.point;
        EXPECT_TRUE(report.IsEmpty()) << c.point;
    }
}

// Past 15-127 the step goes on to 16-000 and beyond, but each such step leaves a critical message
// in the report, which Show() then displays.
TEST_F(FixtureTableTest, GetNextTestPointPastTheLastBoardWarnsAndGoesOn) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum Test Pin value exceeded"),
                          MsgIcon::Critical, QStringLiteral("VORN-QEX"));
    MessageReport report;
    EXPECT_EQ(CFixtureTable::GetNextTestPoint("15-127", report), QStringLiteral("16-000"));
    report.Show();  // as the window that asked shows it
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum Test Pin value exceeded"));
    EXPECT_EQ(CFixtureTable::GetNextTestPoint("16-000", report), QStringLiteral("16-001"));
    report.Show();
}

TEST_F(FixtureTableTest, AddRecordStoresTheCanonicalPointAndTrimmedNames) {
    Fixture().ReDimGrid(2, Fixture().gridColumns);
    // The point is stored in its canonical form and the names are trimmed; the two columns not
    // given stay empty strings.
    EXPECT_TRUE(Fixture().AddRecord_v1(1, "7", " J1 ", " 3", 5, 2));
    EXPECT_EQ(Fixture().gridarray.Row(1),
              (std::vector<Variant>{"0-007", "J1", "3", int32_t(5), int16_t(2), "", ""}));
    // A point that does not parse is still stored, as an empty cell, and the call succeeds.
    EXPECT_TRUE(Fixture().AddRecord_v1(2, "16-000", "J1", "4", 0, 0));
    EXPECT_EQ(Cell(Fixture(), 2, 0), QString());
    EXPECT_FALSE(Fixture().AddRecord_v1(3, "0-002", "J1", "5", 0, 0)) << "row must exist";
}

// Each case gives the column, the value, the edited row (empty for a new row) and the other
// column's value that the check reads with it; the codes are the ones the table returns.
TEST_F(FixtureTableTest, FieldChecksAnswerTheirCodes) {
    SmallTable();
    const struct {
        int32_t fld;
        const char* value;
        Variant row;
        const char* extra;
        int32_t code;
    } cases[] = {
        {0, "0-001", Variant(), "0-001", 21},           // point another row holds
        {0, "0-001", Variant(int32_t(2)), "0-001", 0},  // the edited row itself
        {0, "0-002", Variant(), "0-002", 0},
        {0, "16-000", Variant(), "16-000", 22},
        {0, "", Variant(), "", 12},
        {0, "1234567", Variant(), "1234567", 10},
        {1, "J2", Variant(), "0-002", 0},
        {1, "J9", Variant(), "0-002", 30},
        {1, "j1", Variant(), "0-002", 30},  // case counts
        {1, "ABCDEFGHIJKLM", Variant(), "0-002", 10},
        {2, "2", Variant(), "J1", 36},           // connector pin another row holds
        {2, "2", Variant(int32_t(2)), "J1", 0},  // re-entering a row's own pin
        {2, "2", Variant(), "J2", 0},
        {3, "anything", Variant(), "", 0},
        {6, "anything", Variant(), "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixture().CheckField(c.fld, Variant(c.value), 1, c.row, Variant(c.extra)), c.code)
            << "column " << c.fld << " value " << c.value;
    }
}

TEST_F(FixtureTableTest, FieldCheckShowsItsBox) {
    SmallTable();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Invalid Test Pin Format or Value!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 22"));
    // Each refusal queues its message box, and Show() displays what was queued and empties the
    // queue for the next check.
    EXPECT_EQ(Fixture().CheckField(0, "16-000", 0, Variant(), "16-000"), 22);
    Fixture().Refusals().Show();  // as the window that asked shows them

    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("No Duplicate Test Pin Locations!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 21"));
    EXPECT_EQ(Fixture().CheckField(0, "0-000", 0, Variant(), "0-000"), 21);
    Fixture().Refusals().Show();  // as the window that asked shows them
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("No Duplicate Connector/Pin Designations!"),
                          MsgIcon::None, QStringLiteral("VORN Error - 36"));
    EXPECT_EQ(Fixture().CheckField(2, "1", 0, Variant(), "J1"), 36);
    Fixture().Refusals().Show();  // as the window that asked shows them

    // A missing connector is the window's to answer (add-new dialog): no box here.
    EXPECT_EQ(Fixture().CheckField(1, "J9", 0, Variant(), "0-002"), 30);
    Fixture().Refusals().Show();  // as the window that asked shows them
}

// A table owned by the current netlist finds J1. A table with no netlist of its own answers 30
// even though the current netlist has J1.
TEST_F(FixtureTableTest, ConnectorRuleWithoutAnOwnNetlistCountsAsBroken) {
    SmallTable();
    EXPECT_EQ(Fixture().CheckField(1, "J1", 1, Variant(), "0-002"), 0);
    // A table without an owner, with the netlist that has J1 current.
    CFixtureTable orphan;
    EXPECT_EQ(orphan.CheckField(1, "J1", 1, Variant(), "0-002"), 30);
}

TEST_F(FixtureTableTest, RecordCheckHandsThePinColumnTheRowsConnector) {
    SmallTable();
    // Row 2 changed to connector J1 pin 1, which row 1 holds.
    EditRow({"0-001", "J1", "1", "20", "0", "", ""});
    int32_t errCol = -1;
    // The pin column is checked with this row's connector, J1, so pin 1 clashes with row 1 and
    // errCol points at column 2.
    EXPECT_EQ(Fixture().CheckRecord(edited_, errCol, 1, int32_t(2)), 36);
    EXPECT_EQ(errCol, 2);

    EditRow({"0-001", "J2", "1", "20", "0", "", ""});
    errCol = -1;
    // When every column passes, errCol is left untouched at -1.
    EXPECT_EQ(Fixture().CheckRecord(edited_, errCol, 1, int32_t(2)), 0);
    EXPECT_EQ(errCol, -1);

    // A new row on a point row 1 holds: the test point column fails first.
    EditRow({"0-000", "J2", "2", "", "", "", ""});
    // Columns are checked in order, and the first failure stops the check, so the test point clash
    // (21) is reported, not the pin.
    EXPECT_EQ(Fixture().CheckRecord(edited_, errCol, 1, int32_t(0)), 21);
    EXPECT_EQ(errCol, 0);

    // Bit 1 skips the columns.
    EXPECT_EQ(Fixture().CheckRecord(edited_, errCol, 3, int32_t(0)), 0);

    // With the box: the column's box only, once.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("No Duplicate Test Pin Locations!"));
    // With flags 0, the failing column queues its own box, and only once.
    EXPECT_EQ(Fixture().CheckRecord(edited_, errCol, 0, int32_t(0)), 21);
    Fixture().Refusals().Show();  // as the window that asked shows them
}

TEST_F(FixtureTableTest, GetMuxPointAnswersTheFirstRowOrNone) {
    Fixture().ReDimGrid(3, Fixture().gridColumns);
    Fixture().AddRecord_v1(1, "0-000", "J1", "1", 0, 0);
    Fixture().AddRecord_v1(2, "0-001", "J1", "2", 0, 0);
    Fixture().AddRecord_v1(3, "0-002", "J1", "2", 0, 0);
    // Connector and pin are trimmed and the match is case-sensitive; with two rows on J1 pin 2,
    // the first row's point is given.
    EXPECT_EQ(Fixture().GetMuxPoint(" J1", "2 "), QStringLiteral("0-001"));
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "3"), QStringLiteral("NONE"));
    EXPECT_EQ(Fixture().GetMuxPoint("j1", "1"), QStringLiteral("NONE"));
    // Asked in the rows' order, again, backwards and after a miss: the same answers.
    const std::vector<std::pair<const char*, const char*>> asked{{"1", "0-000"}, {"2", "0-001"},
                                                                 {"2", "0-001"}, {"1", "0-000"},
                                                                 {"3", "NONE"},  {"2", "0-001"}};
    for (const auto& [pin, point] : asked) {
        EXPECT_EQ(Fixture().GetMuxPoint("J1", pin), QLatin1String(point)) << pin;
    }

    // Answers follow every later change of the rows, however it is made.
    Fixture().gridarray.Set(2, CFixtureTable::colTestPoint, Variant(QStringLiteral("1-005")));
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "2"), QStringLiteral("1-005"));
    *Fixture().gridarray.Cell(1, CFixtureTable::colPin) = Variant(QStringLiteral("3"));
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "3"), QStringLiteral("0-000"));
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "1"), QStringLiteral("NONE"));
    Fixture().gridarray.RemoveRow(2);
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "2"), QStringLiteral("0-002"));
    RecordArray other(1, Fixture().gridColumns);
    other.Set(1, CFixtureTable::colConnector, Variant(QStringLiteral("P9")));
    other.Set(1, CFixtureTable::colPin, Variant(QStringLiteral("7")));
    other.Set(1, CFixtureTable::colTestPoint, Variant(QStringLiteral("2-000")));
    Fixture().gridarray = other;
    EXPECT_EQ(Fixture().GetMuxPoint("P9", "7"), QStringLiteral("2-000"));
    EXPECT_EQ(Fixture().GetMuxPoint("J1", "2"), QStringLiteral("NONE"));
}

// The look-up is made at the first question and sized by the rows then: rows added before and
// after it, past the size it was made for, removed, or cut and grown by ReDimGrid are answered
// as they stand.
TEST_F(FixtureTableTest, GetMuxPointFollowsTheRowsFromItsFirstQuestionOn) {
    CFixtureTable& fixture = Fixture();
    // Grows the grid only when needed, then gives row r the point made from r (row 2 gets 0-002)
    // and pin r on the given connector.
    const auto addRows = [&](int first, int last, const char* connector) {
        if (fixture.gridarray.UpperBound() < last)
            fixture.ReDimGrid(int16_t(last), fixture.gridColumns);
        for (int r = first; r <= last; ++r) {
            fixture.AddRecord_v1(int16_t(r), CFixtureTable::GetTestPoint(QString::number(r)),
                                 QString::fromLatin1(connector), QString::number(r), 0, 0);
        }
    };
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<std::tuple<const char*, const char*, const char*>> asked;
    } steps[] = {
        {"no rows", [] {}, {{"J1", "1", "NONE"}}},
        {"two rows", [&] { addRows(1, 2, "J1"); }, {{"J1", "2", "0-002"}, {"J1", "3", "NONE"}}},
        {"a third row after the first question",
         [&] { addRows(3, 3, "J1"); },
         {{"J1", "3", "0-003"}, {"J1", "1", "0-001"}}},
        {"rows far past the size the look-up was made for",
         [&] { addRows(4, 100, "J2"); },
         {{"J2", "100", "0-100"}, {"J2", "4", "0-004"}, {"J1", "2", "0-002"}}},
        {"the first row removed",
         [&] { fixture.gridarray.RemoveRow(1); },
         {{"J1", "1", "NONE"}, {"J1", "2", "0-002"}, {"J2", "100", "0-100"}}},
        {"cut to five rows",
         [&] { fixture.ReDimGrid(5, fixture.gridColumns); },
         {{"J2", "100", "NONE"}, {"J2", "5", "0-005"}, {"J2", "6", "0-006"}}},
        {"cut to none", [&] { fixture.ReDimGrid(0, fixture.gridColumns); }, {{"J1", "2", "NONE"}}},
        {"grown again",
         [&] { addRows(1, 40, "J3"); },
         {{"J3", "40", "0-040"}, {"J2", "5", "NONE"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        for (const auto& [connector, pin, point] : step.asked) {
            EXPECT_EQ(fixture.GetMuxPoint(QString::fromLatin1(connector), QString::fromLatin1(pin)),
                      QLatin1String(point))
                << connector << " " << pin;
        }
    }
}

// The main netlist gets three rows, two of them on 2-011; the Tab2 netlist gets three rows of its
// own, with a stale value placed in one main-connector cell so the tests can see it overwritten.
class FixtureSplitTest : public FixtureTableTest {
protected:
    void SetUp() override {
        FixtureTableTest::SetUp();
        QString tab = QStringLiteral("Tab2");
        AddNetlist(State(), tab);
        variant_ = GetNetlist(State(), tab);
        CFixtureTable& main = *main_->FixtureTable;
        main.ReDimGrid(3, main.gridColumns);
        main.AddRecord_v1(1, "2-010", "J1", "4", 0, 0);
        main.AddRecord_v1(2, "2-011", "J1", "5", 0, 0);
        main.AddRecord_v1(3, "2-011", "J3", "6", 0, 0);  // a later row of a point wins
        CFixtureTable& own = VariantFixture();
        own.ReDimGrid(3, own.gridColumns);
        own.AddRecord_v1(1, "2-010", "J1", "9", 0, 1);
        own.AddRecord_v1(2, "3-000", "J2", "1", 0, 1);
        own.AddRecord_v1(3, "2-011", "J3", "6", 0, 1);
        own.gridarray.Set(2, CFixtureTable::colMainConnector, "stale");
    }
    CFixtureTable& VariantFixture() { return *variant_->FixtureTable; }
    std::shared_ptr<CNetList> variant_;
};

TEST_F(FixtureSplitTest, TableSplitsShowMainsConnectorAndPinOnTheSamePoint) {
    // The split columns are filled from the main netlist for the same point; 3-000 has no main
    // row, so its stale cell becomes empty.
    VariantFixture().UpdateTableSplits();
    EXPECT_EQ(Column(VariantFixture(), 5), (QStringList{"J1", "", "J3"}));
    EXPECT_EQ(Column(VariantFixture(), 6), (QStringList{"4", "", "6"}));
}

TEST_F(FixtureSplitTest, MainSplitOfAPointIsMainsLastRowOnIt) {
    struct Case {
        const char* point;
        const char* connector;
        const char* pin;
    } cases[] = {{"2-011", "J3", "6"}, {"7-000", "", ""}, {"", "", ""}};
    for (const Case& c : cases) {
        // For 2-011 the later main row (J3 6) wins over J1 5; an unknown or empty point gives
        // empty names.
        const CFixtureTable::MainSplit split = VariantFixture().MainSplitOf(c.point);
        EXPECT_EQ(split.connector, QString(c.connector)) << c.point;
        EXPECT_EQ(split.pin, QString(c.pin)) << c.point;
    }
}

}  // namespace
