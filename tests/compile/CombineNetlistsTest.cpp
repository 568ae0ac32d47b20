// The merge of the netlists of macro 1 into MAIN.
#include <map>

#include "DistinctRowCells.h"
#include "TestCompileFixture.h"
#include "compile/modCombineNetlists.h"
#include "model/CCodeTable.h"
#include "model/CComponentTable.h"
#include "model/CGroupTable.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/modNetlists.h"

namespace {

// Fixture for the macro 1 merge: MAIN plus NET1, NET2 and a manual netlist. NET1 and NET2 hold
// matching rows, so a test can tell from the wire name which one was merged.
class CombineNetlists : public TestCompileTest {
protected:
    // MAIN with one wire of its own; NET1 and NET2 with a row in each of the six tables.
    void SetUp() override {
        TestCompileTest::SetUp();
        // MAIN comes back as main, and the three names become the document's other netlists.
        // MAIN's single wire W0 is the row that every merge appends after.
        main = Document({"NET1", "NET2", "MANUAL NETLISTS"});
        Row(*main->WireTable, {"W0", "RED", "", "0", "0"});
        for (const char* name : {"NET1", "NET2"}) {
            std::shared_ptr<CNetList> n = GetNetlist(name);
            // The wire name carries its netlist ("NET1-W", "NET2-W"), and the pin and splice rows
            // point at it, so a merged pin or splice also shows where it came from.
            const QByteArray wire = QByteArray(name) + "-W";
            Row(*n->GroupTable, {"G", "J1", "1", "RED", "BLU", "11", "2"});
            Row(*n->WireTable, {wire.constData(), "GRN", "YEL", "12", "3"});
            Row(*n->ReverseTable, {"4", "J1", "1", "J2", "2", "13", "4"});
            Row(*n->PinTable, {"J1", "1", wire.constData(), "", "14", "5"});
            // A pin on no wire: the merge leaves this row out, so MAIN's merged pin column holds
            // only the wire of the netlist that was merged.
            Row(*n->PinTable, {"J1", "2", "(none)", "", "15", "5"});
            Row(*n->ComponentTable, {"DIODE", "7", "A", "B", "10", "5", "6", "2", "16", "6"});
            Row(*n->SpliceTable, {"9", wire.constData(), "17", "7"});
        }
    }

    // Returns every cell of one column as text, with rows counted from 1 to RowCount, as the grid
    // arrays number them.
    static QStringList Column(const CTable& table, int column) {
        QStringList cells;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
            cells << table.gridarray.At(r, column).ToString();
        }
        return cells;
    }

    std::shared_ptr<CNetList> main;
};

// Each case starts from an empty sequence and with MAIN's wire table cut to one row, so a merge
// reads as two rows. Only a MACRO1 on the first sequence line merges, and a number of 26, 0 or
// none at all stops the merge with a box.
TEST_F(CombineNetlists, MacroParametersDecideTheMerge) {
    const QString box = "Invalid Macro number: ";
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> sequence;
        QStringList after;  // the sequence afterwards
        bool merged;        // NET1's wire appended to MAIN
        QString boxText;    // the invalid-number box, if any
    };
    // In "macro 1 first" only MACRO1 becomes MAIN, and "macro3" keeps its case. In "another macro
    // first" MACRO1 still becomes MAIN, but nothing merges. The box names the command and
    // parameter in upper case, while the sequence line keeps "test macro0".
    const Case cases[] = {
        {"macro 1 first",
         {{"TEST", "MACRO1"}, {"TEST", "macro3"}, {"BEEP", "MACRO7"}},
         {"TEST MAIN", "TEST macro3", "BEEP MACRO7"},
         true,
         {}},
        {"another macro first",
         {{"TEST", "MACRO3"}, {"TEST", "MACRO1"}},
         {"TEST MACRO3", "TEST MAIN"},
         false,
         {}},
        {"number above 25",
         {{"TEST", "MACRO1"}, {"NET", "MACRO26"}, {"TEST", "MACRO1"}},
         {"TEST MAIN", "NET MACRO26", "TEST MACRO1"},
         false,
         box + "26\r\nLine Number: 2\r\nSequence Command: NET\r\nParameter: MACRO26"},
        {"number 0",
         {{"test", "macro0"}},
         {"test macro0"},
         false,
         box + "0\r\nLine Number: 1\r\nSequence Command: TEST\r\nParameter: MACRO0"},
        {"no number",
         {{"TEST", "MACROX"}},
         {"TEST MACROX"},
         false,
         box + "X\r\nLine Number: 1\r\nSequence Command: TEST\r\nParameter: MACROX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->SequenceTable->ReDimGrid(0, CSequenceTable::kColumns);
        main->WireTable->ReDimGrid(1, CWireTable::kColumns);
        selected.Clear();
        // Puts NET1 in macro 1; with macro 2 nothing merges (see
        // WithoutMacroOneNetlistsNothingIsAdded).
        Selected("NET1", 1);
        Sequence(c.sequence);
        PromptScript prompts;
        if (!c.boxText.isEmpty()) prompts.ExpectMessage(MsgResult::OK, c.boxText, MsgIcon::None);
        CompileSource source = Source();
        MessageReport told;
        // A failure comes back in the result, and the report shows its text as the box that the
        // PromptScript expects.
        const Expected<void> combined = CombineMacroNetlists(source);
        EXPECT_EQ(combined.Ok(), c.boxText.isEmpty());
        if (!combined) told.Tell(combined.Error());
        told.Show();
        EXPECT_EQ(SequenceLines(source), c.after);
        EXPECT_EQ(source.MainTable<CWireTable>()->gridarray.RowCount(), c.merged ? 2 : 1);
        if (!c.boxText.isEmpty()) {
            EXPECT_EQ(prompts.Boxes().at(0).text, c.boxText);
        }
    }
}

// Every table of NET2 appended after MAIN's rows with its Sequence and Netlist values, the
// "(none)" pin row left out; MAIN, a code block and another macro skipped.
TEST_F(CombineNetlists, AppendsTheSixTablesOfMacroOne) {
    // A code block named NET1 in the manual netlist: NET1 is then skipped even though it is
    // selected for macro 1, and no stage line names it.
    Row(*GetNetlist("MANUAL NETLISTS")->CodeTable, {"NET1", "TEST", "", "", "0", "0"});
    Selected("MAIN", 1);
    Selected("NET1", 1);  // a code block of the manual netlist as well
    // GONE is selected but is not a netlist; the merge passes over it and still succeeds.
    Selected("GONE", 1);  // no longer a netlist
    Selected("NET2", 1);
    Sequence({{"TEST", "MACRO1"}});
    CompileSource source = Source();
    EXPECT_TRUE(CombineMacroNetlists(source).Ok());
    // Only NET2's wire follows W0: MAIN itself, the code block NET1 and GONE add nothing.
    EXPECT_EQ(Column(*source.MainTable<CWireTable>(), 0), QStringList({"W0", "NET2-W"}));
    // The whole merged row is compared cell by cell, including the integer values in its last two
    // columns.
    EXPECT_EQ(source.MainTable<CWireTable>()->gridarray.Row(2),
              (std::vector<Variant>{Variant("NET2-W"), Variant("GRN"), Variant("YEL"),
                                    Variant(int32_t(12)), Variant(int16_t(3))}));
    EXPECT_EQ(Column(*source.MainTable<CGroupTable>(), 4), QStringList({"BLU"}));
    EXPECT_EQ(Column(*source.MainTable<CGroupTable>(), 5), QStringList({"11"}));
    EXPECT_EQ(Column(*source.MainTable<CReverseTable>(), 0), QStringList({"4"}));
    EXPECT_EQ(Column(*source.MainTable<CPinTable>(), 2), QStringList({"NET2-W"}));
    EXPECT_EQ(Column(*source.MainTable<CPinTable>(), 5), QStringList({"5"}));
    EXPECT_EQ(Column(*source.MainTable<CComponentTable>(), 4), QStringList({"10"}));
    EXPECT_EQ(Column(*source.MainTable<CComponentTable>(), 9), QStringList({"6"}));
    EXPECT_EQ(Column(*source.MainTable<CSpliceTable>(), 1), QStringList({"NET2-W"}));
    // Merging copies the rows: NET2's own pin table still holds both of them, the "(none)" row
    // included.
    EXPECT_EQ(GetNetlist("NET2")->PinTable->gridarray.RowCount(), 2);  // sources keep theirs
    // The stage log names each table as NET2 is merged, and no line in it mentions NET1.
    EXPECT_TRUE(stages.contains("Combining Group Tables ...NET2"));
    EXPECT_TRUE(stages.contains("Combining Splice Tables ...NET2"));
    EXPECT_FALSE(stages.join(u'|').contains("NET1"));
}

// Every column of each merged table comes over as its source row holds it: a row with a value of
// its own in each column, taken from the table's description, is appended whole to MAIN's.
TEST_F(CombineNetlists, AMergedRowKeepsEveryColumn) {
    Selected("NET1", 1);
    Sequence({{"TEST", "MACRO1"}});
    // These are the six tables the merge carries. Each gets two rows whose cells differ in every
    // column.
    const TableKind merged[] = {TableKind::Groups, TableKind::Wires,      TableKind::Reversible,
                                TableKind::Pins,   TableKind::Components, TableKind::Splices};
    std::map<TableKind, distinctrow::Kept> kept;
    for (const TableKind kind : merged) {
        CTable& own = *GetNetlist("NET1")->GetTable(int16_t(kind));
        distinctrow::Fill(own, 2);
        kept[kind] = distinctrow::Cells(own);
        // MAIN's table of the same kind is emptied down to the source's column count, so anything
        // found there afterwards came from NET1.
        main->GetTable(int16_t(kind))->ReDimGrid(0, own.gridColumns);
    }
    CompileSource source = Source();
    ASSERT_TRUE(CombineMacroNetlists(source).Ok());
    for (const TableKind kind : merged) {
        SCOPED_TRACE(TableDescription::Of(kind).caption.toStdString());
        const CTable& target = *main->GetTable(int16_t(kind));
        // Lost returns the kept cells that are missing from the target as text, or "" when none
        // are missing. The predicate makes it check every column.
        EXPECT_EQ(distinctrow::Lost(kept[kind], target.Description(), source.Rows(target),
                                    [](const TableColumn&) { return true; }),
                  "");
    }
}

// NET1 is in macro 2 here, so nothing merges, yet the MACRO1 parameter of the only sequence line
// still becomes MAIN.
TEST_F(CombineNetlists, WithoutMacroOneNetlistsNothingIsAdded) {
    Selected("NET1", 2);
    Sequence({{"TEST", "MACRO1"}});
    CompileSource source = Source();
    EXPECT_TRUE(CombineMacroNetlists(source).Ok());
    EXPECT_EQ(source.MainTable<CWireTable>()->gridarray.RowCount(), 1);
    EXPECT_EQ(source.MainTable<CSequenceTable>()
                  ->gridarray.At(1, CSequenceTable::colParameter)
                  .ToString(),
              "MAIN");
}

// Code block names must match exactly: a different case, or the prefix "BLOCK" of "BLOCK A", is
// not a manual code block.
TEST_F(CombineNetlists, ManualNetlistLookups) {
    Row(*GetNetlist("MANUAL NETLISTS")->CodeTable, {"BLOCK A", "TEST", "", "", "0", "0"});
    const CompileSource source = Source();
    const NetlistCollection& netlists = source.DocumentNetlists();
    EXPECT_TRUE(HasManualNetlists(netlists));
    EXPECT_TRUE(IsManualCodeBlock("BLOCK A", netlists));
    EXPECT_FALSE(IsManualCodeBlock("block a", netlists));
    EXPECT_FALSE(IsManualCodeBlock("BLOCK", netlists));
}

}  // namespace
