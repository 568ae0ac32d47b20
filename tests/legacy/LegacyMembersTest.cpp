#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <map>
#include <memory>

#include "DistinctRowCells.h"
#include "LegacyTestSupport.h"
#include "TestSessionObjects.h"
#include "document/SupportFiles.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modManualNetlist.h"
#include "legacy/modMemberLines.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"

namespace {

using ziptest::Member;

const QString kFailed = QStringLiteral("Import Failed");

class LegacyMembersTest : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        converter_ = TestEnv::ProgramDir() + "/oldxlat";
        QFile::remove(converter_);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_BIN_DIR) + "/oldxlat", converter_));
    }

    // Imports JOB.vor holding `members`; a header (.con naming NEWJOB, switch type line 1
    // `conLine1`) and a one-record .par are added unless given. `script` scripts the boxes the
    // case expects before the completion box; `shown` (when given) gets the boxes shown.
    bool ImportArchive(QList<Member> members, const std::function<void(PromptScript&)>& script = {},
                       const QString& conLine1 = "1",
                       std::vector<ScriptedPrompter::Shown>* shown = nullptr) {
        bool hasCon = false;
        bool hasPar = false;
        for (const Member& m : members) {
            hasCon |= m.name.endsWith(".con", Qt::CaseInsensitive);
            hasPar |= m.name.endsWith(".par", Qt::CaseInsensitive);
        }
        if (!hasCon) members << Con("JOB", "NEWJOB", conLine1);
        if (!hasPar) members << Text("JOB.par", {"5", "2", "2", "2", ""});
        QString archive = WriteArchive("JOB.vor", members);
        PromptScript prompts;
        if (script) script(prompts);
        ExpectCompleted(prompts, "JOB.vor");
        const bool result = ImportOldArchive(archive, decisions_);
        if (shown) *shown = prompts.Boxes();
        return result;
    }
    CNetList& Main() { return *State().MainNetlist(); }
    CNetList& Netlist(const QString& name) { return *GetNetlist(name); }

    // Sibling archives PREFIX1, PREFIX2, ... that unpack to `members` members of the largest
    // size, eight to an archive (8 KiB each in the archive); the sequence lines naming them.
    QStringList WriteLargestSiblings(const QString& prefix, int members) {
        static const ziptest::Packed largest =
            ziptest::Pack(QByteArray(kMaxMemberBytes, '\0'), true);
        QStringList sequence;
        for (int n = 1; members > 0; ++n) {
            const QString title = prefix + QString::number(n);
            QList<Member> archive;
            for (int i = 0; i < 8 && members > 0; ++i, --members)
                archive.append({title + QStringLiteral(".F%1").arg(i), largest});
            WriteArchive(title + ".VOR", archive);
            sequence << "CONTINUITY " + title;
        }
        return sequence;
    }
    // JOB.vor, whose sequence is `sequence`, with a header, test parameters and a connector.
    QString WriteJob(const QStringList& sequence) {
        return WriteArchive("JOB.vor",
                            {Con("JOB", "NEWJOB"), Text("JOB.par", {"5", "2", "2", "2", ""}),
                             Text("JOB.sqf", sequence), Text("JOB.bft", {"J1 5 0 0 0 - -1 -1"})});
    }
    // Opens `archive`, which the import refuses as a whole with `cause`, in one box that shows
    // nothing of the scratch area.
    void ExpectRefused(QString archive, const QString& cause) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              "Import of " + archive + "\r\nwas not successful!\r\n" + cause,
                              MsgIcon::Information);
        EXPECT_FALSE(OpenArchive(archive));
        ASSERT_EQ(prompts.Boxes().size(), 1);
        EXPECT_FALSE(ShowsScratch(prompts.Boxes().at(0).text));
    }
    // After a refused import nothing of it stays: no document, no backup, the source folder
    // as it was before, nothing in the scratch area.
    void ExpectNothingStays(const QStringList& sourceBefore) {
        EXPECT_FALSE(OpenState());
        EXPECT_EQ(SourceFiles(), sourceBefore);
        EXPECT_TRUE(QDir(backups_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_TRUE(ScratchLeft().isEmpty()) << ScratchLeft().join(u' ').toStdString();
    }

    // Puts a converter in place that runs the real one and then logs, one line a run, to the
    // file this answers: its exit code, the size of the list it left ("none" when it left none)
    // and the file size bound it ran under (measured by a file written until it is stopped).
    QString LogConverterOutput() {
        const QString log = TestEnv::NewTempDir() + "/written.log";
        QFile::remove(converter_);
        WriteBytes(converter_, "#!/bin/sh\n\"" + QByteArray(VORN_BIN_DIR) +
                                   "/oldxlat\" \"$1\"\nstatus=$?\nout=\"${1%.*}.bft\"\n"
                                   "size=none\n[ -f \"$out\" ] && size=$(wc -c < \"$out\")\n"
                                   "probe=\"${1%.*}.probe\"\n"
                                   "head -c 100000000 /dev/zero > \"$probe\" 2>/dev/null\n"
                                   "bound=$(wc -c < \"$probe\")\nrm -f \"$probe\"\n"
                                   "echo \"$status $size $bound\" >> \"" +
                                   log.toLocal8Bit() + "\"\nexit $status\n");
        QFile(converter_).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return log;
    }
    // The runs the logging converter wrote down: exit code, list size, bound.
    static QList<QStringList> Logged(const QString& log) {
        QList<QStringList> runs;
        for (const QByteArray& line : ReadBytes(log).split('\n')) {
            if (!line.trimmed().isEmpty())
                runs << QString::fromLatin1(line).simplified().split(u' ');
        }
        return runs;
    }
    // An attribute listing of `count` connectors of four-character names with no attribute the
    // converter knows: five bytes in, a line of 26 bytes out each.
    static QByteArray ManyConnectors(int count) {
        static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QByteArray wep;
        wep.reserve(qsizetype(count) * 5);
        for (int i = 0; i < count; ++i) {
            for (int n = i, d = 0; d < 4; ++d, n /= 36) wep.append(digits[n % 36]);
            wep.append('\n');
        }
        return wep;
    }

    QString converter_;
};

// --- reading a member ---

TEST(MemberLines, AreReadAPieceAtATimeAndBounded) {
    const QString folder = TestEnv::NewTempDir();
    const QByteArray wide(65535, 'x');  // its CR ends the first piece read, its LF starts the next
    QByteArray manyLines = QByteArray("L\n").repeated(32768);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool read;
        QStringList first;  // the first lines kept
        qint64 kept;
        qint64 count;
    };
    const Case cases[] = {
        {"every line end", "a\r\nb\rc\nd", true, {"a", "b", "c", "d"}, 4, 4},
        {"CR LF split between pieces", wide + "\r\ny", true, {QString(wide), "y"}, 2, 2},
        {"more lines than a table has rows", manyLines, true, {"L"}, 32767, 32768},
        {"larger than any member", QByteArray(32767 * 256 + 1, 'x'), false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + "/member.txt";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QStringList lines;
        qint64 count = -1;
        EXPECT_EQ(ReadMemberLines(SystemPath(path), lines, &count), c.read);
        EXPECT_EQ(lines.size(), c.kept);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(lines.mid(0, c.first.size()), c.first);
    }
}

// --- program members ---

TEST_F(LegacyMembersTest, SequenceKeepsLineNumbersAndNamesMain) {
    ASSERT_TRUE(ImportArchive({Text(
        "JOB.sqf", {"CONTINUITY job", "BOGUS X", "BEEP junk", "continuity NETX", "FLASH 7"})}));
    // Step and Sequence columns both keep the line number; the unknown command adds no row;
    // a lower-case netlist command is stored but names no sub-netlist (no box for NETX).
    EXPECT_EQ(Rows(*Main().SequenceTable, 0, 2),
              (QStringList{"1|CONTINUITY|MAIN", "3|BEEP|", "4|continuity|NETX", "5|FLASH|7"}));
    EXPECT_EQ(Rows(*Main().SequenceTable, CSequenceTable::colSequence, CSequenceTable::colSequence),
              (QStringList{"1", "3", "4", "5"}));
    EXPECT_FALSE(GetNetlist("NETX"));
}

TEST_F(LegacyMembersTest, MessagesAndLabelMessages) {
    QStringList labels;
    for (int i = 1; i <= 22; ++i) labels << QStringLiteral("%1 LABEL %1").arg(i);
    ASSERT_TRUE(ImportArchive({Text("JOB.mes", {"12   two words", "7", "2000 too big", "3 three"}),
                               Text("JOB.mm1", labels)},
                              [](PromptScript& prompts) {
                                  prompts.ExpectMessage(MsgResult::OK, "Record:3 not added.");
                              }));
    // The refused number's row is taken by the next line.
    EXPECT_EQ(Rows(*Main().MessageTable, 0, 2),
              (QStringList{"12|two words|10", "7||20", "3|three|40"}));
    const RecordArray& list = Main().MessageTable->plabelarray;
    ASSERT_EQ(list.RowCount(), 20);
    EXPECT_EQ(list.At(20, CMessageTable::colMessage).ToString(), "LABEL 20");
    EXPECT_EQ(list.At(1, CMessageTable::colSequence).ToString(), "10");
    EXPECT_EQ(Main().MessageTable->plabel2array.RowCount(), 0);
}

TEST_F(LegacyMembersTest, MessageStepsShowTheirMessagesAfterTheImport) {
    ASSERT_TRUE(ImportArchive({Text("JOB.sqf", {"MESSAGE 5", "FLASH 9", "BEEP"}),
                               Text("JOB.mes", {"5 Insert harness", "9 Remove harness"})}));
    EXPECT_EQ(
        Rows(*Main().SequenceTable, CSequenceTable::colCommand, CSequenceTable::colDescription),
        (QStringList{"MESSAGE|5|Insert harness", "FLASH|9|Remove harness", "BEEP||BEEP ON"}));
}

TEST_F(LegacyMembersTest, TestParameterRecords) {
    const QStringList first = {" 12", "1.5", " 2.5", "3", ""};
    struct Case {
        QStringList more;      // records after the first
        QStringList expected;  // index|drive|sink|threshold1|threshold2|sequence of rows 1..4
    };
    const Case cases[] = {
        // Only the document's own values: 15 filler rows numbered 1 to 15.
        {{}, {"1|0|0|0|0|0", "2|0|0|0|0|1", "3|0|0|0|0|2", "4|0|0|0|0|3"}},
        // Three records, then fillers going on from 4.
        {{"10", "1", "2", "3", "", "11", "1", "2", "3", "", "12", "1", "2", "3", ""},
         {"1|10|3|2|1|0", "2|11|3|2|1|1", "3|12|3|2|1|2", "4|0|0|0|0|3"}},
        // A record cut short keeps the values read before for its missing lines.
        {{"10", "1", "2", "3", "", "7", "9"},
         {"1|10|3|2|1|0", "2|7|3|2|9|1", "3|0|0|0|0|2", "4|0|0|0|0|3"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        Fresh();
        ASSERT_TRUE(ImportArchive({Text("JOB.par", first + c.more)}));
        const CTestParameterTable& table = *Main().TestParameterTable;
        ASSERT_EQ(table.gridarray.RowCount(), 15);
        EXPECT_EQ(Rows(table, 0, 5).mid(0, 4), c.expected);
        EXPECT_EQ(Rows(table, 0, 0).last(), "15");
        EXPECT_EQ(Param("TestVoltage"), "12");
        EXPECT_EQ(Param("Threshold"), "2.5");
        EXPECT_EQ(Param("TestCurrent"), "3");
    }
}

TEST_F(LegacyMembersTest, NumbersTheEditorRefusesAreKeptAndListed) {
    const QString archive = WriteArchive(
        "JOB.vor", {Con("JOB", "NEWJOB"),
                    Text("JOB.par", {"15", "1.5", "2.5", "3", "", "13", "1", "2", "20", ""}),
                    Text("JOB.bft", {"J1 1000 0 0 0 - -1 -1", "J2 4 0 0 0 - -1 -1"})});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK,
                          "They were imported as they are; correct them before you compile:\r\n"
                          "File Settings, Test Voltage: 15 (allowed 2 to 12)\r\n"
                          "MAIN, Connectors, row 1, Pins Qty: 1000 (allowed 0 to 999)\r\n"
                          "MAIN, Test Parameters, row 1, Test Voltage: 13 (allowed 2 to 12)\r\n"
                          "MAIN, Test Parameters, row 1, Test Current: 20 (allowed 0.04 to 6)",
                          MsgIcon::Exclamation, "Values Out of Range");
    ExpectCompleted(prompts, "JOB.vor");
    QString path = archive;
    ASSERT_TRUE(ImportOldArchive(path, decisions_));
    EXPECT_TRUE(prompts.Boxes().at(0).text.endsWith("20 (allowed 0.04 to 6)"))
        << prompts.Boxes().at(0).text.toStdString();
    EXPECT_EQ(Param("TestVoltage"), "15");
    EXPECT_EQ(Rows(*Main().TestParameterTable, 1, 2).first(), "13|20");
}

TEST_F(LegacyMembersTest, MissingTestParametersAreReported) {
    QString archive = WriteArchive("JOB.vor", {Con("JOB", "NEWJOB")});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Test Parameter Table Not Found", MsgIcon::Critical,
                          "Warning");
    ExpectCompleted(prompts, "JOB.vor");
    ASSERT_TRUE(ImportOldArchive(archive, decisions_));
    EXPECT_EQ(Main().TestParameterTable->gridarray.RowCount(), 15);
    EXPECT_EQ(Param("TestVoltage"), "5");
}

TEST_F(LegacyMembersTest, ColoursStopAtTheLimitAndAtALineWithoutANumber) {
    QStringList colours;
    for (int i = 1; i <= 130; ++i) colours << QStringLiteral("C%1 %1").arg(i);
    ASSERT_TRUE(ImportArchive({Text("JOB.col", colours)}, [](PromptScript& prompts) {
        prompts.ExpectMessage(MsgResult::OK,
                              "Record:129 not added.\nMaximum number of colors is 128.\n2 records "
                              "in all were not added, the first of them record 129;");
    }));
    EXPECT_EQ(Main().ColorTable->gridarray.RowCount(), 128);

    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.col", {"RED 1", "BLUE", "GRN 3"})}));
    EXPECT_EQ(Rows(*Main().ColorTable, 0, 1), QStringList{"1|RED"});
}

// --- netlist members ---

TEST_F(LegacyMembersTest, ConnectorsAndGeneratedSwitchesBySwitchType) {
    const QStringList bft = {"J1 10 2 1 0 - -1 130", "J2 4 0 0 0 - -1 -1"};
    // .con line 1 holding 3 gives switch type 2: one common per connector.
    ASSERT_TRUE(ImportArchive(
        {Text("JOB.bft", bft)},
        [](PromptScript& prompts) {
            prompts.ExpectMessage(MsgResult::OK,
                                  "VORN no longer supports multiple switch types with 'One "
                                  "Common per Connector'.\r\nCommons names in the Fixture "
                                  "table beginning with 'OLD-' will need to be rewired.",
                                  MsgIcon::None, "Warning: Changes Required");
        },
        "3"));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 5), (QStringList{"J1|10|3|1|2|", "J2|4|0|0|0|"}));
    EXPECT_EQ(Rows(*Main().SwitchesTable, 0, 3),
              (QStringList{"J1|W01|COM|10", "J1|W02|COM|20", "J1|P01|COM|30"}));
    EXPECT_EQ(Param("Switches"), "1");
    EXPECT_EQ(Param("LampPin"), "1");
    EXPECT_EQ(Param("GridLocation"), "0");

    // Switch type 3: every switch its own common; no warning. A lamp of -1 leaves LampPin.
    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.bft", {"J1 10 2 1 0 G4 -1 -1"})}, {}, "4"));
    EXPECT_EQ(Rows(*Main().SwitchesTable, 0, 2),
              (QStringList{"J1|W01|W01-", "J1|W02|W02-", "J1|P01|P01-"}));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 3, 5), QStringList{"0|0|G4"});
    EXPECT_EQ(Param("LampPin"), "0");
    EXPECT_EQ(Param("GridLocation"), "1");
}

TEST_F(LegacyMembersTest, FixtureCommonsAreRewrittenBySwitchType) {
    ASSERT_TRUE(ImportArchive({Text("JOB.bft", {"J1 10 1 0 0 - -1 -1"}),
                               Text("JOB.asn", {"0-001 J1 WED", "0-002 J1 POL", "0-003 J1 COM",
                                                "0-004 J9 WED", "0-005 J1 1"})},
                              {}, "3"));
    EXPECT_EQ(Rows(*Main().FixtureTable, CFixtureTable::colConnector, CFixtureTable::colPin),
              (QStringList{"J1|COM", "J1|OLD-POL", "J1|OLD-COM", "J9|OLD-WED", "J1|1"}));

    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.asn", {"0-001 J1 WC1", "0-002 J1 PC3", "0-003 J1 WCX",
                                                "0-004 J1 WC12", "0-005 J1 wc1"})},
                              {}, "4"));
    EXPECT_EQ(Rows(*Main().FixtureTable, CFixtureTable::colPin, CFixtureTable::colPin),
              (QStringList{"W01-", "P03-", "W0X-", "WC12", "wc1"}));
}

TEST_F(LegacyMembersTest, PinsComponentsAndTheGroupFlag) {
    ASSERT_TRUE(ImportArchive({Text("JOB.end", {"J1 1 W1", "J1 2 *UNC*"}),
                               Text("JOB.dev", {"RESM 1 W1 W2 10K", "KEL 2 W3 W4", "resm 3 W5 W6"}),
                               Text("JOB.bar", {"G1 J1 1 x RED ---"})}));
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2), (QStringList{"J1|1|W1", "J1|2|(none)"}));
    EXPECT_EQ(Rows(*Main().ComponentTable, 0, 1),
              (QStringList{"RESISTOR|1", "K_RESISTOR|2", "resm|3"}));
    // "---" is no colour, which the save stores as 0 and the table keeps as "(none)".
    EXPECT_EQ(Rows(*Main().GroupTable, 0, 4), QStringList{"G1|J1|1|RED|(none)"});
    EXPECT_EQ(Param("Group"), "False");

    // Groups alone keep the flag; an empty wire list of any netlist turns it off.
    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.bar", {"G1 J1 1 x RED ---"})}));
    EXPECT_EQ(Param("Group"), "True");
    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.bar", {"G1 J1 1 x RED ---"}), Text("JOB.cir", {})}));
    EXPECT_EQ(Param("Group"), "False");
}

// Every column of a member's line comes into its column: two lines with a value of their own in
// each field the table's description places on the line (the fields laid out as the PID file's,
// the others "0"), read from each member laid out so.
TEST_F(LegacyMembersTest, EveryColumnOfAMemberLineComesIntoItsColumn) {
    const std::pair<TableKind, const char*> members[] = {
        {TableKind::Groups, "JOB.bar"},     {TableKind::Fixture, "JOB.asn"},
        {TableKind::Wires, "JOB.cir"},      {TableKind::Splices, "JOB.spl"},
        {TableKind::Pins, "JOB.end"},       {TableKind::Components, "JOB.dev"},
        {TableKind::Reversible, "JOB.rev"}, {TableKind::Connectors, "JOB.bft"},
    };
    // The lamp point is one number on the line, board times 128 plus point: the lamp board
    // column holds the part of it over 127.
    const auto carriedOf = [](TableKind kind) {
        return [kind](const TableColumn& c) {
            return c.pidField > 0 &&
                   !(kind == TableKind::Connectors && c.column == CConnectorTable::colLampBoard);
        };
    };
    QList<Member> archive;
    std::map<TableKind, distinctrow::Kept> handed;
    for (const auto& [kind, member] : members) {
        const std::unique_ptr<CTable> table = TableDescription::Of(kind).make();
        QStringList lines;
        for (int row = 1; row <= 2; ++row) {
            QStringList fields(8, QStringLiteral("0"));
            QStringList cells(table->gridColumns);
            for (const TableColumn& column : table->Description().columns) {
                if (!carriedOf(kind)(column)) continue;
                const QString cell = distinctrow::HandedCell(*table, column, row).ToString();
                fields[column.pidField - 1] = cell;
                cells[column.column] = cell;
            }
            lines << fields.join(u' ');
            handed[kind].push_back(cells);
        }
        archive << Text(QString::fromLatin1(member), lines);
    }
    ASSERT_TRUE(ImportArchive(archive));
    for (const auto& [kind, cells] : handed) {
        SCOPED_TRACE(TableDescription::Of(kind).caption.toStdString());
        EXPECT_EQ(distinctrow::Lost(cells, *Main().GetTable(int16_t(kind)), carriedOf(kind)), "");
    }
}

TEST_F(LegacyMembersTest, LongMemberIsImportedWhole) {
    QStringList pins;
    for (int i = 1; i <= 6000; ++i) pins << QStringLiteral("J1 %1 W%1").arg(i);
    ASSERT_TRUE(ImportArchive({Text("JOB.end", pins)}));
    ASSERT_EQ(Main().PinTable->gridarray.RowCount(), 6000);
    EXPECT_EQ(Rows(*Main().PinTable, 0, 2).last(), "J1|6000|W6000");
}

// --- the converter ---

TEST_F(LegacyMembersTest, ConverterTurnsTheAttributeListIntoConnectors) {
    ASSERT_TRUE(ImportArchive({Text("JOB.wep", {"J1 PIN 10", "J1 WED 2", "J2 PIN 3"})}));
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 2), (QStringList{"J1|10|2", "J2|3|0"}));

    // An empty attribute list converts to nothing, without a failure.
    Fresh();
    ASSERT_TRUE(ImportArchive({Text("JOB.wep", {})}));
    EXPECT_EQ(Main().ConnectorTable->gridarray.RowCount(), 0);
}

TEST_F(LegacyMembersTest, ConverterFailureIsReportedAndTheOtherMembersAreRead) {
    struct Case {
        QByteArray program;  // empty: no converter at all
        QString reason;
    };
    const Case cases[] = {
        {QByteArray(), "Converter failed for MAIN: Program not found"},
        {"#!/bin/sh\nexit 2\n", "Converter failed for MAIN: it ended with exit code 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        Fresh();
        QFile::remove(converter_);
        if (!c.program.isEmpty()) {
            WriteBytes(converter_, c.program);
            QFile(converter_)
                .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ASSERT_TRUE(ImportArchive({Text("JOB.wep", {"J1 PIN 10"}), Text("JOB.bar", {"G1 J1 1"})},
                                  [&](PromptScript& prompts) {
                                      prompts.ExpectMessage(MsgResult::OK, c.reason,
                                                            MsgIcon::Critical, kFailed);
                                  }));
        EXPECT_EQ(Rows(*Main().GroupTable, 0, 2), QStringList{"G1|J1|1"});
    }
}

TEST_F(LegacyMembersTest, ConverterListTooLargeForATableIsLeftOutAndSaidSo) {
    // 400,000 connectors: a list of 10,400,000 bytes, more than a member holds.
    const QString log = LogConverterOutput();
    ASSERT_TRUE(ImportArchive(
        {{"JOB.wep", ManyConnectors(400000), false, true}, Text("JOB.bar", {"G1 J1 1"})},
        [](PromptScript& prompts) {
            prompts.ExpectMessage(MsgResult::OK,
                                  "Converter failed for MAIN: the connector list it made of "
                                  "JOB.wep is larger than 8,388,352 bytes, more than a table "
                                  "of 32,767 rows of 256 characters holds.\r\nThe connectors "
                                  "of MAIN and their switches were not imported",
                                  MsgIcon::Critical, kFailed);
        }));
    EXPECT_EQ(Main().ConnectorTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Rows(*Main().GroupTable, 0, 2), QStringList{"G1|J1|1"});
    // The converter failed one byte past what a member holds and left no list.
    const QStringList failed = {"2", "none", QString::number(kMaxMemberBytes + 1)};
    EXPECT_EQ(Logged(log), QList<QStringList>{failed});
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyMembersTest, ConverterOutputCountsIntoTheWholeImportsBound) {
    // Four siblings unpack to 31 members of the largest size, all but one member's worth of
    // the whole import's bound; a fifth sibling's attribute listing then converts to more than
    // is left.
    QStringList sequence = WriteLargestSiblings("FILL", 31);
    const QByteArray wep = ManyConnectors(400000);
    WriteArchive("WIDE.VOR", {{"WIDE.wep", wep, false, true}});
    sequence << "CONTINUITY WIDE";
    const QString log = LogConverterOutput();
    const QString archive = WriteJob(sequence);
    const QStringList before = SourceFiles();
    ExpectRefused(archive,
                  "The archive and the sibling archives its sequence names unpack and convert to "
                  "more than 268,427,264 bytes together (the limit was passed in the connector "
                  "list the converter made of the member WIDE.wep of the netlist WIDE), but a "
                  "whole job holds at most 268,427,264 bytes");
    // The converter failed one byte past what was left of the bound and left no list.
    const QList<QStringList> runs = Logged(log);
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].size(), 3);
    EXPECT_EQ(runs[0][0], "2");
    EXPECT_EQ(runs[0][1], "none");
    EXPECT_LE(runs[0][2].toLongLong(),
              4 * kMaxArchiveBytes - 31 * kMaxMemberBytes - wep.size() + 1);
    ExpectNothingStays(before);
}

// --- sub-netlists ---

TEST_F(LegacyMembersTest, SiblingArchiveFillsItsOwnNetlist) {
    // The sibling also holds a member named like the imported archive's colours.
    WriteArchive("NET1.VOR",
                 {Text("NET1.bft", {"K1 2 0 0 0 - -1 -1"}), Text("JOB.col", {"HOSTILE 9"})});
    ASSERT_TRUE(
        ImportArchive({Text("JOB.sqf", {"CONTINUITY NET1", "ASSEMBLE NET1", "AUTO NET1"}),
                       Text("JOB.col", {"RED 1"}), Text("JOB.bft", {"J1 5 0 0 0 - -1 -1"})}));
    ASSERT_TRUE(GetNetlist("NET1"));
    EXPECT_EQ(Rows(*Netlist("NET1").ConnectorTable, 0, 1), QStringList{"K1|2"});
    EXPECT_EQ(Rows(*Main().ConnectorTable, 0, 1), QStringList{"J1|5"});
    EXPECT_EQ(Rows(*Main().ColorTable, 0, 1), QStringList{"1|RED"});
    EXPECT_EQ(State().CurrentNetlist(), State().MainNetlist());
}

TEST_F(LegacyMembersTest, SiblingNamedInEveryLetterCaseIsReadOnce) {
    // A member one line over a table's rows: every reading of the sibling says so in a box.
    const QByteArray wires = QByteArray("W1 RED A B\r\n").repeated(kMaxMemberLines + 1);
    WriteArchive("HarnessNet.vor", {Text("HARNESSNET.bft", {"K1 2 0 0 0 - -1 -1"}),
                                    {"HARNESSNET.cir", wires, false, true}});
    // 1,023 spellings of the one name, differing only in letter case.
    const QString name = QStringLiteral("HARNESSNET");
    QStringList sequence;
    for (int mask = 0; mask < (1 << name.size()) - 1; ++mask) {
        QString spelling = name;
        for (int i = 0; i < name.size(); ++i) {
            if (mask & (1 << i)) spelling[i] = spelling[i].toLower();
        }
        sequence << QStringLiteral("CONTINUITY ") + spelling;
    }
    ASSERT_TRUE(ImportArchive({Text("JOB.sqf", sequence), Text("JOB.bft", {"J1 5 0 0 0 - -1 -1"})},
                              [](PromptScript& prompts) {
                                  prompts.ExpectMessage(MsgResult::OK,
                                                        "HARNESSNET.cir: a table holds at most "
                                                        "32767 rows; the last 1 were not imported.",
                                                        MsgIcon::Exclamation, kFailed);
                              }));
    ASSERT_TRUE(GetNetlist(name));
    EXPECT_EQ(Netlist(name).NetlistName(), name);
    EXPECT_EQ(Rows(*Netlist(name).ConnectorTable, 0, 1), QStringList{"K1|2"});
    EXPECT_EQ(Netlist(name).WireTable->gridarray.RowCount(), kMaxMemberLines);
    EXPECT_EQ(State().Netlists().Count(), 2);
    EXPECT_TRUE(ScratchLeft().isEmpty());
}

TEST_F(LegacyMembersTest, SiblingsThatUnpackTooMuchTogetherRefuseTheWholeImport) {
    // Four siblings that each unpack to the most one archive may (eight members of the largest
    // size, 8 KiB each in the archive): with the archive's own members they pass the bound of
    // the whole import in the last member of the fourth.
    const QString archive = WriteJob(WriteLargestSiblings("NET", 32));
    const QStringList before = SourceFiles();
    ExpectRefused(archive,
                  "The archive and the sibling archives its sequence names unpack to more than "
                  "268,427,264 bytes together (the limit was passed in the member NET4.F7 of "
                  "NET4.VOR), but a whole job holds at most 268,427,264 bytes");
    ExpectNothingStays(before);
    EXPECT_EQ(Progress().count("ProgressClose"), 1);
}

TEST_F(LegacyMembersTest, ManualNetlistsBecomeBlocksInOrderOfNaming) {
    WriteBytes(source_ + "/net1.nto", ziptest::CrLf({"NET A B", "UNC C"}));
    ASSERT_TRUE(ImportArchive(
        {Text("JOB.sqf", {"CONTINUITY NET1", "CONTINUITY NET2", "CONTINUITY NET1",
                          "CONTINUITY NET3", "CONTINUITY NET9"}),
         Text("NET2.MAN", {"X Y Z 1 2 3"}), Text("NET3.NTO", {})},
        [this](PromptScript& prompts) {
            // Named in the archive's folder, not in the import's scratch copy, as the files
            // looked for there.
            prompts.ExpectMessage(MsgResult::OK,
                                  "File " + source_ + "/NET9.NTO, NET9.MAN or NET9.VOR Not found",
                                  MsgIcon::Critical, kFailed);
        }));
    CNetList& manual = Netlist(kManualNetlistName);
    EXPECT_EQ(Rows(*manual.CodeTable, 0, 4),
              (QStringList{"NET1|NET|A B||10", "NET1|UNC|C||20", "NET2|X|Y Z 1 2||10"}));
    EXPECT_EQ(manual.netlistType, NetlistType::Manual);
    EXPECT_TRUE(manual.FixtureTable->gridMain);
    EXPECT_EQ(Param("ManualNet"), "1");
}

TEST_F(LegacyMembersTest, EmptyManualFileStillMakesTheManualNetlist) {
    ASSERT_TRUE(ImportArchive({Text("JOB.sqf", {"CONTINUITY NET3"}), Text("NET3.NTO", {})}));
    ASSERT_TRUE(GetNetlist(kManualNetlistName));
    EXPECT_EQ(Netlist(kManualNetlistName).CodeTable->gridarray.RowCount(), 0);
    EXPECT_EQ(Param("ManualNet"), "1");
}

TEST_F(LegacyMembersTest, NetlistWhoseFileIsNoFileIsNamedWithWhatIsThere) {
    const QString moved =
        "\r\nOnce the new document is saved, JOB.vor is moved to the backup "
        "folder " +
        backups_ + "/DOS: to import it again, move it from there back to " + source_ + ".";
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> make;
        QString text;
    };
    const Case cases[] = {
        {"nothing of its name", [](const QString&) {},
         "File " + source_ +
             "/NET1.NTO, NET1.MAN or NET1.VOR Not found\r\nThe netlist NET1 named in the "
             "sequence is "
             "neither in the archive JOB.vor"},
        {"a folder as its archive", [](const QString& folder) { QDir(folder).mkdir("NET1.VOR"); },
         source_ + "/NET1.VOR is a folder, not a file, so the netlist was not read from it."},
        // Only looked at: opening it would wait for a writer that never comes.
        {"a named pipe as its archive",
         [](const QString& folder) {
             ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/net1.vor").constData(), 0600), 0);
         },
         source_ + "/net1.vor is a named pipe, not a file"},
        {"a link to a device as its archive",
         [](const QString& folder) { QFile::link("/dev/zero", folder + "/NET1.VOR"); },
         source_ + "/NET1.VOR is a device, not a file"},
        {"a folder as its manual netlist",
         [](const QString& folder) { QDir(folder).mkdir("NET1.MAN"); },
         source_ + "/NET1.MAN is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.make(source_);
        std::vector<ScriptedPrompter::Shown> shown;
        ASSERT_TRUE(ImportArchive(
            {Text("JOB.sqf", {"CONTINUITY NET1"}), Text("JOB.bft", {"J1 5 0 0 0 - -1 -1"})},
            [&](PromptScript& prompts) {
                prompts.ExpectMessage(MsgResult::OK, c.text, MsgIcon::Critical, kFailed);
            },
            "1", &shown));
        EXPECT_FALSE(GetNetlist("NET1"));
        // The box also says where the archive goes, so that importing again starts there.
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown[0].text.endsWith(moved)) << shown[0].text.toStdString();
    }
}

TEST_F(LegacyMembersTest, UnreadableManualFileKeepsTheBlocksBefore) {
    EnsureMainNetlist();
    const QString first = source_ + "/NET1.NTO";
    WriteBytes(first, ziptest::CrLf({"NET A B"}));
    OldArchiveImport import(State(), FileAccess::Current(), Clock::Current(),
                            TestSessionObjects::Get().support, SystemPath(source_ + "/JOB.vor"));
    ImportManualNetlist(import, SystemPath(first), "NET1");
    ImportManualNetlist(import, SystemPath(source_ + "/missing.NTO"), "NET2");
    EXPECT_EQ(Rows(*Netlist(kManualNetlistName).CodeTable, 0, 2), QStringList{"NET1|NET|A B"});
}

TEST_F(LegacyMembersTest, UnsafeNetlistNamesAreReportedAndNeverUsed) {
    // Files an unsafe name could reach if it became a path.
    const QString parent = QFileInfo(source_).path();
    WriteBytes(parent + "/X.NTO", ziptest::CrLf({"NET A B"}));
    QDir().mkpath(source_ + "/A");
    WriteBytes(source_ + "/A/B.NTO", ziptest::CrLf({"NET A B"}));
    const QString longName = QString(21, u'N');
    ASSERT_TRUE(ImportArchive(
        {Text("JOB.sqf", {"CONTINUITY ../X", "CONTINUITY A/B", "CONTINUITY " + longName})},
        [&](PromptScript& prompts) {
            for (const QString& name : QStringList{"../X", "A/B", longName}) {
                prompts.ExpectMessage(MsgResult::OK, "Netlist \"" + name + "\" named in",
                                      MsgIcon::Critical, kFailed);
            }
        }));
    EXPECT_FALSE(GetNetlist(kManualNetlistName));
    EXPECT_EQ(State().Netlists().Count(), 1);
    EXPECT_EQ(QDir(parent).entryList(QDir::Files), QStringList{"X.NTO"});
}

// --- the whole import ---

TEST_F(LegacyMembersTest, ProgressFollowsTheMembers) {
    QString archive = WriteArchive(
        "JOB.vor", {Con("JOB", "NEWJOB"), Text("JOB.par", {"5", "2", "2", "2", ""}),
                    Text("JOB.bft", {"J1 2 0 0 0 - -1 -1"}), Text("JOB.rev", {"1 J1 1 J1 2"})});
    {
        PromptScript prompts;
        ExpectCompleted(prompts, "JOB.vor");
        OpenArchive(archive);
    }
    QStringList values;
    for (const QString& call : Progress()) {
        if (call.startsWith("ProgressValue:")) values << call.mid(14);
    }
    EXPECT_EQ(values.join(u','), "0,1,2,8,8,12,1,10,2,3,5,6,7,9,13");
    EXPECT_EQ(Rows(*Main().ReverseTable, 0, 4), QStringList{"1|J1|1|J1|2"});
    EXPECT_EQ(Window().Panels.at(2), QString());
}

}  // namespace
