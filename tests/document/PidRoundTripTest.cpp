/*
 * These tests check that an exported PID file imports back to the same document. BuildDocument
 * fills every carried table and the imported parameters through the tables' adders, and Snapshot
 * turns all carried cells into text. Export writes the file with WritePidFile. The file is then
 * read back with ReadPidFileUnasked, either into a fresh document from FreshDocument or into the
 * same one, and the two snapshots are compared. The smaller tests follow single cases: empty cells
 * coming back as placeholders, and note lines that could pass for headers.
 */
#include <gtest/gtest.h>

#include <map>

#include "DocumentTestAccess.h"
#include "PidTestSupport.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "document/modPidExport.h"
#include "document/modPidImport.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"

using pidtest::Rows;
using pidtest::SetRows;

namespace {

// The columns the file carries, by TableIndex: the stored fields, not what the tables derive
// (a pin's test point, a step's description and version) or the file leaves out.
const std::map<int16_t, int> kLastCarriedColumn = {
    {1, 4}, {2, 2}, {3, 5},  {4, 1},  {5, 2},  {6, 2},  {7, 1},
    {8, 7}, {9, 1}, {10, 4}, {11, 2}, {12, 2}, {14, 4}, {15, 3},
};
// These tables are compared only for MAIN; Snapshot skips them for every other netlist.
const int16_t kSharedTables[] = {4, 9, 10, 11, 12};

// A linear scan over the five entries of kSharedTables.
bool IsShared(int16_t index) {
    for (int16_t s : kSharedTables) {
        if (s == index) return true;
    }
    return false;
}

// Every carried cell of the document as text, netlist by netlist in directory order.
QStringList Snapshot() {
    QStringList out;
    std::shared_ptr<CNetList> main = State().MainNetlist();
    std::vector<std::shared_ptr<CNetList>> netlists = {main};
    // MAIN's rows 1..count hold each other netlist's index in column 0, so the snapshot follows
    // directory order.
    for (int i = 1; i <= main->gridarray.RowCount(); ++i) {
        netlists.push_back(GetNetlistByIndex(main->gridarray.At(i, 0).ToLong()));
    }
    for (const std::shared_ptr<CNetList>& n : netlists) {
        // Each netlist's name, type and fixture-main flag are compared as well as its cells.
        out << QStringLiteral("netlist %1 type %2 fixture-main %3")
                   .arg(n->NetlistName())
                   .arg(int(n->netlistType))
                   .arg(n->FixtureTable->gridMain);
        // std::map walks the indexes in ascending order, so both snapshots list the tables alike.
        for (const auto& [index, last] : kLastCarriedColumn) {
            if (IsShared(index) && n != main) continue;
            out << QStringLiteral("table %1").arg(index);
            out << Rows(*n->GetTable(index), 0, last);
        }
    }
    // These parameters are the ones the import sets, compared as text.
    for (const char* name : {"LampPin", "GridLocation", "Switches", "ManualNet", "SwitchType",
                             "DwellTime", "Group", "PartNumber"}) {
        out << QString::fromLatin1(name) + QLatin1Char('=') +
                   State().ParamList().Val(QString::fromLatin1(name)).ToString();
    }
    return out;
}

class PidRoundTripTest : public ModelTest {
protected:
    // A document with every table filled through its adders: MAIN, TAB1 and the manual
    // netlist linked to MAIN's fixture.
    void BuildDocument() {
        std::shared_ptr<CNetList> main = NewDocument({"TAB1", "MANUAL NETLISTS"});
        CParamList& params = State().ParamList();
        params.SetVal("LampPin", Variant(int16_t(1)));
        params.SetVal("GridLocation", Variant(int16_t(1)));
        params.SetVal("Switches", Variant(int16_t(1)));
        params.SetVal("ManualNet", Variant(int16_t(1)));
        params.SetVal("SwitchType", Variant(int16_t(2)));
        params.SetVal("DwellTime", Variant(0.25));
        params.SetVal("Group", Variant(true));
        params.SetVal("PartNumber", Variant("PN-7 rev B"));

        CMessageTable& messages = *main->MessageTable;
        // ReDimGrid sizes the grid before the adders fill rows 1 and 2.
        messages.ReDimGrid(2, messages.gridColumns);
        messages.AddRecord_v1(1, 1, "Insert harness \u00e9", 0, 0);
        messages.AddRecord_v1(2, 12, "Done", 0, 0);
        CSequenceTable& sequence = *main->SequenceTable;
        sequence.ReDimGrid(2, sequence.gridColumns);
        sequence.AddRecord_v1(1, 1, "FLASH", "12", "", "0", 0, 0);
        sequence.AddRecord_v1(2, 2, "END", "", "", "0", 0, 0);
        CTestParameterTable& tests = *main->TestParameterTable;
        // All fifteen sets are written, because an import leaves an unnamed set numbered with
        // zeros, and the snapshots must agree.
        tests.ReDimGrid(15, tests.gridColumns);
        tests.AddRecord_v1(1, 1, 5.0, 2.0, 2.5, 0.125, 0, 0);
        tests.AddRecord_v1(2, 2, 12.0, 0.5, 6.0, 1.0, 0, 0);
        // The sets not filled in, as a document offers them.
        for (int16_t r = 3; r <= 15; ++r) tests.AddRecord_v1(r, r, 0, 0, 0, 0, 0, 0);
        CColorTable& colors = *main->ColorTable;
        colors.ReDimGrid(2, colors.gridColumns);
        colors.AddRecord_v1(1, 1, "RED", 0, 0);
        colors.AddRecord_v1(2, 7, "BLU", 0, 0);
        CSwitchesTable& switches = *main->SwitchesTable;
        switches.ReDimGrid(2, switches.gridColumns);
        switches.AddRecord_v1(1, "J1", "DS1", "C1", 0, 0);
        switches.AddRecord_v1(2, "J1", "DS2", "C1", 0, 0);

        FillNetlist(*main, "M");
        FillNetlist(*GetNetlist("TAB1"), "T");

        CNetList& manual = *GetNetlist("MANUAL NETLISTS");
        manual.netlistType = NetlistType::Manual;
        // A linked fixture makes the export carry the "Main" line that the import reads back.
        manual.FixtureTable->gridMain = true;
        CCodeTable& codes = *manual.CodeTable;
        codes.ReDimGrid(3, codes.gridColumns);
        codes.AddRecord_v1(1, "BLOCKA", "NET", "1 2 3", "first note", 0, 0);
        codes.AddRecord_v1(2, "BLOCKA", "UNC", "4", "", 0, 0);
        codes.AddRecord_v1(3, "BLOCKB", "BLK", "", "end", 0, 0);
    }

    // The prefix p makes MAIN's and TAB1's wires differ, so a block read into the wrong netlist
    // changes the snapshot.
    static void FillNetlist(CNetList& n, const QString& p) {
        SetRows(*n.WireTable, {{p + "W1", "RED", "(none)"}, {p + "W2", "BLU", "RED"}});
        SetRows(*n.PinTable, {{"J1", "1", p + "W1"}, {"J1", "2", "(none)"}});
        SetRows(*n.SpliceTable, {{Variant(int16_t(1)), p + "W1"}, {Variant(int16_t(1)), p + "W2"}});
        SetRows(*n.ComponentTable,
                {{"DIODE", Variant(int16_t(1)), p + "W1", p + "W2", Variant(int16_t(0)),
                  Variant(int16_t(0)), Variant(int16_t(0)), "P1"}});
        SetRows(*n.ReverseTable, {{Variant(int16_t(1)), "J1", "1", "J2", "2"}});
        SetRows(*n.GroupTable, {{"G1", "J1", "1", "RED", "(none)"}});
        SetRows(*n.ConnectorTable, {{"J1", Variant(int16_t(10)), Variant(int16_t(2)),
                                     Variant(int16_t(1)), Variant(int16_t(5)), "A1"},
                                    {"J2", Variant(int16_t(4)), Variant(int16_t(0)),
                                     Variant(int16_t(0)), Variant(int16_t(0)), "B2"}});
        SetRows(*n.FixtureTable, {{"0-000", "J1", "1"}, {"1-127", "J2", "2"}});
    }

    QString Export() {
        const QString path = TestEnv::NewTempDir() + QStringLiteral("/doc.pid");
        // EXPECT rather than ASSERT: a failed write is recorded, but the path is still returned to
        // the caller.
        EXPECT_TRUE(WritePidFile(path));
        return path;
    }

    // A fresh document: the one before is gone, the main window and parameters start again.
    void FreshDocument() {
        // The old document is closed and the window cleared before a new one starts, so no tab or
        // parameter survives.
        DocumentTestAccess::OpenEmpty();
        HeadlessMainWindow::Installed().Clear();
        NewDocument();
    }
};

TEST_F(PidRoundTripTest, ExportThenImportIntoAFreshDocumentGivesTheTablesBack) {
    BuildDocument();
    const QStringList before = Snapshot();
    // These rows prove that TAB1's wires and the manual netlist's codes are part of the snapshot
    // being compared.
    ASSERT_TRUE(before.contains(QStringLiteral("TW2|BLU|RED")));
    ASSERT_TRUE(before.contains(QStringLiteral("BLOCKB|BLK||end")));
    const QString path = Export();
    FreshDocument();
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(path));
    // The rows come back identical, order included.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Window().Tabs, (QStringList{"MAIN", "TAB1", "MANUAL NETLISTS"}));
    // Steps come before messages in the file: a message step finds no text yet.
    EXPECT_EQ(
        pidtest::Cell(*State().MainNetlist()->SequenceTable, 1, CSequenceTable::colDescription),
        QString());
    EXPECT_EQ(
        pidtest::Cell(*State().MainNetlist()->SequenceTable, 2, CSequenceTable::colDescription),
        QStringLiteral("END SEQUENCE"));
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
    // The file's own path came in as message 101 until the messages section replaced it.
    EXPECT_EQ(Rows(*State().MainNetlist()->MessageTable, 0, 1).first(),
              QStringLiteral("1|Insert harness \u00e9"));
}

TEST_F(PidRoundTripTest, ImportIntoTheSameDocumentKeepsEachBlockWithItsNetlist) {
    BuildDocument();
    const QStringList before = Snapshot();
    const QString path = Export();
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(path));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Window().Tabs.size(), 3);
    // Each block found its existing netlist, so MAIN's directory still lists two.
    EXPECT_EQ(State().MainNetlist()->gridarray.RowCount(), 2);
}

TEST_F(PidRoundTripTest, EmptyCellsComeBackAsTheirPlaceholders) {
    std::shared_ptr<CNetList> main = NewDocument();
    State().ParamList().SetVal("GridLocation", Variant(int16_t(1)));
    State().ParamList().SetVal("LampPin", Variant(int16_t(1)));
    // A wire with empty colours, a wire with no name, a pin with no name, and a pin with no wire.
    SetRows(*main->WireTable, {{"W1", "", ""}, {"", "RED", "BLU"}});
    SetRows(*main->PinTable, {{"", "1", "W1"}, {"J1", "2", ""}});
    SetRows(*main->SpliceTable, {{Variant(), "W1"}});
    SetRows(*main->ConnectorTable, {{"J1", Variant(), Variant(), Variant(), Variant(), ""}});
    SetRows(*main->MessageTable, {{Variant(int16_t(7)), ""}});
    const QString path = Export();
    FreshDocument();
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(path));
    CNetList& m = *State().MainNetlist();
    // Empty colours come back as "(none)" and an empty name as "-". An empty pin wire stays empty.
    // Empty numbers read as 0, and message 7's empty text becomes "7".
    EXPECT_EQ(Rows(*m.WireTable, 0, 2), (QStringList{"W1|(none)|(none)", "-|RED|BLU"}));
    EXPECT_EQ(Rows(*m.PinTable, 0, 2), (QStringList{"-|1|W1", "J1|2|"}));
    EXPECT_EQ(Rows(*m.SpliceTable, 0, 1), QStringList{"0|W1"});
    EXPECT_EQ(Rows(*m.ConnectorTable, 0, 5), QStringList{"J1|0|0|0|0|"});
    EXPECT_EQ(Rows(*m.MessageTable, 0, 1), QStringList{"7|7"});
}

TEST_F(PidRoundTripTest, FurtherLinesOfANoteReadBackAsNothing) {
    // Note lines that look like a section header or a comment must not act as one.
    std::shared_ptr<CNetList> main = NewDocument();
    // The note mixes CR LF, LF and CR line ends, with further lines shaped like headers and a
    // comment.
    State().ParamList().SetVal("Notes", Variant("first\r\n[header]\r\n[end]\n;x\r[wires]"));
    SetRows(*main->MessageTable, {{Variant(int16_t(1)), "Insert"}});
    SetRows(*main->WireTable, {{"W1", "RED", "BLU"}});
    const QString path = Export();
    // Each further note line is written with a leading blank, so it starts neither a section nor a
    // comment.
    EXPECT_TRUE(pidtest::ReadFile(path).contains(
        "\r\nNotes first\r\n [header]\r\n [end]\n ;x\r [wires]\r\n"));
    FreshDocument();
    ASSERT_TRUE(pidtest::ReadPidFileUnasked(path));
    CNetList& m = *State().MainNetlist();
    EXPECT_EQ(Rows(*m.MessageTable, 0, 1), QStringList{"1|Insert"});
    EXPECT_EQ(Rows(*m.WireTable, 0, 2), QStringList{"W1|RED|BLU"});
    // The further lines are not taken back; the note keeps "first" and then the import line.
    EXPECT_TRUE(State().ParamList().Val("Notes").ToString().startsWith("first\r\nImported"));
}

}  // namespace
