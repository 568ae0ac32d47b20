/*
 * Tests CNetList: the indexes its directory grid hands out, renaming, tables found by index 1 to
 * 15, when tables are made and which netlist owns them, and which tables clearing and Destroy
 * touch. It also checks that NetlistCollection reports each change to observers and that the
 * headless window's tabs follow. Most tests build a document through NewDocument, with MAIN
 * current. Others fill a bare CNetList's grid by hand to set up the directory state they need.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocumentTestAccess.h"
#include "ModelTestFixture.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistCollection.h"

namespace {

class NetListTest : public ModelTest {};

TEST_F(NetListTest, DirectoryIndexesReuseTheSmallestFreeNumber) {
    std::shared_ptr<CNetList> main = NewDocument();
    // The directory starts empty, so indexes run 1, 2, 3.
    EXPECT_EQ(main->AddToNetlistTable(QStringLiteral("A")), 1);
    EXPECT_EQ(main->AddToNetlistTable(QStringLiteral("B")), 2);
    EXPECT_EQ(main->AddToNetlistTable(QStringLiteral("C")), 3);
    // Deleting removes the row itself, and the freed index 2 is the next one handed out.
    main->DeleteFromNetlistTable(2);
    EXPECT_EQ(main->gridarray.RowCount(), 2);
    // The new row goes at the end, row 3, with the name stored untrimmed.
    EXPECT_EQ(main->AddToNetlistTable(QStringLiteral(" D ")), 2);
    EXPECT_EQ(main->gridarray.At(3, 0), Variant(int16_t(2)));
    EXPECT_EQ(main->gridarray.At(3, 1), Variant(QStringLiteral(" D ")));  // as handed over
    main->DeleteFromNetlistTable(9);                                      // no such row: nothing
    EXPECT_EQ(main->gridarray.RowCount(), 3);

    CNetList directory;
    directory.ReDimGrid(3, 2);
    directory.gridarray.Set(1, 0, Variant(int16_t(1)));
    directory.gridarray.Set(2, 0, Variant(QStringLiteral("2")));  // compared as numbers
    directory.gridarray.Set(3, 0, Variant(int16_t(4)));
    // Held indexes 1, "2" and 4 leave 3 as the smallest free one; the text "2" counts as 2.
    EXPECT_EQ(directory.AddToNetlistTable(QStringLiteral("X")), 3);
}

// Adds one after another take the next free index, also past an index the directory held beyond
// its row count, and see any change made to the directory between them.
TEST_F(NetListTest, DirectoryIndexesFollowChangesBetweenAdds) {
    CNetList directory;
    directory.ReDimGrid(2, 2);
    directory.gridarray.Set(1, 0, Variant(int16_t(1)));
    directory.gridarray.Set(2, 0, Variant(int16_t(5)));
    std::vector<int16_t> added;
    // Holding 1 and 5, four adds take 2, 3 and 4, then skip 5 and take 6.
    for (int n = 0; n < 4; ++n) added.push_back(directory.AddToNetlistTable(QStringLiteral("N")));
    EXPECT_EQ(added, (std::vector<int16_t>{2, 3, 4, 6}));

    // Row 4 held index 3, so writing 9 there frees 3.
    directory.gridarray.Set(4, 0, Variant(int16_t(9)));  // index 3 given up by an edit
    EXPECT_EQ(directory.AddToNetlistTable(QStringLiteral("E")), 3);
    directory.DeleteFromNetlistTable(1);  // index 1 given up by a delete
    EXPECT_EQ(directory.AddToNetlistTable(QStringLiteral("F")), 1);
    // With 1 through 6 and 9 held, the next free index is 7.
    EXPECT_EQ(directory.AddToNetlistTable(QStringLiteral("G")), 7);

    CNetList full;
    full.ReDimGrid(32767, 2);
    for (int row = 1; row <= 32767; ++row) full.gridarray.Set(row, 0, Variant(int16_t(row)));
    // Every index from 1 to 32767 is held, so the add returns -1 and adds no row.
    EXPECT_EQ(full.AddToNetlistTable(QStringLiteral("X")), -1);
    EXPECT_EQ(full.gridarray.RowCount(), 32767);
}

TEST_F(NetListTest, RenameMatchesAnyCaseAndStoresAsGiven) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab1")});
    // "  TAB1 " finds "Tab1" despite case and spaces, and the new name keeps its leading space.
    main->RenameNetlist(QStringLiteral("  TAB1 "), QStringLiteral(" New Name"));
    EXPECT_EQ(main->gridarray.At(1, 1), Variant(QStringLiteral(" New Name")));
    // An unknown name changes nothing.
    main->RenameNetlist(QStringLiteral("missing"), QStringLiteral("x"));
    EXPECT_EQ(main->gridarray.At(1, 1), Variant(QStringLiteral(" New Name")));
}

TEST_F(NetListTest, TablesByIndex) {
    std::shared_ptr<CNetList> main = NewDocument();
    EXPECT_EQ(main->GetTable(0), nullptr);
    EXPECT_EQ(main->GetTable(16), nullptr);
    // The count is 14, yet index 15 also gives a table, one with an empty name. Indexes 0 and 16
    // give none.
    EXPECT_EQ(main->GetTableCount(), 14);
    const char* names[] = {"Groups",   "Fixture",  "Connector",    "Color",     "Wire",
                           "Pin",      "Splice",   "Component",    "Message",   "TestParameter",
                           "Sequence", "Switches", "SequenceList", "Reversible"};
    for (int16_t i = 1; i <= 15; ++i) {
        ASSERT_NE(main->GetTable(i), nullptr);
        EXPECT_EQ(main->GetTable(i)->TableIndex, i);
        EXPECT_EQ(main->GetTableName(i), i <= 14 ? QString::fromLatin1(names[i - 1]) : QString());
    }
    EXPECT_EQ(main->GetTableName(0), "");
}

// A table is made when first asked for; what only asks whether it is there, or its rows, makes
// none. The tables of a kind share one list of column definitions.
TEST_F(NetListTest, TablesAreMadeWhenFirstAskedFor) {
    std::shared_ptr<CNetList> main = NewDocument();
    // A new netlist with index 5 has no tables yet. MadeTable and TableRowCount only look, so none
    // is made by them.
    std::shared_ptr<CNetList> other = main->GetNewNetlist(5);
    for (int16_t i = 1; i <= 15; ++i) {
        EXPECT_EQ(other->MadeTable(i), nullptr) << i;
        EXPECT_EQ(other->TableRowCount(i), 0) << i;
    }
    // The holder reads as true before its table exists, and get() is what makes it.
    EXPECT_TRUE(other->WireTable);
    EXPECT_EQ(other->WireTable.Made(), nullptr);
    CWireTable* wires = other->WireTable.get();
    ASSERT_NE(wires, nullptr);
    EXPECT_EQ(other->MadeTable(CWireTable::kTableIndex), wires);
    EXPECT_EQ(other->GetTable(CWireTable::kTableIndex), wires);
    // The wire table made here shares MAIN's definition of its wire column.
    EXPECT_EQ(wires->FieldDef(CWireTable::colWire), main->WireTable->FieldDef(CWireTable::colWire));
    EXPECT_EQ(other->MadeTable(CPinTable::kTableIndex), nullptr);

    other->Destroy();
    // After Destroy, GetTable makes nothing again and the holder reads false.
    EXPECT_EQ(other->GetTable(CPinTable::kTableIndex), nullptr);  // none made after the teardown
    EXPECT_FALSE(other->PinTable);
    EXPECT_EQ(CNetList().GetTable(1), nullptr);  // a bare netlist has no tables
}

TEST_F(NetListTest, CreationOrdersAndOwners) {
    auto main = std::make_shared<CNetList>();
    // -1 until SetNetlistIndex gives it an index.
    EXPECT_EQ(main->netlistIndex(), -1);  // a bare netlist
    main->SetNetlistIndex(0);
    main->InitMainTables();
    // InitMainTables makes every table with this netlist as its owner.
    for (int16_t i = 1; i <= 15; ++i) EXPECT_EQ(main->GetTable(i)->netlist(), main.get());

    State().MakeMainNetlist();  // the document's MAIN current, another than `main`
    std::shared_ptr<CNetList> other = main->GetNewNetlist(5);
    EXPECT_EQ(other->netlistIndex(), 5);
    for (int16_t i = 1; i <= 15; ++i) {
        // Tables 4, 9, 10, 11 and 13 (Color, Message, TestParameter, Sequence, SequenceList)
        // report no owner in a netlist other than MAIN. The other tables belong to it, and all
        // start empty.
        const bool owned = i != 4 && i != 9 && i != 10 && i != 11 && i != 13;
        EXPECT_EQ(other->GetTable(i)->netlist(), owned ? other.get() : nullptr) << i;
        EXPECT_EQ(other->GetTable(i)->gridarray.RowCount(), 0);
    }
    // A bare netlist has no index until its maker gives it one, whatever netlist is current.
    EXPECT_EQ(std::make_shared<CNetList>()->netlistIndex(), -1);
}

TEST_F(NetListTest, ClearAllNetlistArraysLeavesFixtureConnectorsSwitches) {
    std::shared_ptr<CNetList> main = NewDocument();
    for (int16_t i = 1; i <= 15; ++i)
        main->GetTable(i)->ReDimGrid(2, main->GetTable(i)->gridColumns);
    main->ClearAllNetlistArrays();
    for (int16_t i = 1; i <= 15; ++i) {
        // Groups, Wire, Pin, Splice, Component, Reversible and table 15 are emptied. The rest keep
        // their two rows, and every table keeps its column count.
        const bool cleared = i == 1 || i == 5 || i == 6 || i == 8 || i == 14 || i == 7 || i == 15;
        EXPECT_EQ(main->GetTable(i)->gridarray.RowCount(), cleared ? 0 : 2) << i;
        EXPECT_EQ(main->GetTable(i)->gridarray.ColumnCount(), main->GetTable(i)->gridColumns);
    }
}

TEST_F(NetListTest, DestroyTraceOfVariantAndMain) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    // Turns on a debug line for each destroyed table.
    SessionAnnouncer().SetTracesTeardown(true);
    GetNetlist(State(), QStringLiteral("Tab2"))->Destroy();
    // A netlist other than MAIN destroys nine tables, without Color, Message, TestParameter,
    // Sequence and SequenceList. MAIN destroys all 14 named ones.
    EXPECT_EQ(Window().DebugLines,
              QStringList({"DESTROY: Groups", "DESTROY: Fixture", "DESTROY: Connector",
                           "DESTROY: Wire", "DESTROY: Pin", "DESTROY: Splice", "DESTROY: Component",
                           "DESTROY: Switches", "DESTROY: Reversible"}));
    Window().DebugLines.clear();
    main->Destroy();
    EXPECT_EQ(Window().DebugLines.size(), 14);
    EXPECT_EQ(Window().DebugLines.first(), "DESTROY: Groups");
    EXPECT_EQ(Window().DebugLines.last(), "DESTROY: Reversible");
    // A second Destroy writes no line and does not fail.
    main->Destroy();  // again: nothing left, nothing fails
    EXPECT_EQ(Window().DebugLines.size(), 14);
    // Turned off again, so later tests see no trace lines.
    SessionAnnouncer().SetTracesTeardown(false);
}

// Hears what the netlists report.
class NetlistsHeard final : public NetlistCollectionObserver {
public:
    // Each report as a line, in the order heard.
    QStringList heard;
    void NetlistAdded(const QString& name, int position) override {
        heard << QStringLiteral("added %1 at %2").arg(name).arg(position);
    }
    void NetlistRemoved(const QString& name, int position) override {
        heard << QStringLiteral("removed %1 at %2").arg(name).arg(position);
    }
    void NetlistRenamed(const QString& oldName, const QString& newName) override {
        heard << QStringLiteral("renamed %1 %2").arg(oldName, newName);
    }
    void NetlistsCleared() override { heard << QStringLiteral("cleared"); }
};

// Every change of the netlists is reported after it is made, whoever makes it, except while a
// pause lives; the headless window's tabs follow the report.
TEST_F(NetListTest, TheNetlistsReportEveryChange) {
    NewDocument({QStringLiteral("One"), QStringLiteral("Two")});
    NetlistCollection& netlists = State().Netlists();
    NetlistsHeard watcher;
    // Removed again at the end of the test, before the watcher goes out of scope.
    netlists.AddObserver(&watcher);
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList heard;
        QStringList tabs;  // the headless window's
    };
    const Case cases[] = {
        {"a netlist made without a window",
         [] { AddNetlistData(State(), QStringLiteral("Three")); },
         {"added Three at 4"},
         {"MAIN", "One", "Two", "Three"}},
        {"a rename: the netlist goes last, its tab stays",
         [&] { netlists.Rename(QStringLiteral("one"), QStringLiteral("Uno")); },
         {"renamed One Uno"},
         {"MAIN", "Uno", "Two", "Three"}},
        {"a removal",
         [&] { netlists.Remove(QStringLiteral("TWO")); },
         {"removed Two at 2"},
         {"MAIN", "Uno", "Three"}},
        {"emptied at once", [&] { netlists.Clear(); }, {"cleared"}, {"MAIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watcher.heard.clear();
        c.change();
        EXPECT_EQ(watcher.heard, c.heard);
        EXPECT_EQ(Window().Tabs, c.tabs);
    }
    netlists.RemoveObserver(&watcher);
}

}  // namespace
