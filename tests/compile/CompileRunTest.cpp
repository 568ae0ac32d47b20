// The compile window against a recording double of the control: the calls of the load and of
// the run, in order, and the run's edge cases.
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "CompileWindowFixture.h"
#include "DistinctRowCells.h"
#include "NotAFile.h"
#include "PromptScript.h"
#include "RecorderScript.h"
#include "ScopedFixedClock.h"
#include "TestSessionObjects.h"
#include "WizardDouble.h"
#include "compile/CompileRun.h"
#include "compile/CompilerControl.h"
#include "compile/ICompileDecisions.h"
#include "compile/windows/IWizard.h"
#include "document/SupportFiles.h"
#include "model/CCodeTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"

namespace {

using Calls = std::vector<std::string>;

// Compile window fixture over the recording control library. Each run logs the control's calls in
// Script(), and Script()'s fields also set what the double answers: totals, circuits, failing
// members, status texts and fired labels.
class CompileRunTest : public CompileWindowTest {
protected:
    void SetUp() override {
        // Script() is cleared here, so a test loop that calls SetUp again also starts each case
        // with a fresh log and fresh answers.
        SetUpFor(QStringLiteral(RECORDER_LIBRARY));
        Script().Clear();
        // The instruction list: netlist tests, the two label commands, one macro, END.
        RecordArray& list = main->SequenceListTable->gridarray;
        // The run sends these rows in this order as AddSeqInstruction, leaving out the second and
        // the last columns (see RunFeedsEveryTableInOrder).
        Row(list, {"TEST", "1", "2", "0", "0", "FULL TEST", "1"});
        Row(list, {"PLABEL", "H", "8", "0", "0", "PRINT LABEL JOB", "1"});
        Row(list, {"PLABEL2", "H", "8", "0", "0", "PRINT SECOND LABEL JOB", "1"});
        Row(list, {"MYMAC", "1", "6", "0", "0", "A MACRO", "1"});
        Row(list, {"END", "0", "0", "0", "0", "END SEQUENCE", "1"});
        // The label folder lies under the fixture's dir, with a "Sub" folder for the sub-folder
        // case. It becomes the Labels user folder in which the run looks for .EJF jobs.
        ejf = dir + QStringLiteral("/labels");
        QDir().mkpath(ejf + QStringLiteral("/Sub"));
        TestSessionObjects::Get().folders.SetPath(UserFolders::Labels, SystemPath(ejf));
    }

    // Creates an empty job file below the label folder. An ASSERT failing here only returns from
    // this helper, so the calling test carries on.
    void Job(const QString& relative) {
        QFile f(ejf + u'/' + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Numbers the sequence lines from 1 in the order given; each line is step, command and
    // parameter.
    void Sequence(const std::vector<std::pair<const char*, const char*>>& rows) {
        int step = 0;
        for (const auto& [command, parameter] : rows) {
            const QByteArray n = QByteArray::number(++step);
            Row(*main->SequenceTable, {n.constData(), command, parameter});
        }
    }

    QString ejf;
};

// Loading alone, with SeqBuild on, sends the options in a fixed order that ends with
// SequentialBuild=True.
TEST_F(CompileRunTest, LoadSetsTheOptionsInOrder) {
    State().ParamList().SetVal(QStringLiteral("SeqBuild"), Variant(int16_t(1)));
    // A program file left over from before; the load deletes it (checked below).
    QFile old(dir + QStringLiteral("/harness a.bin"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // Building the window performs the load: the log below holds its calls even though no run has
    // been started.
    frmCompiler w(CompileSource::Program(State()), libraries, Context());
    const std::string folder = dir.toStdString();
    // Warnings are off: the mask holds the ERROR and type-4 kinds of levels 1 to 5, bits 10 to
    // 19, that is 2^20 - 2^10.
    EXPECT_EQ(Script().log,
              (Calls{"EventsEnabled=False", "ProgramName=harness a", "ProgramPath=" + folder,
                     "ProgramPath?", "ProgramName?", "ProgramLabel=harness", "EventsMask=1047552",
                     "DiagFile1Mask=-1", "Reset()", "DwellTime=0.1", "SwitchCommons=1",
                     "UnusedPins=True", "SequentialBuild=True"}));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/harness a.bin")));
    EXPECT_EQ(w.TableIndex, -1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Compiler Results..."));
}

// One run over every table kind. The expected log fixes the order: MAIN's messages, sequence,
// macros, parameters, libraries and instructions first, then netlist n1 compiled by name, then
// MAIN compiled last by DoCompile.
TEST_F(CompileRunTest, RunFeedsEveryTableInOrder) {
    // A fixed clock makes the compile date checkable below.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // With CompWarnings on, the status shows the warning count instead of "Turned Off".
    State().ParamList().SetVal(QStringLiteral("CompWarnings"), Variant(int16_t(1)));
    State().ParamList().SetVal(QStringLiteral("LampPin"), Variant(int16_t(1)));
    // Library components go out as AddDeviceType calls in the order they were added. The DIODE
    // entry appears as DIOM, as it does in AddDevice below.
    State().ComponentLibrary().Add(CComponent{"DIODE", "A", "K", "Diode"});
    State().ComponentLibrary().Add(CComponent{"LED", "A", "K", "Led"});
    // Only the macro that the sequence uses is sent, as one AddMacro per library row. It is sent
    // once even though the sequence calls MYMAC twice, and OTHER is left out.
    State().MacroLibrary().Add(CMacro{"MYMAC", 1, "BEEP", ""});
    State().MacroLibrary().Add(CMacro{"OTHER", 1, "CLEAR", ""});
    State().MacroLibrary().Add(CMacro{"MYMAC", 2, "END", ""});
    Row(*main->MessageTable, {"1", "Hello"});
    Sequence({{"TEST", "n1"}, {"MYMAC", ""}, {"MYMAC", ""}, {"TEST", "MAIN"}});
    // Row 2 goes out as AddParameter(12,5.5,4.5,3): its last two cells are reversed and placed
    // before the 3. No call carries the N/A row's values.
    Row(*main->TestParameterTable, {"1", "12", "3", "N/A", ""});
    Row(*main->TestParameterTable, {"2", "12", "3", "4.5", "5.5"});
    std::shared_ptr<CNetList> n1 = AddNetlistData(QStringLiteral("n1"));
    // A test point such as "12-045" is split at the dash into 12 and 45, and "3-007" gives 3 and 7
    // (see AddAssignment below).
    Row(*n1->FixtureTable, {"12-045", "J1", "1"});
    Row(*n1->FixtureTable, {"3-007", "J1", "2"});
    // Empty connector cells reach the control as -1.
    Row(*n1->ConnectorTable, {"J1", "2", "3", "1", "", "A1"});
    Row(*n1->ConnectorTable, {"J2", "1", "2", "", "", ""});
    // Switch rows are numbered per connector in the order they come: J1 gets 1, 2, 3 and J2 gets
    // 1, 2.
    for (const char* c : {"J1", "J2", "J1", "J2", "J1"}) Row(*n1->SwitchesTable, {c, "1", "2"});
    // A "(none)" group or wire cell is sent empty. A pin whose wire is "(none)" or empty is sent
    // with *UNC*.
    Row(*n1->GroupTable, {"G1", "J1", "1", "(none)", "0"});
    Row(*n1->WireTable, {"W1", "RED", "(none)"});
    Row(*n1->PinTable, {"J1", "1", "W1"});
    Row(*n1->PinTable, {"J1", "2", "(none)"});
    Row(*n1->PinTable, {"J2", "1", ""});
    Row(*n1->SpliceTable, {"4", "W1"});
    // The device call keeps the eighth cell, 2, as its last argument and drops the three empty
    // cells before it.
    Row(*n1->ComponentTable, {"DIODE", "1", "W1", "W2", "", "", "", "2"});
    Row(*n1->ReverseTable, {"1", "J1", "1", "J2", "1"});
    // The totals the double reports at the end, shown as the last status lines.
    Script().totalWarnings = 3;
    Script().totalErrors = 0;

    auto w = Run();
    // Calls keeps only the log entries that begin with one of the given prefixes, in log order.
    EXPECT_EQ(Script().Calls({"Add", "Do", "Reset", "Get"}),
              (Calls{"Reset()",
                     "AddMessage(1,Hello)",
                     "AddSequence(TEST,n1)",
                     "AddSequence(MYMAC,)",
                     "AddSequence(MYMAC,)",
                     "AddSequence(TEST,MAIN)",
                     "AddMacro(MYMAC,BEEP,)",
                     "AddMacro(MYMAC,END,)",
                     "AddParameter(5,2,2,2)",
                     "AddParameter(0,0,0,0)",
                     "AddParameter(12,5.5,4.5,3)",
                     "AddDeviceType(DIOM,Diode,A,K)",
                     "AddDeviceType(LED,Led,A,K)",
                     "AddSeqInstruction(TEST,2,0,0,FULL TEST)",
                     "AddSeqInstruction(PLABEL,8,0,0,PRINT LABEL JOB)",
                     "AddSeqInstruction(PLABEL2,8,0,0,PRINT SECOND LABEL JOB)",
                     "AddSeqInstruction(MYMAC,6,0,0,A MACRO)",
                     "AddSeqInstruction(END,0,0,0,END SEQUENCE)",
                     "ResetNetList()",
                     "AddAssignment(12,45,J1,1)",
                     "AddAssignment(3,7,J1,2)",
                     "AddBlock(J1,2,3,1,-1,A1)",
                     "AddBlock(J2,1,2,-1,-1,)",
                     "AddSwitch(J1,1,2,1)",
                     "AddSwitch(J2,1,2,1)",
                     "AddSwitch(J1,1,2,2)",
                     "AddSwitch(J2,1,2,2)",
                     "AddSwitch(J1,1,2,3)",
                     "AddGroup(G1,J1,1,,)",
                     "AddCircuit(W1,RED,,0)",
                     "AddEndpoint(J1,1,W1)",
                     "AddEndpoint(J1,2,*UNC*)",
                     "AddEndpoint(J2,1,*UNC*)",
                     "AddSplice(4,W1)",
                     "AddDevice(DIOM,1,W1,W2,2)",
                     "AddReversible(1,J1,1,J2,1)",
                     "DoCompileNetlist(N1)",
                     "ResetNetList()",
                     "DoCompile()"}));
    // The status lists each netlist as it compiles, n1 before MAIN.
    EXPECT_TRUE(w->StatusText().startsWith(QStringLiteral("Compiling: n1\nCompiling: MAIN\n")));
    EXPECT_TRUE(w->StatusText().endsWith(QStringLiteral("\n\nWarnings: 3\nErrors: 0")));
    // After this compile the document counts as modified but no longer as changed since compile,
    // and the last compile date is the fixed clock's day.
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(State().ChangedSinceCompile());
    EXPECT_EQ(State().LastCompileDate(),
              Variant::FromDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))).ToDate());
    EXPECT_TRUE(w->ProgramWritten());
    // OK closes the finished window.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

// Without CompWarnings the status reads "Turned Off". Manual code blocks compile as netlists of
// their own, and MAIN's fixture row goes into MAIN and into A1, whose fixture table is flagged
// gridMain.
TEST_F(CompileRunTest, WarningsOffAndManualBlocksAndFixtureOfMain) {
    Row(*main->FixtureTable, {"1-001", "J9", "1"});
    std::shared_ptr<CNetList> a = AddNetlistData(QStringLiteral("A1"));
    a->FixtureTable->gridMain = true;
    std::shared_ptr<CNetList> manual = AddNetlistData(QStringLiteral("MANUAL NETLISTS"));
    manual->netlistType = NetlistType::Manual;
    // Block "a" holds two code rows and "b" holds one. The sequence lines "A" and "b" pick them,
    // and each block compiles under its upper-case name.
    Row(*manual->CodeTable, {"a", "BEEP", "1"});
    Row(*manual->CodeTable, {"a", "CLEAR", ""});
    Row(*manual->CodeTable, {"b", "END", ""});
    Sequence({{"TEST", "A"}, {"TEST", "b"}});
    // The text the double reports after DoCompile, which the status shows before the totals.
    Script().statusFrom["DoCompile"] = "an error";

    auto w = Run();
    EXPECT_EQ(Script().Calls({"ResetNetList", "AddCode", "DoCompile", "AddAssignment"}),
              (Calls{"ResetNetList()", "AddCode(BEEP,1)", "AddCode(CLEAR,)", "DoCompileNetlist(A)",
                     "ResetNetList()", "AddCode(END,)", "DoCompileNetlist(B)", "ResetNetList()",
                     "AddAssignment(1,1,J9,1)", "DoCompileNetlist(A1)", "ResetNetList()",
                     "AddAssignment(1,1,J9,1)", "DoCompile()"}));
    EXPECT_TRUE(w->StatusText().endsWith(
        QStringLiteral("Compiling: MAIN\nan error\n\nWarnings: Turned Off\nErrors: 0")));
}

// With SeqBuild on, the control's circuit order rewrites MAIN's wires. Known wires move with their
// cells, GONE is dropped, and W3, unknown to the table, arrives with empty cells.
TEST_F(CompileRunTest, SequentialBuildRewritesTheWireTable) {
    State().ParamList().SetVal(QStringLiteral("SeqBuild"), Variant(int16_t(1)));
    Row(*main->WireTable, {"W1", "RED", "BLU"});
    Row(*main->WireTable, {"W2", "GRN", ""});
    Row(*main->WireTable, {"GONE", "WHT", ""});
    Script().circuits = {"W2", "W1", "W3"};
    SetModified(false);
    auto w = Run();
    const RecordArray& wires = main->WireTable->gridarray;
    ASSERT_EQ(wires.RowCount(), 3);
    const QStringList expected{"W2|GRN|", "W1|RED|BLU", "W3||"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(wires.At(row, 0).ToString() + u'|' + wires.At(row, 1).ToString() + u'|' +
                      wires.At(row, 2).ToString(),
                  expected[row - 1]);
    }
    // The log holds GetCircuit(0) once, then GetCircuit(1) once per circuit.
    EXPECT_EQ(Script().Calls({"GetCircuit"}),
              (Calls{"GetCircuit(0)", "GetCircuit(1)", "GetCircuit(1)", "GetCircuit(1)"}));
}

// A rewritten wire keeps every column of its row but where the row stood (its sequence and
// netlist): a row with a value of its own in each column, taken from the table's description,
// comes back in the control's order.
TEST_F(CompileRunTest, SequentialBuildKeepsEveryColumnOfARewrittenWire) {
    // Two rows are filled with distinct cells, and the control returns their wires in reverse
    // order. The table must come back reversed, with every column except sequence and netlist
    // intact.
    State().ParamList().SetVal(QStringLiteral("SeqBuild"), Variant(int16_t(1)));
    CWireTable& table = *main->WireTable;
    distinctrow::Fill(table, 2);
    const distinctrow::Kept before = distinctrow::Cells(table);
    distinctrow::Kept expected = {before[1], before[0]};
    for (QStringList& row : expected) {
        row[CWireTable::colSequence].clear();
        row[CWireTable::colNetlist].clear();
    }
    Script().circuits = {before[1][CWireTable::colWire].toStdString(),
                         before[0][CWireTable::colWire].toStdString()};
    auto w = Run();
    EXPECT_EQ(distinctrow::Lost(expected, table, [](const TableColumn&) { return true; }), "");
}

// A non-number in MAIN's connectors fails the run after N1 has compiled, and the failure removes
// no netlist.
TEST_F(CompileRunTest, ACellThatIsNoNumberFailsTheRunAndKeepsEveryNetlist) {
    std::shared_ptr<CNetList> n1 = AddNetlistData(QStringLiteral("N1"));
    Row(*main->ConnectorTable, {"J1", "abc", "0"});
    Collection<QString> names;
    names.Add(QStringLiteral("N1"));
    // A test source in which only N1 is chosen.
    CompileSource source = CompileSource::Test(State());
    source.ChooseNetlists(names);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              QStringLiteral("Compilation Failed!\r\nType mismatch in the "
                                             "Connectors table of netlist MAIN, row 1, column "
                                             "Pins Qty: \"abc\" is not a number."),
                              MsgIcon::Exclamation, QStringLiteral("VORN-QEX"));
        auto w = Run(std::move(source));
        EXPECT_EQ(Script().Calls({"DoCompile"}), Calls{"DoCompileNetlist(N1)"});
        EXPECT_EQ(State().Netlists().Count(), 2);
        EXPECT_TRUE(State().Netlists().Item(QStringLiteral("N1")));
        w->close();
    }
    // A failing call of the control ends the run the same way, naming table and row.
    Script().Clear();
    // Second half: the cell is made a number, so the only thing that fails the run is the double
    // refusing AddBlock, and the box names the table and row being fed.
    Script().failing = {"AddBlock"};
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("AddBlock"), MsgIcon::Exclamation);
    main->ConnectorTable->gridarray.Set(1, 1, Variant(QStringLiteral("4")));
    auto w = Run();
    EXPECT_TRUE(prompts.Boxes().at(0).text.contains(
        QStringLiteral("(the Connectors table of netlist MAIN, row 1)")));
}

// A call of the control refused outside the tables' feed ends the run at the same box, naming
// the member, with no totals after it; a refused option is left out and the compile goes on.
TEST_F(CompileRunTest, ARefusedCallOfTheRunEndsItAtItsBoxAndARefusedOptionDoesNot) {
    // "ends" marks the members whose refusal ends the run; DwellTime and ProgramLabel are options
    // that the compile goes on without.
    const struct {
        const char* member;
        bool ends;
    } cases[] = {
        {"EventsEnabled", true},   {"ResetNetList", true}, {"DoCompile", true},
        {"SequentialBuild", true}, {"TotalErrors", true},  {"DwellTime", false},
        {"ProgramLabel", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // Each case runs a fresh SetUp and its own TearDown, inside the fixture's own pair around
        // the test, and w.reset() closes the window before TearDown.
        SetUp();
        Script().totalErrors = 0;
        Script().failing = {c.member};
        // Only the start of the box is fixed: the status code after "0x" comes from the double.
        const QString refused =
            QStringLiteral("The compiler did not accept %1 (status 0x").arg(c.member);
        PromptScript prompts;
        if (c.ends) prompts.ExpectMessage(MsgResult::OK, refused, MsgIcon::Exclamation);
        auto w = Run();
        prompts.Finish();
        if (c.ends) {
            ASSERT_FALSE(prompts.Boxes().empty());
            EXPECT_TRUE(prompts.Boxes().at(0).text.startsWith(
                QStringLiteral("Compilation Failed!\r\n") + refused))
                << prompts.Boxes().at(0).text.toStdString();
            // With no "Errors: " line, a stopped run never reads like a finished compile.
            EXPECT_FALSE(w->StatusText().contains(QStringLiteral("Errors: ")))
                << w->StatusText().toStdString();
        } else {
            // A refused option still lets the compile reach DoCompile and print its totals.
            EXPECT_EQ(Script().Calls({"DoCompile"}), Calls{"DoCompile()"});
            EXPECT_TRUE(w->StatusText().contains(QStringLiteral("Errors: 0")))
                << w->StatusText().toStdString();
        }
        w.reset();
        TearDown();
    }
}

// Each case puts one bad cell into netlist VAR2. The box and the window's last status lines name
// the table, netlist, row, column and value.
TEST_F(CompileRunTest, AFailedCellNamesNetlistAndColumnAndTheWindowKeepsTheTotals) {
    const struct {
        const char* name;
        int table;  // TableIndex of the row
        std::vector<const char*> cells;
        const char* description;
    } cases[] = {
        // A component value typed into the Parameter column.
        {"parameter",
         CComponentTable::kTableIndex,
         {"DIODE", "1", "W1", "W2", "", "", "", "10uF"},
         "Type mismatch in the Components table of netlist VAR2, row 1, column Parameter: "
         "\"10uF\" is not a number."},
        {"test point",
         CFixtureTable::kTableIndex,
         {"AB-045", "J1", "1"},
         "Bad test point in the Fixture Connections table of netlist VAR2, row 1, column Test "
         "Point: \"AB-045\" is no test point (board-point, as 12-045)."},
        {"splice",
         CSpliceTable::kTableIndex,
         {"99999999999", "W1"},
         "Overflow in the Splices table of netlist VAR2, row 1, column Number: \"99999999999\" "
         "is out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::shared_ptr<CNetList> var2 = AddNetlistData(QStringLiteral("VAR2"));
        // An empty row comes first, then the case's cells are written as text by column index, so
        // the run's own conversion is what meets them.
        Row(var2->GetTable(int16_t(c.table))->gridarray, {});
        for (int column = 0; column < int(c.cells.size()); ++column) {
            var2->GetTable(int16_t(c.table))
                ->gridarray.Set(1, column, Variant(QString::fromUtf8(c.cells[column])));
        }
        Script().totalErrors = 0;
        PromptScript prompts;
        prompts.ExpectMessage(
            MsgResult::OK,
            QStringLiteral("Compilation Failed!\r\n") + QString::fromUtf8(c.description),
            MsgIcon::Exclamation);
        auto w = Run();
        prompts.Finish();
        // The run ends at the box: no totals follow that would read as a clean compile.
        EXPECT_TRUE(w->StatusText().endsWith(QStringLiteral("Compiling: VAR2\n\nCompilation "
                                                            "Failed!\n") +
                                             QString::fromUtf8(c.description) + u'\n'))
            << w->StatusText().toStdString();
        w.reset();
        TearDown();
    }
}

// For a missing job, the box names the label folder, and the window closes itself.
TEST_F(CompileRunTest, AMissingLabelJobSaysWhereItWasLookedFor) {
    Sequence({{"PLABEL", "LBL1"}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("A PLABEL command in the Sequence Table \r\n referenced "
                                         "the LBL1.ejf file.\r\nThere is no file LBL1.EJF in "
                                         "the label folder ") +
                              ejf + QStringLiteral(": put the label job there"),
                          MsgIcon::Critical, QStringLiteral("LBL1.EJF File Not Found!"));
    auto w = Run();
    EXPECT_FALSE(w->isVisible());
}

// A folder, a pipe or a device of the job's name is named for what it is, not as missing, and
// is never read.
TEST_F(CompileRunTest, WhatStandsInTheLabelJobsPlaceIsNamed) {
    // Each entry of kNotAFiles plants something other than a plain file at BIG.EJF. The job "big"
    // is looked up as BIG.EJF, and the box names the kind of thing found there.
    for (const NotAFile& c : kNotAFiles) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QString job = ejf + QStringLiteral("/BIG.EJF");
        ASSERT_TRUE(c.plant(job));
        Sequence({{"PLABEL", "big"}});
        {
            PromptScript prompts;
            prompts.ExpectMessage(
                MsgResult::OK,
                QStringLiteral("A PLABEL command in the Sequence Table \r\n referenced the "
                               "big.ejf file.\r\n") +
                    job + QStringLiteral(" is ") + QString::fromUtf8(c.kind) +
                    QStringLiteral(", not a label job file. Put the label job (.EJF) that the "
                                   "label program saved in its place, or choose the job's "
                                   "folder as the Label File Location in the settings."),
                MsgIcon::Critical, QStringLiteral("BIG.EJF File Not Found!"));
            auto w = Run();
            EXPECT_FALSE(w->isVisible());
            // Nothing was read: the log holds neither a DoCLabel nor a compile.
            EXPECT_TRUE(Script().Calls({"DoCLabel", "DoCompile()"}).empty());
        }
        // The planted thing is removed either way, as a folder or as a file, before the next
        // case's SetUp.
        QDir(job).removeRecursively();
        QFile::remove(job);
        TearDown();
    }
}

// A sequence line naming a netlist that does not exist ends the run before any Add call, and the
// window stays open with the reason.
TEST_F(CompileRunTest, MissingSequenceNetlistAborts) {
    Sequence({{"TEST", "MAIN"}, {"TEST", "NOPE"}});
    auto w = Run();
    EXPECT_EQ(w->StatusText(), QStringLiteral("Compilation aborted. All netlists referrenced \nin "
                                              "the Sequence Table are not present.\n"
                                              "Not present: NOPE"));
    EXPECT_TRUE(Script().Calls({"Add", "DoCompile"}).empty());
    EXPECT_TRUE(w->isVisible());
}

// The label commands: one case per row.
struct LabelCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> sequence;
    // Message rows put into MAIN's message table, each with the text "text".
    std::vector<const char*> messageNumbers;
    int storedRows;                                   // rows of plabelarray from an earlier session
    std::vector<const char*> jobs;                    // job files below the label folder
    std::vector<std::pair<int, std::string>> labels;  // fired by DoCLabel(1)
    // The box shown (empty: none), its title, and the answer.
    const char* box;
    const char* title;
    MsgResult answer;
    Calls expected;  // calls to DoCLabel, AddMessage of label rows, DoCompile
    bool aborts;     // the window closed itself
};

TEST_F(CompileRunTest, LabelCommands) {
    // In "100" the job is found as lbl1.ejf for the name LBL1. The label row 80 that DoCLabel
    // fires adds no AddMessage call to the log.
    const std::vector<LabelCase> cases = {
        // Without label commands no label message and no stored row is sent.
        {"none",
         {{"TEST", "MAIN"}},
         {},
         2,
         {"LBL1.EJF"},
         {},
         "",
         "",
         MsgResult::OK,
         {"DoCompile()"},
         false},
        // Job names compare exactly.
        {"two names",
         {{"PLABEL", "LBL1"}, {"PLABEL", "lbl1"}},
         {},
         0,
         {"LBL1.EJF"},
         {},
         "Multiple PLABEL commands in sequence table. \r\nEach PLABEL must refer to same "
         "'.ejf' file!",
         "Compile Aborted",
         MsgResult::OK,
         {"DoCLabel(1,@/LBL1.EJF)"},
         true},
        // A missing job with stored rows asks once; OK sends the stored rows.
        {"stored ok",
         {{"PLABEL", "JOB9"}, {"PLABEL", "JOB9"}},
         {},
         2,
         {},
         {},
         "A PLABEL command in the Sequence Table \r\n referenced the JOB9.ejf file.\r\nLabel "
         "data from previous session will be used!",
         "JOB9.EJF File Not Found!",
         MsgResult::OK,
         {"AddMessage(80,old 1)", "AddMessage(81,old 2)", "DoCompile()"},
         false},
        // Cancel compiles nothing.
        {"stored cancel",
         {{"PLABEL", "JOB9"}},
         {},
         2,
         {},
         {},
         "Label data from previous",
         "JOB9.EJF File Not Found!",
         MsgResult::Cancel,
         {},
         true},
        // Without stored rows a missing job aborts.
        {"missing",
         {{"PLABEL", "job9"}},
         {},
         0,
         {},
         {},
         "A PLABEL command in the Sequence Table \r\n referenced the job9.ejf file.",
         "JOB9.EJF File Not Found!",
         MsgResult::OK,
         {},
         true},
        // Message 99 is refused with PLABEL; 100 is not.
        {"99",
         {{"PLABEL", "LBL1"}},
         {"99"},
         0,
         {"LBL1.EJF"},
         {},
         "When using PLABEL commands, no message ID's can have a value between 80 and 100",
         "Compile Aborted",
         MsgResult::OK,
         {},
         true},
        {"100",
         {{"PLABEL", "LBL1"}},
         {"100"},
         0,
         {"lbl1.ejf"},
         {{80, "L1\n"}},
         "",
         "",
         MsgResult::OK,
         {"DoCLabel(1,@/lbl1.ejf)", "DoCompile()"},
         false},
        {"100 with PLABEL2",
         {{"PLABEL2", "LBL1"}},
         {"100"},
         0,
         {"LBL1.EJF"},
         {},
         "When using PLABEL2 commands, no message ID's can have a value between 100 and 119",
         "Compile Aborted",
         MsgResult::OK,
         {},
         true},
        // A job name stays below the label folder; sub-folders are found in any case.
        {"climbs out",
         {{"PLABEL", "..\\X"}},
         {},
         0,
         {"LBL1.EJF"},
         {},
         "referenced the ..\\X.ejf file.",
         "..\\X.EJF File Not Found!",
         MsgResult::OK,
         {},
         true},
        {"sub folder",
         {{"PLABEL", "SUB\\LBL1"}},
         {},
         0,
         {"Sub/lbl1.ejf"},
         {},
         "",
         "",
         MsgResult::OK,
         {"DoCLabel(1,@/Sub/lbl1.ejf)", "DoCompile()"},
         false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const char* job : c.jobs) Job(QString::fromUtf8(job));
        Sequence(c.sequence);
        for (const char* n : c.messageNumbers) Row(*main->MessageTable, {n, "text"});
        // Rows stored from an earlier session are numbered from 80 up, with the texts "old 1",
        // "old 2" and so on, matching the AddMessage calls in "stored ok".
        for (int i = 1; i <= c.storedRows; ++i) {
            const QByteArray n = QByteArray::number(79 + i);
            const QByteArray t = "old " + QByteArray::number(i);
            Row(main->MessageTable->plabelarray, {n.constData(), t.constData()});
        }
        // What DoCLabel(1) fires: pairs of message number and text.
        Script().labels[1] = c.labels;
        PromptScript prompts;
        // An empty box field means the case expects no box. When a box is expected, its icon is
        // not checked (nullopt).
        if (*c.box) {
            prompts.ExpectMessage(c.answer, QString::fromUtf8(c.box), std::nullopt,
                                  QString::fromUtf8(c.title));
        }
        auto w = Run();
        Calls expected;
        for (std::string call : c.expected) {
            // "@" stands for the label folder, whose path is known only after SetUp.
            if (auto at = call.find('@'); at != std::string::npos) {
                call.replace(at, 1, ejf.toStdString());
            }
            expected.push_back(call);
        }
        // The prefix "AddMessage(8" catches the label rows 80 to 89 that these cases send and
        // leaves out the cases' own messages 99 and 100.
        EXPECT_EQ(Script().Calls({"DoCLabel", "AddMessage(8", "DoCompile()"}), expected);
        // A case that aborts closes the window.
        EXPECT_EQ(w->isVisible(), !c.aborts);
        prompts.Finish();
        w.reset();
        TearDown();
    }
}

// The answers of a test in place of the user's: each question the run puts, and one answer.
class RecordedDecisions final : public ICompileDecisions {
public:
    bool UsePreviousLabels(const QString& title, const QString& what) override {
        asked << title + u'|' + what;
        return answer;
    }
    // Kept, not shown: a box would fail the strict prompter.
    void Tell(MessageReport& told) override {
        for (const MessageBoxRequest& message : told.Messages()) {
            this->told << message.title + u'|' + message.text;
        }
        // Cleared, so the report has nothing left to show.
        told.Clear();
    }
    bool answer = true;
    QStringList asked;
    QStringList told;
};

// The run asks no question itself: whether the previous labels stand in for a missing job is
// the caller's answer, put once, and no box comes (the strict prompter fails on any).
TEST_F(CompileRunTest, TheCallerDecidesOnThePreviousLabels) {
    // Both answers are tried. The question is asked once even though two lines name JOB9, and only
    // a yes sends the stored row and compiles.
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        SetUp();
        Sequence({{"PLABEL", "JOB9"}, {"PLABEL", "JOB9"}});
        Row(main->MessageTable->plabelarray, {"80", "old 1"});
        RecordedDecisions decisions;
        decisions.answer = answer;
        {
            // The run without its window: Load, then Run, with the same decisions.
            CompileRun run(CompileSource::Program(State()), libraries, Context());
            ASSERT_TRUE(run.Load(decisions));
            EXPECT_EQ(run.Run(decisions),
                      answer ? CompileRun::Outcome::Ended : CompileRun::Outcome::Aborted);
            (void)run.Release();
        }
        EXPECT_EQ(decisions.asked,
                  QStringList{"JOB9.EJF File Not Found!|A PLABEL command in the Sequence Table "
                              "\r\n referenced the JOB9.ejf file."});
        EXPECT_EQ(Script().Calls({"AddMessage(8", "DoCompile()"}),
                  answer ? (Calls{"AddMessage(80,old 1)", "DoCompile()"}) : Calls{});
        TearDown();
    }
}

// The run shows no box: the failure that ends it goes to the caller, with its text and title.
TEST_F(CompileRunTest, TheRunTellsTheCallerWhyItEndedAndShowsNoBox) {
    // LBL1 exists, but the sequence names two different jobs. The run aborts and the reason
    // reaches Tell as title|text, with no question asked.
    Job(QStringLiteral("LBL1.EJF"));
    Sequence({{"PLABEL", "LBL1"}, {"PLABEL", "LBL2"}});
    RecordedDecisions decisions;
    {
        CompileRun run(CompileSource::Program(State()), libraries, Context());
        ASSERT_TRUE(run.Load(decisions));
        EXPECT_EQ(run.Run(decisions), CompileRun::Outcome::Aborted);
        (void)run.Release();
    }
    EXPECT_EQ(decisions.told,
              QStringList{"Compile Aborted|Multiple PLABEL commands in sequence table. \r\nEach "
                          "PLABEL must refer to same '.ejf' file!"});
    EXPECT_TRUE(decisions.asked.isEmpty());
}

// DoCLabel fires messages 80 to 104, but plabelarray keeps only 80 to 99, twenty rows.
// plabel2array, with no PLABEL2 line in the sequence, keeps its own row.
TEST_F(CompileRunTest, LabelMessagesFillOnlyTheRowsOfTheirScan) {
    Job(QStringLiteral("LBL1.EJF"));
    Sequence({{"PLABEL", "LBL1"}});
    Row(main->MessageTable->plabel2array, {"100", "kept"});
    for (int n = 80; n <= 104; ++n) {
        Script().labels[1].push_back({n, "label " + std::to_string(n)});
    }
    auto w = Run();
    const RecordArray& labels = main->MessageTable->plabelarray;
    ASSERT_EQ(labels.RowCount(), 20);
    EXPECT_EQ(labels.At(1, 1).ToString(), QStringLiteral("label 80"));
    EXPECT_EQ(labels.At(20, 1).ToString(), QStringLiteral("label 99"));
    const RecordArray& second = main->MessageTable->plabel2array;
    ASSERT_EQ(second.RowCount(), 1);
    EXPECT_EQ(second.At(1, 1).ToString(), QStringLiteral("kept"));
}

TEST_F(CompileRunTest, WizardCountsOnlyAWrittenProgram) {
    WizardDouble wizard;
    // Installed as the wizard that the compile window reports to, and removed again at the end
    // before the double goes out of scope.
    IWizard::Install(&wizard);
    // An aborted run has no errors but wrote nothing.
    Sequence({{"TEST", "NOPE"}});
    auto w = Run();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(wizard.compileOK);
    EXPECT_EQ(wizard.nexts, 0);
    // Even the aborted run hands the wizard the focus once on OK.
    EXPECT_EQ(wizard.focus, 1);
    // A compile that wrote the program.
    main->SequenceTable->gridarray.Clear();
    w = Run();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(wizard.compileOK);
    EXPECT_EQ(wizard.nexts, 1);
    IWizard::Install(nullptr);
}

// Esc, Return and OK pressed while the run is feeding the control neither close the window nor cut
// the compile short.
TEST_F(CompileRunTest, OkAndEscDoNothingWhileTheRunFeedsTheControl) {
    std::shared_ptr<CNetList> n1 = AddNetlistData(QStringLiteral("N1"));
    Row(*n1->WireTable, {"W1", "", ""});
    int keys = 0;
    frmCompiler* window = nullptr;
    // Keys and clicks sent from inside the control's calls, and before the run starts.
    Script().statusFrom["AddCircuit"] = "busy";
    auto w = std::make_unique<frmCompiler>(CompileSource::Program(State()), libraries, Context());
    window = w.get();
    w->show();
    // These are pressed before the run starts, and they too leave the window open.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    auto* control = w->findChild<CompilerControl*>(QStringLiteral("WVComp"));
    ASSERT_NE(control, nullptr);
    QObject::connect(control, &CompilerControl::StatusMessage, window, [&] {
        ++keys;
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Return);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // Waits up to 20 seconds for the run to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CompileRunOver(*w); }, 20000));
    EXPECT_GE(keys, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Script().Calls({"DoCompile"}), (Calls{"DoCompileNetlist(N1)", "DoCompile()"}));
    // Once the run is over, Esc closes the window.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
