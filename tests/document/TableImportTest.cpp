// The table import from another document (files made by make_document_fixtures.py) and the
// table copy from another netlist, on headless tables.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <chrono>

#include "ModelTestFixture.h"
#include "PipeWatchdog.h"
#include "PromptScript.h"
#include "SessionDocument.h"
#include "document/TableImportReader.h"
#include "document/modTableCopy.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

namespace {

// Builds the path from the VORN_SOURCE_DIR definition plus the fixtures folder, so fixtures are
// read where they lie in the source tree.
QString Fixture(const char* name) {
    return QStringLiteral(VORN_SOURCE_DIR "/tests/document/fixtures/") + QLatin1String(name);
}

// A copy of a fixture cut after `keep` bytes.
QString Cut(const char* name, qsizetype keep) {
    // A failed open is only recorded as a test failure and the path is still returned. `out`
    // closes when it goes out of scope at return, so the caller finds all `keep` bytes written.
    QFile in(Fixture(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QString path = TestEnv::NewTempDir() + QStringLiteral("/cut.qvf");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.readAll().left(keep));
    return path;
}

// Grid rows count from 1 and columns from 0. A table with no rows gives an empty list.
QStringList Column(const CTable& table, int column) {
    QStringList cells;
    for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
        cells << table.gridarray.At(r, column).ToString();
    }
    return cells;
}

// Sizes the table to `rows` rows, keeping its column count, and gives every cell its own text.
// With prefix "old", row 2, column 4 holds "old2.4", so a test can tell which rows and columns
// survived.
void Rows(CTable& table, int rows, const char* prefix) {
    table.ReDimGrid(int16_t(rows), table.gridColumns);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < table.gridColumns; ++c) {
            table.gridarray.Set(r, c, Variant(QStringLiteral("%1%2.%3").arg(prefix).arg(r).arg(c)));
        }
    }
}

class TableImport : public ModelTest {
protected:
    // Each test starts from a new document with a netlist "HERE" besides the one kept in `main`,
    // which the copy tests use as MAIN.
    void SetUp() override {
        ModelTest::SetUp();
        main = NewDocument({"HERE"});
    }
    // Lists the tabs for the table and imports the one at listRow into the table; the message
    // expected, if any.
    void Import(const QString& path, CTable& target, int listRow, const QString& message = {}) {
        // The prompt script is made before the reader so an expected box is scripted before
        // anything can raise it. With no message, no box is expected.
        PromptScript prompts;
        if (!message.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, message, MsgIcon::Critical, "Abort File Read");
        }
        TableImportReader reader;
        MessageReport told;
        // A tab can only be chosen after ListTabs succeeds. TabNumber turns the position in the
        // listed tabs into the tab's own number, and these can differ.
        ASSERT_TRUE(ListTabs(reader, path, target.TableIndex, told));
        // The import must return true exactly when no message is expected.
        EXPECT_EQ(ImportTableRecords(reader, reader.TabNumber(listRow), target.RecordIndex, &target,
                                     told),
                  message.isEmpty());
        // Shows what the reader gathered in `told`, which is where an expected box is met.
        told.Show();
        // Whether the import succeeds or fails, the reader is left closed.
        EXPECT_FALSE(reader.IsOpen());
    }

    std::shared_ptr<CNetList> main;
};

// For each table number, only the netlist tabs able to hold that table are listed. When none can,
// the box appears, ListTabs returns false and the reader stays closed.
TEST_F(TableImport, ListsTheTabsThatCanHoldTheTable) {
    struct Case {
        const char* what;
        const char* file;
        int16_t table;
        QStringList tabs;  // empty: "No relevant tabs found"
    };
    const Case cases[] = {
        {"connectors: MAIN and the normal netlists",
         "import_tabs.qvf",
         3,
         {"MAIN", "VAR1", "VAR3"}},
        {"code table: the manual netlists only", "import_tabs.qvf", 15, {"MANUAL NETLISTS"}},
        {"wire colours: MAIN only", "import_tabs.qvf", 4, {"MAIN"}},
        {"messages: MAIN only", "import_tabs.qvf", 9, {"MAIN"}},
        {"test parameters: MAIN only", "import_tabs.qvf", 10, {"MAIN"}},
        {"sequence: MAIN only", "import_tabs.qvf", 11, {"MAIN"}},
        {"instruction list: never stored", "import_tabs.qvf", 13, {}},
        {"code table without manual netlists", "empty.qvf", 15, {}},
    };
    // Each case gets a new reader and prompt script, so a box or an open file cannot carry over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromptScript prompts;
        if (c.tabs.isEmpty()) {
            prompts.ExpectMessage(MsgResult::OK, "No relevant tabs found", MsgIcon::Critical,
                                  "Abort File Read");
        }
        TableImportReader reader;
        MessageReport told;
        EXPECT_EQ(ListTabs(reader, Fixture(c.file), c.table, told), !c.tabs.isEmpty());
        told.Show();
        EXPECT_EQ(reader.TabNames(), c.tabs);
        EXPECT_EQ(reader.IsOpen(), !c.tabs.isEmpty());
    }
    // A file that does not exist gives "File Read Error" and false.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "File Read Error", MsgIcon::Critical, "Abort File Read");
    TableImportReader reader;
    MessageReport told;
    EXPECT_FALSE(ListTabs(reader, Fixture("no such file.qvf"), 3, told));
    told.Show();
}

// The tab listed third is the third directory record, whatever number that record holds.
TEST_F(TableImport, ThirdTabByDirectoryPosition) {
    // listRow 2 is the third listed tab, counted from 0. Its rows replace the connectors, and the
    // last column holds "3" in both rows.
    CConnectorTable& connectors = *main->ConnectorTable;
    Import(Fixture("import_tabs.qvf"), connectors, 2);
    EXPECT_EQ(Column(connectors, 0), QStringList({"J3A", "J3B"}));
    EXPECT_EQ(Column(connectors, 5), QStringList({"G1", ""}));
    EXPECT_EQ(Column(connectors, CConnectorTable::kColumns - 1), QStringList({"3", "3"}));
}

TEST_F(TableImport, RowsReplaceTheTargetsRows) {
    struct Case {
        int before;
        int after;
    };
    // The target starts with 8 rows in one case and 2 in the other, more and fewer than the five
    // imported. Either way it ends with exactly the imported rows.
    for (const Case c : {Case{8, 5}, Case{2, 5}}) {
        SCOPED_TRACE(c.before);
        CWireTable& wires = *main->WireTable;
        Rows(wires, c.before, "old");
        Import(Fixture("import_tabs.qvf"), wires, 0);
        EXPECT_EQ(Column(wires, 0), QStringList({"W1", "W2", "W3", "W4", "W5"}));
    }
    // A version-1 colour pair stays whole.
    Import(Fixture("import_tabs.qvf"), *main->WireTable, 2);
    // The pair stays in column 1 and column 2 is left empty.
    EXPECT_EQ(Column(*main->WireTable, 1), QStringList({"GRN/YEL"}));
    EXPECT_EQ(Column(*main->WireTable, 2), QStringList({""}));
}

// Each walk ends early with the message given, and the import returns false.
TEST_F(TableImport, WalkStopsWithItsMessage) {
    struct Case {
        const char* what;
        const char* file;
        int16_t table;
        int listRow;
        QString message;
    };
    const Case cases[] = {
        {"a tab without that table, customer lists after it", "import_tabs.qvf", 6, 1,
         "Table not found."},
        {"a tab using MAIN's fixture", "import_tabs.qvf", 2, 2, "Table not found."},
        {"an unknown version in a skipped block", "import_bad_version.qvf", 6, 1,
         "Wire Record Version Unsupported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTable& target = *main->GetTable(c.table);
        Rows(target, 3, "keep");
        // A copy of the rows is kept so that row 3 can be compared after the failed import, along
        // with the row count of 3.
        const RecordArray before = target.gridarray;
        Import(Fixture(c.file), target, c.listRow, c.message);
        EXPECT_EQ(target.gridarray.RowCount(), 3);
        EXPECT_EQ(target.gridarray.Row(3), before.Row(3));
    }
}

// The pins come after MAIN's colour block: the colours stay as they were.
TEST_F(TableImport, SkippedBlocksChangeNothing) {
    // TAN is the only colour before the import. Skipping the file's colour block on the way to the
    // pins must leave it the only one.
    main->ColorTable->AddNewColor("TAN");
    Import(Fixture("import_tabs.qvf"), *main->PinTable, 0);
    EXPECT_EQ(Column(*main->PinTable, 2), QStringList({"W1", "W2"}));
    EXPECT_EQ(Column(*main->ColorTable, 1), QStringList({"TAN"}));
}

// A file cut inside the chosen block: the target keeps its rows; cut after it: imported.
TEST_F(TableImport, CutFiles) {
    QFile whole(Fixture("import_tabs.qvf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Both cuts are measured from the first place this fixed byte pattern occurs, and the test
    // needs it to be past offset 0.
    const qsizetype pins = bytes.indexOf(QByteArray::fromHex("3c0001000000020000000000"));
    ASSERT_GT(pins, 0);
    CPinTable& target = *main->PinTable;
    Rows(target, 1, "keep");
    // 20 bytes past the pattern falls inside the chosen block: a read error, and the single "keep"
    // row stays.
    Import(Cut("import_tabs.qvf", pins + 20), target, 0, "File Read Error");
    EXPECT_EQ(Column(target, 0), QStringList({"keep1.0"}));
    // 60 bytes past it is beyond the block, so the import completes and the rows are replaced.
    Import(Cut("import_tabs.qvf", pins + 60), target, 0);
    EXPECT_EQ(Column(target, 2), QStringList({"W1", "W2"}));
}

// Cancel closes the file: it opens again at once.
TEST_F(TableImport, CloseLetsTheFileOpenAgain) {
    // After Close, the same reader lists the tabs again and `told` gathers nothing across both
    // calls. Opening the fixture anew afterwards shows the file can be opened again.
    TableImportReader reader;
    MessageReport told;
    ASSERT_TRUE(ListTabs(reader, Fixture("import_tabs.qvf"), 5, told));
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    ASSERT_TRUE(ListTabs(reader, Fixture("import_tabs.qvf"), 5, told));
    EXPECT_TRUE(told.IsEmpty());
    QFile again(Fixture("import_tabs.qvf"));
    EXPECT_TRUE(again.open(QIODevice::ReadOnly));
}

// Only a regular file is read: what else stands at the chosen name is named in the box, and a
// named pipe is not waited on.
TEST_F(TableImport, WhatIsNoDocumentFileIsNamedNotWaitedOn) {
    // A FIFO made with mkfifo (mode 0600) and a directory, each with the .qvf suffix, stand at the
    // chosen names. Opening a FIFO for reading can block until a writer appears.
    const QString dir = TestEnv::NewTempDir();
    const QString fifo = dir + "/pipe.qvf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir + "/folder.qvf";
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        const char* kind;
    } cases[] = {{fifo, "a named pipe"}, {folder, "a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The watchdog gets the pipe's name and a ten-second limit. Stop comes before Fired is
        // read, so the check sees whether the limit was reached during ListTabs.
        PipeWatchdog watchdog(QFile::encodeName(fifo), std::chrono::seconds(10));
        PromptScript prompts;
        // The box names the path and what stands there, after "File Read Error".
        prompts.ExpectMessage(MsgResult::OK,
                              "File Read Error\n" + c.path + " is " + c.kind +
                                  ", not a document. Choose a document file (.qvf) to import from.",
                              MsgIcon::Critical, "Abort File Read");
        TableImportReader reader;
        MessageReport told;
        EXPECT_FALSE(ListTabs(reader, c.path, 3, told));
        told.Show();
        watchdog.Stop();
        EXPECT_FALSE(watchdog.Fired()) << "the import waited on the pipe";
        EXPECT_FALSE(reader.IsOpen());
    }
}

using TableCopy = TableImport;

TEST_F(TableCopy, CopiesEveryColumnButTheLast) {
    // The source is MAIN's wire table with three rows. Row 2, column 0 has leading and trailing
    // blanks to show the copy does not trim.
    std::shared_ptr<CNetList> here = GetNetlist("HERE");
    CWireTable& source = *main->WireTable;
    Rows(source, 3, "src");
    source.gridarray.Set(2, 0, Variant(QStringLiteral("  blanks kept ")));
    struct Case {
        int before;
        QStringList netlist;
    };
    // The target holds 5 rows in one case and none in the other. It ends with the source's three
    // rows either way. Column 4 is never copied: the first case keeps "old1.4".."old3.4" and the
    // second is left empty.
    for (const Case& c : {Case{5, {"old1.4", "old2.4", "old3.4"}}, Case{0, {"", "", ""}}}) {
        SCOPED_TRACE(c.before);
        CWireTable& target = *here->WireTable;
        Rows(target, c.before, "old");
        EXPECT_TRUE(CopyTableFromNetlist("MAIN", target));
        EXPECT_EQ(Column(target, 0), QStringList({"src1.0", "  blanks kept ", "src3.0"}));
        EXPECT_EQ(Column(target, 3), QStringList({"src1.3", "src2.3", "src3.3"}));
        EXPECT_EQ(Column(target, 4), c.netlist);
    }
    // From its own netlist: unchanged.
    EXPECT_TRUE(CopyTableFromNetlist("MAIN", source));
    EXPECT_EQ(Column(source, 4), QStringList({"src1.4", "src2.4", "src3.4"}));
}

TEST_F(TableCopy, ListAndRefusals) {
    // With a manual netlist added, only MAIN and HERE are offered as copy sources.
    QString manual = kManualNetlistName;
    AddNetlist(manual);
    EXPECT_EQ(CopySourceNetlists(), QStringList({"MAIN", "HERE"}));
    CWireTable& target = *main->WireTable;
    Rows(target, 2, "keep");
    PromptScript prompts;
    // The boxes are expected in order. HERE's empty wire table gives the first and false, then the
    // unknown netlist "GONE" gives the second. Neither touches the target's rows.
    prompts.ExpectMessage(MsgResult::OK, "Table selected does not contain any data",
                          MsgIcon::Critical, "Abort Copy");
    prompts.ExpectMessage(MsgResult::OK, "Netlist Not Found!", MsgIcon::None);
    EXPECT_FALSE(CopyTableFromNetlist("HERE", target));
    EXPECT_FALSE(CopyTableFromNetlist("GONE", target));
    EXPECT_EQ(Column(target, 0), QStringList({"keep1.0", "keep2.0"}));
}

// A table copied in from another netlist, or imported from another document, is an edit: the
// document asks to be saved before it is closed. A refused copy changes nothing.
TEST_F(TableCopy, ACopiedOrImportedTableMarksTheDocumentModified) {
    // The modified flag is cleared before each step. The refused copy leaves it cleared, while the
    // successful copy and the import both set it.
    std::shared_ptr<CNetList> here = GetNetlist("HERE");
    Rows(*main->WireTable, 2, "src");
    SetModified(false);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Netlist Not Found!", MsgIcon::None);
        EXPECT_FALSE(CopyTableFromNetlist("GONE", *here->WireTable));
    }
    EXPECT_FALSE(IsModified());
    EXPECT_TRUE(CopyTableFromNetlist("MAIN", *here->WireTable));
    EXPECT_TRUE(IsModified());

    SetModified(false);
    Import(Fixture("import_tabs.qvf"), *main->ConnectorTable, 2);
    EXPECT_TRUE(IsModified());
}

}  // namespace
