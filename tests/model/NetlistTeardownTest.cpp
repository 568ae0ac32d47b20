// The open document's data torn down: the netlists in order, each with its tables (traced
// when the trace is on), the libraries and customer lists emptied.
#include <gtest/gtest.h>

#include "ModelTestFixture.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetlistInfoList.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"

namespace {

class NetlistTeardown : public ModelTest {};

TEST_F(NetlistTeardown, DestroyAllNetlistsWithoutDocument) {
    // With no document open there is nothing to tear down and no trace is written.
    DestroyAllNetlists();
    EXPECT_FALSE(State().HasNetlists());
    EXPECT_TRUE(Window().DebugLines.isEmpty());
}

TEST_F(NetlistTeardown, TeardownOrderAndTrace) {
    NewDocument({QStringLiteral("First"), QStringLiteral("Second")});
    // Turning this on writes each teardown step to Window().DebugLines; it is turned off again at
    // the end of the test.
    SessionAnnouncer().SetTracesTeardown(true);
    // One entry in each library and in the info list, so that emptying them can be seen.
    State().ComponentLibrary().Add(CComponent());
    State().MacroLibrary().Add(CMacro());
    State().NetlistInfos().Add(QStringLiteral("First"), "", "", 0, false);
    // A weak_ptr does not keep MAIN alive, so expired() afterwards shows that its last owner let
    // it go.
    std::weak_ptr<CNetList> main = State().MainNetlist();

    DestroyAllNetlists();

    // Netlists are torn down last-added first with MAIN at the end. Each added netlist traces nine
    // tables, while MAIN traces fourteen, adding Color, Message, TestParameter, Sequence and
    // SequenceList.
    QStringList expected = {QStringLiteral("Destroying: Second")};
    for (const char* t : {"Groups", "Fixture", "Connector", "Wire", "Pin", "Splice", "Component",
                          "Switches", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    expected << QStringLiteral("Destroying: First");
    for (const char* t : {"Groups", "Fixture", "Connector", "Wire", "Pin", "Splice", "Component",
                          "Switches", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    expected << QStringLiteral("Destroying: MAIN");
    for (const char* t :
         {"Groups", "Fixture", "Connector", "Color", "Wire", "Pin", "Splice", "Component",
          "Message", "TestParameter", "Sequence", "Switches", "SequenceList", "Reversible"}) {
        expected << QStringLiteral("DESTROY: ") + QString::fromLatin1(t);
    }
    EXPECT_EQ(Window().DebugLines, expected);

    EXPECT_TRUE(main.expired());
    EXPECT_EQ(State().MainNetlist(), nullptr);
    EXPECT_EQ(State().CurrentNetlist(), nullptr);
    EXPECT_FALSE(State().HasNetlists());
    EXPECT_EQ(State().ComponentLibrary().Count(), 0);  // made again, empty
    EXPECT_EQ(State().MacroLibrary().Count(), 0);
    EXPECT_EQ(State().NetlistInfos().Count(), 0);
    SessionAnnouncer().SetTracesTeardown(false);
}

TEST_F(NetlistTeardown, NoTraceWhileTraceIsOff) {
    NewDocument({QStringLiteral("First")});
    // Tracing was never turned on here, so teardown writes no lines.
    DestroyAllNetlists();
    EXPECT_TRUE(Window().DebugLines.isEmpty());
}

}  // namespace
