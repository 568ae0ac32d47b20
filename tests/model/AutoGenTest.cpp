#include "BusyPointerLog.h"
#include "ConnTestSupport.h"
#include "DocumentTestAccess.h"
#include "PromptScript.h"
#include "model/CAutoGen.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CPinTable.h"
#include "model/CSwitchesTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"

namespace {

const QString kMaxExceeded = QStringLiteral("Maximum Test Pin value exceeded");

class AutoGenTest : public ConnTest {
protected:
    CFixtureTable& Fixture() { return *Net().FixtureTable; }
    // The generation as the fixture window's command runs it: what it tells is shown after.
    bool AutoGen() {
        MessageReport report;
        const bool windowWanted = Fixture().AutoGen(report);
        report.Show();
        return windowWanted;
    }

    // Connector rows: name, pins, switches (cells as the reader stores them).
    void Connectors(std::initializer_list<std::tuple<const char*, int, int>> rows) {
        const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());  // the tables as read
        CConnectorTable& table = *Net().ConnectorTable;
        table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
        int16_t r = 1;
        for (const auto& [name, pins, switches] : rows) {
            table.AddRecord_v1(r++, name, int16_t(pins), int16_t(switches), 0, 0, "", 0, 0);
        }
    }
    void Pins(const std::vector<std::pair<const char*, const char*>>& rows) {
        const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());  // the tables as read
        CPinTable& table = *Net().PinTable;
        table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
        int16_t r = 1;
        for (const auto& [connector, pin] : rows) {
            table.AddRecord_v1(r++, connector, pin, "(none)", 0, 0);
        }
    }
    void Groups(const std::vector<std::pair<const char*, const char*>>& rows) {
        const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());  // the tables as read
        CGroupTable& table = *Net().GroupTable;
        table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
        int16_t r = 1;
        for (const auto& [connector, pin] : rows) {
            table.AddRecord_v1(r++, "G1", connector, pin, QStringLiteral("(none)"), 0, 0,
                               QStringLiteral("(none)"));
        }
    }
    void Switches(std::initializer_list<std::pair<const char*, const char*>> rows) {
        CSwitchesTable& table = *Net().SwitchesTable;
        table.ReDimGrid(int16_t(rows.size()), table.gridColumns);
        int16_t r = 1;
        for (const auto& [connector, name] : rows) {
            table.AddRecord_v1(r++, connector, name, "COM", 0, 0);
        }
    }
    static void SetStart(const char* point) {
        State().ParamList().SetVal(QStringLiteral("AutoStartTestPoint"), Variant(point));
    }

    // "point connector pin" per fixture row.
    QStringList Rows() {
        QStringList out;
        for (int r = 1; r <= Fixture().gridarray.RowCount(); ++r) {
            out << QStringLiteral("%1 %2 %3")
                       .arg(Cell(Fixture(), r, 0), Cell(Fixture(), r, 1), Cell(Fixture(), r, 2));
        }
        return out;
    }
    // "connector pin" per fixture row.
    QStringList Pairs() {
        QStringList out;
        for (int r = 1; r <= Fixture().gridarray.RowCount(); ++r) {
            out << Cell(Fixture(), r, 1) + QLatin1Char(' ') + Cell(Fixture(), r, 2);
        }
        return out;
    }

    // An earlier table that a stopped generation must leave alone.
    void OldTable() {
        Fixture().ReDimGrid(1, Fixture().gridColumns);
        Fixture().AddRecord_v1(1, "4-004", "OLD", "1", 7, 0);
        State().SetModified(false);
    }
    void ExpectOldTable() {
        EXPECT_EQ(Rows(), QStringList{QStringLiteral("4-004 OLD 1")});
        EXPECT_FALSE(State().DocumentModified());
        EXPECT_TRUE(BusyPointerLog::Idle());
    }
};

TEST_F(AutoGenTest, WorkedExampleGivesTheRowsExactly) {
    Connectors({{"J2", 3, 0}, {"J1", 3, 2}, {"10", 2, 0}, {"9", 1, 0}});
    Pins({{"J2", "1"}, {"J2", "2"}, {"J1", "A"}, {"J1", "1"}});
    Groups({{"J1", "B"}});
    Switches({{"J1", "DS1"}, {"J1", "DS2"}});
    SetParam("Switches", 1);
    SetParam("SwitchType", 2);
    SetStart("0-000");
    State().SetModified(false);

    const bool windowWanted = AutoGen();

    EXPECT_EQ(Rows(), (QStringList{"0-000 9 1", "0-001 10 1", "0-002 10 2", "0-003 J1 1",
                                   "0-004 J1 A", "0-005 J1 B", "0-006 J1 COM", "0-007 J1 DS1",
                                   "0-008 J1 DS2", "0-009 J2 1", "0-010 J2 2", "0-011 J2 3"}));
    for (int r = 1; r <= Fixture().gridarray.RowCount(); ++r) {
        EXPECT_EQ(Fixture().gridarray.At(r, 3), Variant(int32_t(0)));
        EXPECT_EQ(Fixture().gridarray.At(r, 4), Variant(int16_t(0)));
        EXPECT_EQ(Cell(Fixture(), r, 5), QString());
        EXPECT_EQ(Cell(Fixture(), r, 6), QString());
    }
    EXPECT_TRUE(State().DocumentModified());
    // The pins now show their points.
    EXPECT_EQ(Column(*Net().PinTable, 3), (QStringList{"0-009", "0-010", "0-004", "0-003"}));
    // MAIN's window is to show the new rows.
    EXPECT_TRUE(windowWanted);
}

// The generation itself shows nothing (the strict prompter fails on any box): why it stopped
// comes back in the report, for the command to show.
TEST_F(AutoGenTest, ARefusalComesBackInTheReportAndTheGenerationShowsNoBox) {
    Connectors({{"J1", 1, 0}});
    SetStart("X");
    PromptScript prompts;
    MessageReport report;
    EXPECT_FALSE(Fixture().AutoGen(report));
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_TRUE(report.Messages()[0].text.startsWith(
        QStringLiteral("The First Test Point \"X\" is not a valid test point.")));
    EXPECT_EQ(report.Messages()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(report.Messages()[0].title, QStringLiteral("VORN-QEX"));
    EXPECT_EQ(Fixture().gridarray.RowCount(), 0);
}

TEST_F(AutoGenTest, NumericConnectorsComeFirstInNumberOrder) {
    Connectors({{"j1", 1, 0}, {"J2", 1, 0}, {"10", 1, 0}, {"J1", 1, 0}, {"9", 1, 0}});
    AutoGen();
    EXPECT_EQ(Pairs(), (QStringList{"9 1", "10 1", "J1 1", "J2 1", "j1 1"}));
}

TEST_F(AutoGenTest, PinNumbersKeepNumberOrder) {
    Connectors({{"J1", 12, 0}});
    AutoGen();
    QStringList expected;
    for (int n = 1; n <= 12; ++n) expected << QStringLiteral("J1 %1").arg(n);
    EXPECT_EQ(Pairs(), expected);
}

TEST_F(AutoGenTest, PinNamesTakeOverTheHighestNumbers) {
    struct Case {
        int pins;
        std::vector<std::pair<const char*, const char*>> pinRows;
        std::vector<std::pair<const char*, const char*>> groupRows;
        QStringList expected;
    };
    const Case cases[] = {
        {3, {{"J", "3"}, {"J", "X"}}, {}, {"J 1", "J 3", "J X"}},
        {3, {{"J", "1"}, {"J", "X"}}, {}, {"J 1", "J 2", "J X"}},
        {4, {{"J", "5"}, {"J", "B"}}, {{"J", "A"}}, {"J 1", "J 5", "J A", "J B"}},
        // A name used twice takes one slot.
        {3, {{"J", "X"}, {"J", "X"}}, {{"J", "X"}}, {"J 1", "J 2", "J X"}},
    };
    for (const Case& c : cases) {
        Connectors({{"J", c.pins, 0}});
        Pins(c.pinRows);
        Groups(c.groupRows);
        AutoGen();
        EXPECT_EQ(Pairs(), c.expected);
    }
}

TEST_F(AutoGenTest, SwitchOnlyConnectorFollowsTheSwitchType) {
    Connectors({{"K", 0, 2}});
    Switches({{"K", "DS1"}, {"K", "DS2"}});
    struct Case {
        int switches;
        int type;
        QStringList expected;
    };
    const Case cases[] = {
        {0, 1, {"K 1", "K 2"}},
        {1, 1, {"0 COM", "K DS1", "K DS2"}},
        {1, 2, {"K COM", "K DS1", "K DS2"}},
        {1, 3, {"K DS1-", "K DS1", "K DS2-", "K DS2"}},
    };
    for (const Case& c : cases) {
        SetParam("Switches", c.switches);
        SetParam("SwitchType", c.type);
        AutoGen();
        EXPECT_EQ(Pairs(), c.expected) << "Switches " << c.switches << " type " << c.type;
    }
}

TEST_F(AutoGenTest, SwitchTypesWithPinsAndSeveralConnectors) {
    Connectors({{"A", 2, 1}, {"B", 1, 0}, {"C", 1, 2}});
    Switches({{"C", "S2"}, {"A", "S1"}, {"C", "S1"}});  // taken in table order per connector
    SetParam("Switches", 1);
    const struct {
        int type;
        QStringList expected;
    } cases[] = {
        {1, {"0 COM", "A 1", "A 2", "A S1", "B 1", "C 1", "C S2", "C S1"}},
        {2, {"A 1", "A 2", "A COM", "A S1", "B 1", "C 1", "C COM", "C S2", "C S1"}},
        {3, {"A 1", "A 2", "A S1-", "A S1", "B 1", "C 1", "C S2-", "C S2", "C S1-", "C S1"}},
    };
    for (const auto& c : cases) {
        SetParam("SwitchType", c.type);
        AutoGen();
        EXPECT_EQ(Pairs(), c.expected) << "type " << c.type;
    }
}

TEST_F(AutoGenTest, PinOfAConnectorNotInTheTableGivesNoRow) {
    Connectors({{"J1", 2, 0}});
    Pins({{"J9", "A"}, {"J9", "B"}, {"J9", "C"}, {"J1", "1"}});
    AutoGen();
    EXPECT_EQ(Pairs(), (QStringList{"J1 1", "J1 2"}));
}

TEST_F(AutoGenTest, ConnectorWithoutPinsAndSwitchesStopsTheGeneration) {
    Connectors({{"J1", 2, 0}, {"J2", 0, 0}});
    OldTable();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("A connector table entry has '0' pins and '0' switches."),
                          MsgIcon::Critical, QStringLiteral("VORN-QEX"));
    AutoGen();
    ExpectOldTable();
}

TEST_F(AutoGenTest, MorePinNamesThanPinsIsRefusedInsteadOfRenamingAnotherConnector) {
    // J1 has two pins but three names of its own; the slot below them is J0's.
    Connectors({{"J0", 2, 0}, {"J1", 2, 0}});
    Pins({{"J1", "A"}, {"J1", "B"}, {"J1", "C"}});
    OldTable();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("The pins and groups of connector J1 use more pin names "
                                         "than its 2 pins."),
                          MsgIcon::Critical);
    AutoGen();
    ExpectOldTable();

    // The first connector of the table: the slot below would be a pin request.
    Connectors({{"J1", 2, 0}, {"J0", 2, 0}});
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("connector J1 use more pin names"));
    AutoGen();
    ExpectOldTable();
}

TEST_F(AutoGenTest, PointsPastTheLastBoardAreEmptyWithAMessageEach) {
    Connectors({{"J1", 4, 0}});
    SetStart("15-126");
    PromptScript prompts;
    // Rows 3 and 4 have no point; nothing is taken after the last row.
    for (int i = 0; i < 2; ++i)
        prompts.ExpectMessage(MsgResult::OK, kMaxExceeded, MsgIcon::Critical);
    AutoGen();
    EXPECT_EQ(Rows(), (QStringList{"15-126 J1 1", "15-127 J1 2", " J1 3", " J1 4"}));
}

TEST_F(AutoGenTest, StartPointInAnyAcceptedFormIsStoredCanonically) {
    Connectors({{"J1", 2, 0}});
    SetStart("5");
    AutoGen();
    EXPECT_EQ(Rows(), (QStringList{"0-005 J1 1", "0-006 J1 2"}));
}

TEST_F(AutoGenTest, InvalidStartPointOrSwitchTypeLosesNothing) {
    Connectors({{"J1", 2, 1}});
    Switches({{"J1", "DS1"}});
    OldTable();
    PromptScript prompts;
    SetStart("16-000");
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("\"16-000\" is not a valid test point"),
                          MsgIcon::Critical);
    AutoGen();
    ExpectOldTable();

    SetStart("0-000");
    SetParam("Switches", 1);
    SetParam("SwitchType", 4);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("The switch type \"4\" is not 1, 2 or 3."),
                          MsgIcon::Critical);
    AutoGen();
    ExpectOldTable();
}

TEST_F(AutoGenTest, EmptyConnectorTableDoesNothing) {
    Pins({{"J1", "1"}});
    OldTable();
    AutoGen();
    ExpectOldTable();
}

TEST_F(AutoGenTest, LinkedNetlistStillGeneratesItsOwnRows) {
    main_->FixtureTable->ReDimGrid(1, main_->FixtureTable->gridColumns);
    main_->FixtureTable->AddRecord_v1(1, "1-000", "M", "1", 0, 0);
    main_->PinTable->ReDimGrid(1, main_->PinTable->gridColumns);
    main_->PinTable->AddRecord_v1(1, "J1", "2", "(none)", 0, 0);
    QString tab = QStringLiteral("Tab2");
    AddNetlist(State(), tab);  // Tab2 is now current
    Net().FixtureTable->gridMain = true;
    Connectors({{"J1", 2, 0}});
    Pins({{"J1", "1"}});
    const bool windowWanted = AutoGen();
    EXPECT_EQ(Pairs(), (QStringList{"J1 1", "J1 2"}));
    EXPECT_EQ(Cell(*main_->FixtureTable, 1, 1), QStringLiteral("M"));
    EXPECT_EQ(main_->FixtureTable->gridarray.RowCount(), 1);
    // Every netlist's pins take their points from the fixture it uses: Tab2, linked, MAIN's
    // (which has no J1 pin), never the rows just generated into its own table.
    EXPECT_EQ(Cell(*Net().PinTable, 1, 3), QStringLiteral("NONE"));
    EXPECT_EQ(Cell(*main_->PinTable, 1, 3), QStringLiteral("NONE"));
    // Only MAIN's window is brought up by a generation.
    EXPECT_FALSE(windowWanted);
}

// A full analyzer: 16 connectors of 128 pins, each pin listed.
TEST_F(AutoGenTest, FullHarnessOf2048PointsGenerates) {
    CConnectorTable& connectors = *Net().ConnectorTable;
    connectors.ReDimGrid(16, connectors.gridColumns);
    CPinTable& pins = *Net().PinTable;
    pins.ReDimGrid(2048, pins.gridColumns);
    for (int c = 0; c < 16; ++c) {
        // Table order differs from name order.
        const QString name = QStringLiteral("P%1").arg(15 - c, 2, 10, QLatin1Char('0'));
        connectors.AddRecord_v1(int16_t(c + 1), name, 128, 0, 0, 0, "", 0, 0);
        for (int p = 0; p < 128; ++p) {
            pins.AddRecord_v1(int16_t(c * 128 + p + 1), name, QString::number(128 - p),
                              QStringLiteral("W%1").arg(c * 128 + p), 0, 0);
        }
    }
    OldTable();
    // Every row is on the analyzer: no "exceeded" box (an unscripted box fails the test).
    PromptScript prompts;
    AutoGen();

    ASSERT_EQ(Fixture().gridarray.RowCount(), 2048);
    for (int r = 1; r <= 2048; ++r) {
        const int n = r - 1;
        const QString point = QStringLiteral("%1-%2").arg(n / 128).arg(n % 128, 3, 10, QChar('0'));
        ASSERT_EQ(Cell(Fixture(), r, 0), point);
        ASSERT_EQ(Cell(Fixture(), r, 1), QStringLiteral("P%1").arg(n / 128, 2, 10, QChar('0')));
        ASSERT_EQ(Cell(Fixture(), r, 2), QString::number(n % 128 + 1));
    }
    // Pin row 1 is P15 pin 128, the last point.
    EXPECT_EQ(Cell(pins, 1, 3), QStringLiteral("15-127"));
}

TEST_F(AutoGenTest, MoreThanATableHoldsIsRefusedBeforeAnythingIsLost) {
    CConnectorTable& connectors = *Net().ConnectorTable;
    connectors.ReDimGrid(40, connectors.gridColumns);
    for (int c = 1; c <= 40; ++c) {
        connectors.AddRecord_v1(int16_t(c), QStringLiteral("C%1").arg(c), 999, 0, 0, 0, "", 0, 0);
    }
    OldTable();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("can hold at most 32767 rows"),
                          MsgIcon::Critical);
    AutoGen();
    ExpectOldTable();
}

TEST_F(AutoGenTest, MoreRowsThanTheOldLimitFitAndKeepGoingPastTheLastBoard) {
    Connectors({{"J1", 999, 0}, {"J2", 999, 0}, {"J3", 999, 0}});
    PromptScript prompts;
    // 2997 rows: 2048 on the analyzer's points, the rest without a point.
    for (int i = 0; i < 2997 - 2048; ++i) prompts.ExpectMessage(MsgResult::OK, kMaxExceeded);
    AutoGen();
    ASSERT_EQ(Fixture().gridarray.RowCount(), 2997);
    EXPECT_EQ(Cell(Fixture(), 2048, 0), QStringLiteral("15-127"));
    EXPECT_EQ(Cell(Fixture(), 2049, 0), QString());
    EXPECT_EQ(Cell(Fixture(), 2997, 1), QStringLiteral("J3"));
    EXPECT_EQ(Cell(Fixture(), 2997, 2), QStringLiteral("999"));
}

// The most rows a table holds: the generation's row counter must not wrap after the last one.
TEST_F(AutoGenTest, AsManyRowsAsATableHoldsGenerate) {
    CConnectorTable& connectors = *Net().ConnectorTable;
    connectors.ReDimGrid(33, connectors.gridColumns);
    for (int c = 1; c <= 33; ++c) {
        const int16_t pins = c <= 32 ? 999 : 32767 - 32 * 999;
        connectors.AddRecord_v1(int16_t(c), QStringLiteral("C%1").arg(c, 2, 10, QChar('0')), pins,
                                0, 0, 0, "", 0, 0);
    }
    PromptScript prompts;
    for (int i = 0; i < 32767 - 2048; ++i) prompts.ExpectMessage(MsgResult::OK, kMaxExceeded);
    AutoGen();
    ASSERT_EQ(Fixture().gridarray.RowCount(), 32767);
    EXPECT_EQ(Cell(Fixture(), 32767, 1), QStringLiteral("C33"));
    EXPECT_EQ(Cell(Fixture(), 32767, 2), QStringLiteral("799"));
}

// The rules the generation's sorts compare by, on requests keyed as the sorts key them.
TEST(AutoGenOrder, ComparisonRules) {
    // Two requests named x and t, keyed by `key`, compared by `after`.
    const auto compare =
        [](QString CAutoGen::PointRequest::*name, void (*key)(CAutoGen::PointRequest&),
           bool (*after)(const CAutoGen::PointRequest&, const CAutoGen::PointRequest&),
           const char* x, const char* t) {
            CAutoGen::PointRequest a;
            CAutoGen::PointRequest b;
            a.*name = QString::fromLatin1(x);
            b.*name = QString::fromLatin1(t);
            key(a);
            key(b);
            return after(a, b);
        };
    const auto pinAfter = [&](const char* x, const char* t) {
        return compare(&CAutoGen::PointRequest::PName, CAutoGen::KeyByPinName,
                       CAutoGen::PinNameAfter, x, t);
    };
    const auto connectorAfter = [&](const char* x, const char* t) {
        return compare(&CAutoGen::PointRequest::CName, CAutoGen::KeyByConnectorNumber,
                       CAutoGen::ConnectorNumberAfter, x, t);
    };
    EXPECT_TRUE(pinAfter("10", "9"));
    EXPECT_FALSE(pinAfter("9", "10"));
    EXPECT_FALSE(pinAfter(" 2", "2.5")) << "2.5 rounds to 2";
    EXPECT_TRUE(pinAfter("3.5", "3")) << "3.5 rounds to 4";
    EXPECT_TRUE(pinAfter("A", "10"));
    EXPECT_FALSE(pinAfter("10", "9A")) << "text order: 1 before 9";
    EXPECT_TRUE(pinAfter("j1", "J2"));
    EXPECT_TRUE(pinAfter("70000", "69999")) << "beyond 16 bits keeps order";
    EXPECT_TRUE(connectorAfter("10", "9"));
    EXPECT_FALSE(connectorAfter("09", "9"));
    EXPECT_FALSE(connectorAfter("J9", "2")) << "a name that is no number counts as 0";
}

TEST(AutoGenOrder, ShellSortMovesEqualElementsAsTheLargerGapsDo) {
    // 14 elements: gaps 4 and 1; keys are the letters. The gap-4 sweep carries b1 past the
    // other b's, and the gap-1 sweep does not bring it back.
    std::vector<QString> list = {"b1", "b2", "b3", "b4", "a1", "b5", "b6",
                                 "b7", "a2", "b8", "b9", "c1", "a3", "c2"};
    ShellSortRange(list, 0, 13,
                   [](const QString& x, const QString& t) { return x.at(0) > t.at(0); });
    EXPECT_EQ(list, (std::vector<QString>{"a1", "a2", "a3", "b2", "b3", "b4", "b5", "b6", "b7",
                                          "b8", "b9", "b1", "c1", "c2"}));
    // Below 14 elements the only sweep has gap 1, which keeps equal keys in order.
    std::vector<QString> few = {"b1", "a1", "b2", "a2"};
    ShellSortRange(few, 0, 3, [](const QString& x, const QString& t) { return x.at(0) > t.at(0); });
    EXPECT_EQ(few, (std::vector<QString>{"a1", "a2", "b1", "b2"}));
}

// A connector with switches only keeps its numbered requests in the order the connector sort
// leaves them: they are not sorted again by pin name.
TEST_F(AutoGenTest, SwitchOnlyConnectorKeepsTheOrderOfTheConnectorSort) {
    Connectors({{"B", 0, 9}, {"A", 3, 0}, {"C", 2, 0}});
    AutoGen();
    EXPECT_EQ(Pairs(), (QStringList{"A 1", "A 2", "A 3", "B 1", "B 5", "B 2", "B 3", "B 4", "B 9",
                                    "B 6", "B 7", "B 8", "C 1", "C 2"}));
}

}  // namespace
