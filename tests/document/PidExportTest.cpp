/*
 * Tests of WritePidFile: each builds a document through the ModelTest fixture, writes it to a
 * fresh temporary folder, then compares the file's CR LF lines with the expected sections. The
 * golden test sets cells directly, empty and placeholder ones included, so each conversion shows
 * in one expected line, such as an empty wire colour becoming "---" and an empty pin connector
 * becoming "-". The failure tests script the one critical message they expect through
 * PromptScript. They also check that the busy pointer is released and that a file left by a failed
 * write keeps its old bytes.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "BusyPointerLog.h"
#include "PidTestSupport.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "document/modPidExport.h"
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
#include "model/CommSettings.h"
#include "model/UserFolders.h"

using pidtest::CrLf;
using pidtest::ReadFile;
using pidtest::SetRows;

namespace {

Variant I(int v) { return Variant(int16_t(v)); }
Variant D(double v) { return Variant(v); }

// The document parameter lines of a fresh document with the values the golden document sets.
QStringList PropertyLines() {
    // A fresh document's values, except Group, GridLocation, LampPin, Switches, PartNumber and
    // Notes, which BuildGoldenDocument sets before this list is compared.
    QStringList lines = {
        "[properties]",
        "AutoStartTestPoint 0-000",
        "Group True",
        "CompLogMask 0",
        "CompWarnings 0",
        "CompWarningsAllowed 1",
        "DwellTime 0.1",
        "GridLocation 1",
        "GridLocationAllowed 1",
        "LampPin 1",
        "LampPinAllowed 1",
        "ManualNet 0",
        "ManualNetAllowed 1",
        "SeqBuild 0",
        "SeqBuildAllowed 1",
        "Switches 1",
        "SwitchesAllowed 1",
        "SwitchType 1",
        "TestCurrent 2",
        "TestVoltage 5",
        "Threshold 2",
        "UpperCase 0",
        "UpperCaseAllowed 1",
        "PartNumber PN 100",
        "Revision ",
        "Author ",
        "Manager ",
        "Company ",
        "CompanyLocation ",
        "Customer ",
        "CustomerLocation ",
    };
    // Eight custom title and comment pairs are written even when empty, each as its name followed
    // by a single space.
    for (int i = 1; i <= 8; ++i) {
        lines << QStringLiteral("CustomTitle%1 ").arg(i)
              << QStringLiteral("CustomComment%1 ").arg(i);
    }
    // Notes holds "line one\r\nline two"; its second line goes out without a key, so a reader must
    // treat a keyless line as a continuation.
    lines << "Notes line one"
          << "line two";
    return lines;
}

// Each test here starts from NewDocument, or from no document at all, and then reads back the file
// WritePidFile produced.
class PidExportTest : public ModelTest {
protected:
    // MAIN with every shared table and its own block, TAB1 linked to MAIN's fixture, TAB2 with
    // pins and manual netlist rows. Cells are set directly, empty ones included.
    void BuildGoldenDocument() {
        // MAIN holds the shared tables; TAB1 and TAB2 are extra netlists that later appear as
        // [netlist] sections in this order.
        std::shared_ptr<CNetList> main = NewDocument({"TAB1", "TAB2"});
        CParamList& params = State().ParamList();
        params.SetVal("Group", Variant(true));
        params.SetVal("GridLocation", I(1));
        params.SetVal("LampPin", I(1));
        params.SetVal("Switches", I(1));
        params.SetVal("PartNumber", Variant("PN 100"));
        params.SetVal("Notes", Variant("line one\r\nline two"));

        // Row sets mix empty Variants, empty strings and "(none)", so each table's output shows
        // how it treats all three.
        SetRows(*main->SequenceTable, {{I(1), "DWELL", "5"}, {I(2), "END", ""}});
        SetRows(*main->TestParameterTable, {{I(1), D(5), D(2), D(2.5), D(0.1)},
                                            {I(2), D(12), D(0.5), D(6), D(1)},
                                            {Variant(), D(1), D(1), D(1), D(1)},
                                            {I(4), D(1), D(1), D(1), D(1)}});
        SetRows(*main->MessageTable,
                {{I(1), Variant(QStringLiteral("Insert harness \u00e9"))}, {I(7), ""}});
        SetRows(*main->ColorTable, {{I(1), "RED"}, {I(2), "BLU"}, {Variant(), "GRN"}});
        SetRows(*main->WireTable,
                {{"W1", "RED", "(none)"}, {"W2", "", "BLU"}, {"W3", "RED", Variant()}});
        SetRows(*main->PinTable,
                {{"J1", "1", "W1"}, {"J1", "2", "(none)"}, {"", "3", "W2"}, {"J1", "4", ""}});
        SetRows(*main->SpliceTable, {{I(1), "W1"}, {Variant(), "W2"}});
        SetRows(*main->ComponentTable, {{"DIODE", I(1), "W1", "W2", I(0), I(0), I(0), ""},
                                        {"RESISTOR", I(2), "", "W3", I(0), I(0), I(0), "1K"}});
        SetRows(*main->ReverseTable, {{I(1), "J1", "1", "J2", "1"}});
        SetRows(*main->GroupTable, {{"G1", "J1", "1", "RED", "(none)"}});
        SetRows(*main->ConnectorTable, {{"J1", I(10), I(2), I(1), I(5), "A1"},
                                        {"J2", I(4), I(0), Variant(), Variant(), ""}});
        SetRows(*main->FixtureTable, {{"0-000", "J1", "1"}, {"0-001", "J1", "2"}});
        SetRows(*main->SwitchesTable, {{"J1", "DS1", "C1"}, {"J1", "DS2", "C1"}});

        std::shared_ptr<CNetList> tab1 = GetNetlist("TAB1");
        SetRows(*tab1->WireTable, {{"X1", "(none)", "(none)"}});
        SetRows(*tab1->FixtureTable, {{"0-005", "J9", "1"}});
        // With gridMain set, TAB1's [fixture] section is the single line "main" instead of its own
        // row "0-005 J9 1".
        tab1->FixtureTable->gridMain = true;

        std::shared_ptr<CNetList> tab2 = GetNetlist("TAB2");
        SetRows(*tab2->PinTable, {{"K1", "1", "X9"}});
        // The leading and trailing spaces of "  first  " are dropped and the text gains a leading
        // quote, and the row with no block name goes out under 0.
        SetRows(*tab2->CodeTable, {{"BLOCKA", "NET", "1 2 3", "  first  "},
                                   {"BLOCKA", "UNC", "", ""},
                                   {"", "BLK", "5", ""}});
    }
};

TEST_F(PidExportTest, GoldenTextOfTwoVariants) {
    // The session's folders and serial line, as the program starts with them, are no properties.
    TestSessionObjects::Get().Reset();
    BuildGoldenDocument();
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/golden.pid");
    // ASSERT rather than EXPECT, because the comparisons below read a file that only exists if the
    // write succeeded.
    ASSERT_TRUE(WritePidFile(path));

    QStringList expected = {
        "[header]",
        path,
        "[sequence]",
        "1 DWELL 5",
        "2 END ",
        "[testparameter]",
        "1 5 2 2.5 0.1",
        "2 12 0.5 6 1",
        "3 1 1 1 1",
        "4 1 1 1 1",
        "[messages]",
        "1 Insert harness \u00e9",
        "7 ",
    };
    // Properties follow [messages] and come before [wirecolor].
    expected << PropertyLines();
    expected << QStringList{
        "[wirecolor]",
        "RED 1",
        "BLU 2",
        "GRN 0",
        "[wires]",
        "W1 0 RED --- 0",
        "W2 0 --- BLU 0",
        "W3 0 RED --- 0",
        "[pins]",
        "J1 1 W1",
        "J1 2 (none)",
        "- 3 W2",
        "J1 4 ",
        "[splices]",
        "1 W1",
        "0 W2",
        "[components]",
        "DIODE 1 W1 W2 ",
        "RESISTOR 2 - W3 1K",
        "[reversible]",
        "1 J1 1 J2 1",
        "[groups]",
        "G1 J1 1 -1 RED ---",
        "[connectors]",
        "J1 10 2 0 0 A1 -1 1-5",
        "J2 4 0 0 0 - -1 0-0",
        "[fixture]",
        "0-000 J1 1",
        "0-001 J1 2",
        "[switches]",
        "J1 DS1 C1",
        "J1 DS2 C1",
        "[netlist]",
        "TAB1",
        "[wires]",
        "X1 0 --- --- 0",
        "[fixture]",
        "main",
        "[switches]",
        "J1 DS1 C1",
        "J1 DS2 C1",
        "[netlist]",
        "TAB2",
        "[pins]",
        "K1 1 X9",
        "[switches]",
        "J1 DS1 C1",
        "J1 DS2 C1",
        "[nets]",
        "BLOCKA NET 1 2 3 'first",
        "BLOCKA UNC  ",
        "0 BLK 5 ",
        "[end]",
    };
    const QByteArray bytes = ReadFile(path);
    // Reading both sides as Latin-1 maps each byte to one character, so the comparison is byte for
    // byte and the accented letter must be written as a single byte.
    EXPECT_EQ(QString::fromLatin1(bytes), QString::fromLatin1(CrLf(expected)));
    // The accented letter is one byte of the code page, every line ends with CR LF.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("6861726e65737320e90d0a")));
    EXPECT_FALSE(bytes.contains("\r\r"));
    // The busy pointer set during export has to be back to idle once it returns.
    EXPECT_TRUE(BusyPointerLog::Idle());
    // The export only reads the document.
    EXPECT_EQ(State().MainNetlist()->WireTable->gridarray.At(3, 2), Variant());
}

TEST_F(PidExportTest, EmptyDocumentGivesHeaderPropertiesAndEnd) {
    NewDocument();
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/empty.pid");
    ASSERT_TRUE(WritePidFile(path));
    const QStringList lines = QString::fromLatin1(ReadFile(path)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), "[header]");
    EXPECT_EQ(lines.at(1), path);
    EXPECT_EQ(lines.at(2), "[properties]");
    EXPECT_EQ(lines.at(3), "AutoStartTestPoint 0-000");
    EXPECT_EQ(lines.at(4), "Group False");
    EXPECT_EQ(lines.at(lines.size() - 2), "[end]");
    EXPECT_EQ(lines.last(), QString());
    // The two header lines and [properties], then 47 property lines, then [end] and the empty
    // piece split returns after the final CR LF.
    EXPECT_EQ(lines.size(), 3 + 47 + 2);
}

TEST_F(PidExportTest, ConnectorsWithoutGridOrLampAndEmptyParameterValues) {
    std::shared_ptr<CNetList> main = NewDocument();
    // The golden test sets GridLocation and LampPin to 1 and writes "A1 -1 1-5" for these cells;
    // here both properties are left unset, and the same cells go out as "- -1 -1".
    SetRows(*main->ConnectorTable, {{"J1", I(10), I(2), I(1), I(5), "A1"}});
    SetRows(*main->TestParameterTable, {{Variant(), D(1), D(1), D(1), D(1)}, {I(2), D(1)}});
    CParamList& params = State().ParamList();
    // A null Group is written as False and an empty-string DwellTime as 0, so missing property
    // values still yield a parseable line.
    params.SetVal("Group", Variant());
    params.SetVal("DwellTime", Variant(QString()));
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/c.pid");
    ASSERT_TRUE(WritePidFile(path));
    const QString text = QString::fromLatin1(ReadFile(path));
    EXPECT_TRUE(text.contains("[connectors]\r\nJ1 10 2 0 0 - -1 -1\r\n"));
    // A set goes out under its row's number, whatever its number cell holds; a value left empty
    // goes out as 0. A new document has no messages, so the properties follow.
    EXPECT_TRUE(text.contains("\r\n[testparameter]\r\n1 1 1 1 1\r\n2 1 0 0 0\r\n[properties]\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nGroup False\r\n"));
    EXPECT_TRUE(text.contains("\r\nDwellTime 0\r\n"));
}

TEST_F(PidExportTest, DirectoryRowWithoutNetlistFailsAndKeepsTheOldFile) {
    std::shared_ptr<CNetList> main = NewDocument({"TAB1"});
    // TAB9 is listed in MAIN's netlist directory but no netlist answers to it, so the export fails
    // on that row's first table and the message names netlist and table as "TAB9/Wires".
    main->AddToNetlistTable("TAB9");  // a directory row no netlist answers
    const QString path = pidtest::WriteFile("old.pid", "old contents\r\n");
    PromptScript prompts;
    // The script answers OK to exactly this critical message, whose button reads "Abort
    // Operation"; any other prompt would fail the test.
    prompts.ExpectMessage(MsgResult::OK, "Failure writing PID file at TAB9/Wires",
                          MsgIcon::Critical, "Abort Operation");
    EXPECT_FALSE(WritePidFile(path));
    // The old bytes surviving a failed export shows that the target file is only replaced once the
    // whole document has been written.
    EXPECT_EQ(ReadFile(path), QByteArray("old contents\r\n"));
    EXPECT_TRUE(BusyPointerLog::Idle());
}

TEST_F(PidExportTest, FileThatCannotBeCreatedFailsAtStart) {
    NewDocument();
    const QString folder = TestEnv::NewTempDir();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Failure writing PID file at Start", MsgIcon::Critical,
                          "Abort Operation");
    // The parent folder does not exist, so opening the file fails before any section is written,
    // the message says "Start", and no file appears.
    EXPECT_FALSE(WritePidFile(folder + QStringLiteral("/missing/x.pid")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/missing/x.pid")));
}

TEST_F(PidExportTest, NoDocumentFailsAtTheFirstSharedTable) {
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Failure writing PID file at Sequence", MsgIcon::Critical,
                          "Abort Operation");
    // With no document loaded, the export gets past the header and fails at Sequence, its first
    // shared table.
    EXPECT_FALSE(WritePidFile(TestEnv::NewTempDir() + QStringLiteral("/n.pid")));
}

}  // namespace
