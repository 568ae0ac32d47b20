// Ordering of one netlist's steps and wires for a sequential build.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "compiler/CSequentialBuild.h"

using wvcomp::CSequentialBuild;

namespace {

using Lines = std::vector<std::string>;

// Wraps one CSequentialBuild whose status callback records every type, level and text; Texts picks
// out the texts of one type, 1 for progress lines, 2 for the non-wire group note and 3 for abort
// messages.
struct Ordering {
    std::vector<std::tuple<int, int, std::string>> messages;
    CSequentialBuild build{[this](int16_t type, int16_t level, const std::string& text) {
        messages.emplace_back(type, level, text);
    }};

    int Order(const Lines& sqb, const Lines& clf, const Lines& wires) {
        return build.OrderSequentialBuild(sqb, clf, wires);
    }
    // WireOrder holds indices into the wires list passed to Order, so they are mapped back to
    // names here; WireGroups runs in step with that order.
    Lines Wires(const Lines& names) const {
        Lines out;
        for (int i : build.WireOrder()) out.push_back(names[static_cast<std::size_t>(i)]);
        return out;
    }
    std::vector<int> Groups() const {
        return std::vector<int>(build.WireGroups().begin(), build.WireGroups().end());
    }
    Lines Texts(int type) const {
        Lines out;
        for (const auto& [t, level, text] : messages) {
            if (t == type) out.push_back(text);
        }
        return out;
    }
};

}  // namespace

TEST(SequentialBuild, SwitchStepsStayFirstThenTheNetThenUnconnectedPoints) {
    Ordering run;
    const Lines wires = {"W1"};
    // Rows marked "-" carry no label, so BCM and BLK before the NBK group stay first and UNC after
    // END stays last.
    ASSERT_EQ(run.Order({"0 - BCM 0-001", "0 - BLK 0-002", "0 @1 NBK", "0 W1 NET 0-003 0-004",
                         "0 @9999 END", "0 - UNC 0-010"},
                        {"@1", "W1", "@9999 END"}, wires),
              1);
    // The NBK marker and the END line are paired with their labels and never written.
    EXPECT_EQ(run.build.TakeStepLines(),
              (Lines{"BCM 0-001", "BLK 0-002", "NET 0-003 0-004", "UNC 0-010"}));
    EXPECT_EQ(run.Wires(wires), wires);
    // W1, the only wire, is the only member of group 1.
    EXPECT_EQ(run.Groups(), (std::vector<int>{1}));
    // One successful run reports these progress lines in exactly this order.
    EXPECT_EQ(run.Texts(1),
              (Lines{"Data is being ordered for Sequential Build", "Assigning group numbers in sqb",
                     "Assigning group numbers in wire list",
                     "Assigning nominal group numbers to all wires in wires table",
                     "Reordering the wires table to get groups in sequential order",
                     "Debug - outputing wires with new build order based upon wire table",
                     "Assigning sequential group numbers to all wires in wires table"}));
}

TEST(SequentialBuild, WiresOfOneComponentGroupGatherInTraceOrder) {
    Ordering run;
    const Lines wires = {"W1", "X", "W2"};
    ASSERT_EQ(run.Order({"0 @1 GPB", "0 W2 SPL 0-001", "0 ? DIO 0-001 0-002 1 3", "0 W1 SPL 0-002",
                         "0 @2 GPE", "0 @9999 END"},
                        {"@1", "W2", "W1", "@2", "@9999 END"}, wires),
              1);
    // W2 and W1 form the GPB group and are gathered in CLF order; X appears in neither list, keeps
    // group 0 and ends up last.
    EXPECT_EQ(run.Wires(wires), (Lines{"W2", "W1", "X"}));
    EXPECT_EQ(run.Groups(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(run.build.TakeStepLines(),
              (Lines{"GPB", "SPL 0-001", "DIO 0-001 0-002 1 3", "SPL 0-002", "GPE"}));
}

TEST(SequentialBuild, NetStepsOfAFlaggedGroupFollowTheWiresTable) {
    Ordering run;
    const Lines wires = {"W2", "W3", "W1"};
    ASSERT_EQ(run.Order({"0 @1 GPB", "0 W1 NET 0-001 0-002", "0 W3 NET 0-002 0-003",
                         "0 W2 NET 0-001 0-004", "0 @2 GPE", "0 @9999 END"},
                        {"@1", "W1", "W3", "W2", "@2", "@9999 END"}, wires),
              1);
    // The table order W2, W3, W1 is left as it is, and the three NET steps are rewritten into that
    // order instead of their SQB order.
    EXPECT_EQ(run.Wires(wires), wires);
    EXPECT_EQ(run.build.TakeStepLines(),
              (Lines{"GPB", "NET 0-001 0-004", "NET 0-002 0-003", "NET 0-001 0-002", "GPE"}));
}

TEST(SequentialBuild, GroupsAreNumberedInTheNewWireOrder) {
    Ordering run;
    // Two simple nets and a double chain; the chain's first wire comes last in the table.
    const Lines wires = {"S1", "C2", "S2", "C1"};
    ASSERT_EQ(run.Order({"0 @1 GPB", "0 C1 NET 0-001 0-002", "0 C2 NET 0-001 0-003", "0 @2 GPE",
                         "0 @3 NBK", "0 S1 NET 0-010 0-011", "0 @4 NBK", "0 S2 NET 0-012 0-013",
                         "0 @9999 END"},
                        {"@1", "C1", "C2", "@2", "@3", "S1", "@4", "S2", "@9999 END"}, wires),
              1);
    // C2's group is flagged: C2 stays, C1 joins it; S2 follows.
    EXPECT_EQ(run.Wires(wires), (Lines{"S1", "C2", "C1", "S2"}));
    // Numbers follow the new table order: S1 gets 1 although its rows come after the GPB group in
    // the SQB, the chain gets 2 and S2 gets 3.
    EXPECT_EQ(run.Groups(), (std::vector<int>{1, 2, 2, 3}));
    // The steps follow that order as well, with the chain's nets in table order, C2's before C1's.
    EXPECT_EQ(run.build.TakeStepLines(), (Lines{"NET 0-010 0-011", "GPB", "NET 0-001 0-003",
                                                "NET 0-001 0-002", "GPE", "NET 0-012 0-013"}));
}

TEST(SequentialBuild, GroupWithoutWiresIsWrittenAfterTheWireGroups) {
    Ordering run;
    const Lines wires = {"W1"};
    // The BRK group at @1 holds only "-" rows and so has no wire; it is written after W1's net,
    // and the CLF names W1 twice.
    ASSERT_EQ(run.Order({"0 @1 BRK 1", "0 - SPL 0-001", "0 - SPL 0-002", "0 @2 NBK",
                         "0 W1 NET 0-003 0-004", "0 @9999 END"},
                        {"@1", "@2", "W1", "W1", "@9999 END"}, wires),
              1);
    EXPECT_EQ(run.build.TakeStepLines(),
              (Lines{"NET 0-003 0-004", "BRK 1", "SPL 0-001", "SPL 0-002"}));
    EXPECT_EQ(run.Texts(2), (Lines{"Found non wire group 1"}));
}

TEST(SequentialBuild, LabelsOutOfStepAbort) {
    Ordering run;
    // The CLF reaches @2 where the SQB has @9999; the message shows the SQB label and then the CLF
    // one.
    EXPECT_EQ(run.Order({"0 @1 NBK", "0 W1 NET 0-001 0-002", "0 @9999 END"},
                        {"@1", "W1", "@2", "@9999 END"}, {"W1"}),
              -1);
    EXPECT_EQ(run.Texts(3), (Lines{"Sync Error while doing sequential build @9999 @2- aborted"}));
    // A list that ends before its partner is out of step too.
    Ordering shortList;
    EXPECT_EQ(
        shortList.Order({"0 @1 NBK", "0 W1 NET 0-001 0-002", "0 @9999 END"}, {"@1", "W1"}, {"W1"}),
        -1);
    // With no CLF label left, the second slot of the message is empty.
    EXPECT_EQ(shortList.Texts(3),
              (Lines{"Sync Error while doing sequential build @9999 - aborted"}));
}

TEST(SequentialBuild, LineLimitsAndUnreadableLines) {
    // Exactly 4096 rows is still accepted, as the second block shows, where only the CLF
    // overflows.
    const Lines full(4096, "0 - BCM 0-001");
    Lines over = full;
    over.push_back("0 - BCM 0-001");
    {
        Ordering run;
        // One row past the limit aborts with the limit message followed by the reading message.
        EXPECT_EQ(run.Order(over, {}, {}), -1);
        EXPECT_EQ(run.Texts(3),
                  (Lines{"Maximum of 4096 lines exceeded loading sequential build file",
                         "Reading SQB File Data"}));
    }
    {
        Ordering run;
        Lines clf;
        // 4097 distinct circuits pass the same limit on the CLF side.
        for (int i = 0; i < 4097; ++i) clf.push_back("W" + std::to_string(i));
        EXPECT_EQ(run.Order(full, clf, {}), -1);
        EXPECT_EQ(run.Texts(3), (Lines{"Maximum of 4096 lines exceeded loading wire list file",
                                       "Reading CLF File Data"}));
    }
    {
        // Repeated circuits are kept once, so they do not count against the limit.
        Ordering run;
        Lines clf(5000, "W1");
        clf.insert(clf.begin(), "@1");
        EXPECT_EQ(run.Order({"0 @1 NBK", "0 W1 NET 0-001 0-002"}, clf, {"W1"}), 1);
    }
    {
        Ordering run;
        // A row without a step token cannot be read and gives only the reading message.
        EXPECT_EQ(run.Order({"0 @1"}, {}, {}), -1);
        EXPECT_EQ(run.Texts(3), (Lines{"Reading SQB File Data"}));
    }
}

TEST(SequentialBuild, SqbLineParts) {
    CSequentialBuild::SqbRow row;
    // The second token is the label or circuit; the step is split between token3 and rest, so the
    // test joins them.
    ASSERT_TRUE(CSequentialBuild::ParseSqbLine("0 - BCM 0-001", row));
    EXPECT_EQ(row.token2, "-");
    EXPECT_EQ(row.token3 + row.rest, "BCM 0-001");
    ASSERT_TRUE(CSequentialBuild::ParseSqbLine("0 @3 GPB", row));
    EXPECT_EQ(row.token3 + row.rest, "GPB");
    // A manual netlist row keeps a long command and parameters of any length whole.
    const std::string params(40, 'p');
    ASSERT_TRUE(CSequentialBuild::ParseSqbLine("0 @7 KELG12 " + params, row));
    EXPECT_EQ(row.token2, "@7");
    EXPECT_EQ(row.token3 + row.rest, "KELG12 " + params);
    // A first token such as "x", or a missing step, makes the line unreadable.
    EXPECT_FALSE(CSequentialBuild::ParseSqbLine("x @1 GPB", row));
    EXPECT_FALSE(CSequentialBuild::ParseSqbLine("0 @1", row));
}
