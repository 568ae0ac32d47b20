/*
 * Tests the Manual Netlists code-table window. SetUp builds a document with a SUB1 netlist and the
 * manual netlist, gives MAIN's instruction list the commands CALLNET and WAIT, and fills the code
 * table with A|BLK|1, A|NET|2 and B|RES|3. Each test then drives the grid with EditCell, Key,
 * Type, bookmarks and selector clicks, scripts every expected message box with a PromptScript
 * before the action that raises it, and reads the result back through CodeRows or
 * SequenceParameters. The document's modified flag and the shared TableWindowState are checked
 * alongside the stored rows.
 */
#include "HeadlessTableWindowHost.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmCodeTable.h"
#include "model/CCodeTable.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// The Manual Netlists window on the manual netlist of a document with MAIN and the tab SUB1;
// MAIN's instruction list knows CALLNET (a netlist command) and WAIT.
class CodeTableWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        // SUB1 exists so its name can collide with a typed NetList name. The ASSERT stops SetUp
        // rather than let tests run on a half-built document.
        ASSERT_NE(AddNetlistData(QStringLiteral("SUB1")), nullptr);
        manual_ = AddNetlistData(kManualNetlistName);
        ASSERT_NE(manual_, nullptr);
        manual_->netlistType = NetlistType::Manual;
        // Each string is one row of pipe-separated fields. These two rows are MAIN's instruction
        // list, the commands the sequence rows in later tests name.
        SetRows(*main_->SequenceListTable,
                {"CALLNET|0|2|||Call a netlist|", "WAIT|0|1|1|100|Wait|"});
        // Two blocks: A holds BLK and NET, and B holds RES. The distinct parameters 1 to 3 let
        // each test tell the rows apart after regrouping.
        SetRows(Codes(), {"A|BLK|1|", "A|NET|2|", "B|RES|3|"});
        // The window is opened only after the rows are in place, so the grid shows them from the
        // start.
        window_ = Open<frmCodeTable>(Codes());
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // The fixture's own reference to the manual netlist is released before the base fixture
        // tears the document down.
        manual_.reset();
        TableWindowFixture::TearDown();
    }
    CCodeTable& Codes() { return *manual_->CodeTable; }
    // NetList, Command and Parameter(s) of every row.
    QStringList CodeRows() { return Rows(Codes().gridarray, 3); }
    void SetSequence(const QStringList& rows) { SetRows(*main_->SequenceTable, rows); }
    // Reads column 2 of each sequence row, 1-based up to RowCount. For CALLNET rows that column
    // holds the netlist name the rename test expects to change.
    QStringList SequenceParameters() {
        QStringList out;
        const RecordArray& rows = main_->SequenceTable->gridarray;
        for (int r = 1; r <= rows.RowCount(); ++r) out << rows.At(r, 2).ToString();
        return out;
    }
    // Adds a row the way the keyboard does. Editing column 0 one row past the last opens a new row
    // (row 4 when three exist), Tab moves to Command, and Down commits it.
    void AddRow(const QString& name, const QString& command) {
        EditCell(Codes().gridarray.RowCount() + 1, 0, name);
        Key(Qt::Key_Tab);
        Type(command);
        Key(Qt::Key_Down);
    }

    std::shared_ptr<CNetList> manual_;
    frmCodeTable* window_ = nullptr;
};

// Only NetList, Command, Parameter(s) and Notes are visible; the last two columns (c >= 4) are
// hidden.
TEST_F(CodeTableWindowTest, ShowsItsColumnsButtonsAndCommandList) {
    EXPECT_EQ(window_->Caption(), "Manual Netlists");
    EXPECT_EQ(window_->TableIndex(), 15);
    const QStringList captions = {"NetList", "Command",  "Parameter(s)",
                                  "Notes",   "Sequence", "Netlist"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        EXPECT_EQ(grid_->isColumnHidden(c), c >= 4) << c;
    }
    // A full parameter list is read whole.
    EXPECT_GE(grid_->columnWidth(2),
              grid_->fontMetrics().horizontalAdvance("J10-10 J10-11 J10-12 J1"));
    const std::pair<const char*, const char*> buttons[] = {{"cmdAdd", "Add"},
                                                           {"cmdInsert", "Ins"},
                                                           {"cmdDelete", "Del"},
                                                           {"cmdSame", "Same\nF5"},
                                                           {"cmdRename", "Rename\nNetlist"}};
    for (const auto& [name, caption] : buttons) {
        ASSERT_NE(window_->Button(name), nullptr) << name;
        EXPECT_EQ(window_->Button(name)->text(), caption);
    }
    EXPECT_EQ(window_->Button("cmdSame")->toolTip(), "Same Netlist name (F5)");
    EXPECT_EQ(window_->Button("cmdRename")->toolTip(), "Rename Netlist name");
    // The command list is static on the class. It has 23 entries from BCM to WED, and column 1's
    // drop-down must offer exactly these.
    const QStringList& commands = frmCodeTable::CodeList();
    EXPECT_EQ(commands.size(), 23);
    EXPECT_EQ(commands.front(), "BCM");
    EXPECT_EQ(commands.back(), "WED");
    EXPECT_EQ(grid_->ValueItems(1), commands);
}

// The test expects MAIN and SUB1 to be refused in either case. The Duplicate Name message appears,
// the cursor stays in column 0, and Escape drops the edit so each pass starts from the same three
// rows.
TEST_F(CodeTableWindowTest, ANetListEqualToANetlistNameCannotBeLeft) {
    for (const char* name : {"MAIN", "main", "sub1", "SUB1"}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Only Unique Names Are Allowed"),
                              MsgIcon::Critical, QStringLiteral("Duplicate Name"));
        EditCell(4, 0, QString::fromLatin1(name));
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid_->Col(), 0) << name;
        Key(Qt::Key_Escape);
    }
    // The manual netlist's own name, which holds a blank, only arrives without the key rules.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Only Unique Names Are Allowed"),
                          MsgIcon::Critical, QStringLiteral("Duplicate Name"));
    // SetColumnText writes the cell directly. Typed input drops blanks in NetList (see
    // BlanksGoIntoParametersAndNotesOnly), so this is the only way a name containing a blank
    // reaches the check.
    grid_->SetBookmark(3);
    grid_->SetCol(0);
    grid_->SetColumnText(0, QStringLiteral("MANUAL NETLISTS"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "A|NET|2", "B|RES|3"}));
}

// The new A row, with an empty parameter, is placed after A's rows and ahead of B's.
TEST_F(CodeTableWindowTest, ARowAddedAtTheEndJoinsItsBlock) {
    AddRow("A", "WED");
    EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "A|NET|2", "A|WED|", "B|RES|3"}));
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // Names are compared exactly: "a" is a block of its own, unless UpperCase makes it "A".
    AddRow("a", "BCM");
    EXPECT_EQ(CodeRows().last(), "a|BCM|");
    // With UpperCase set to 1, the typed "b" is stored as "B" and joins B's block. The earlier "a"
    // stays a block of its own at the end.
    State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(int32_t(1)));
    AddRow("b", "BCM");
    EXPECT_EQ(CodeRows(),
              QStringList({"A|BLK|1", "A|NET|2", "A|WED|", "B|RES|3", "B|BCM|", "a|BCM|"}));
}

TEST_F(CodeTableWindowTest, InsertedAndPastedRowsStayWhereTheyArePut) {
    // Ctrl+Insert on row 1 opens a row above it. The new B row and the existing B row end up
    // together at the top.
    grid_->SetBookmark(1);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Type("B");
    Key(Qt::Key_Tab);
    Type("POL");
    Key(Qt::Key_Down);
    // The inserted row stays; its commit still joins the last row to its block.
    EXPECT_EQ(CodeRows(), QStringList({"B|POL|", "B|RES|3", "A|BLK|1", "A|NET|2"}));

    // The buffer is built by hand: the marker, table index 15, a field count of 4, then NetList,
    // Command, Parameter(s) and Notes. This matches the layout the Components test reads back from
    // CopyLines.
    TableWindowState::Current().CopyBuffer = QString("$CopyData~15~4~A~KEL~X 1~~~").split('~');
    // Add opens a row at the end and PasteLines fills it. The pasted parameter keeps its blank.
    window_->cmdAdd_Click();
    window_->PasteLines();
    EXPECT_EQ(CodeRows().last(), "A|KEL|X 1");
}

// F5 (Same) starts a new row with column 0 already filled and the cursor in Command. On an empty
// table the test expects "1"; otherwise it expects the name of the last row's block, B here.
TEST_F(CodeTableWindowTest, SameStartsARowOfTheLastBlock) {
    struct Case {
        QStringList rows;
        const char* filled;
    } cases[] = {{{}, "1"}, {{"A|BLK|1|", "B|RES|3|"}, "B"}};
    for (const auto& c : cases) {
        SetRows(Codes(), c.rows);
        grid_->SetBookmark(1);
        grid_->setFocus();
        Key(Qt::Key_F5);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started) << c.filled;
        EXPECT_EQ(grid_->ColumnText(0), c.filled);
        EXPECT_EQ(grid_->Col(), 1);
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        // While the new row is open, Same and Rename are disabled. Committing it with Down enables
        // Rename again.
        EXPECT_FALSE(window_->Button("cmdSame")->isEnabled());
        EXPECT_FALSE(window_->Button("cmdRename")->isEnabled());
        Type("UNC");
        Key(Qt::Key_Down);
        EXPECT_EQ(CodeRows().last(), QString::fromLatin1(c.filled) + "|UNC|");
        EXPECT_TRUE(window_->Button("cmdRename")->isEnabled());
    }
}

TEST_F(CodeTableWindowTest, TheLastRowsOfABlockTheSequenceNamesStay) {
    SetRows(Codes(), {"A|BLK|1|", "B|RES|3|", "B|NET|4|"});
    const QString guard = QStringLiteral(
        "All occurrences of 'B' in the Sequence Table must be \r\nremoved before deleting 'B'.");
    // An exact CALLNET reference to B and a lower-case "b" under WAIT both protect B, so the guard
    // is checked against either spelling.
    for (const char* sequenceRow : {"1|CALLNET|B", "1|WAIT|b"}) {
        SetRows(Codes(), {"A|BLK|1|", "B|RES|3|", "B|NET|4|"});
        SetSequence({QString::fromLatin1(sequenceRow)});
        PromptScript prompts;
        // Both rows of B selected: Del and Cut would drop the block.
        ClickSelector(2);
        // Ctrl adds row 3 to the selection made on row 2, so both of B's rows are selected.
        ClickSelector(3, Qt::ControlModifier);
        prompts.ExpectMessage(MsgResult::OK, guard, MsgIcon::None, QString());
        window_->cmdDelete_Click();
        prompts.ExpectMessage(MsgResult::OK, guard, MsgIcon::None, QString());
        window_->CutLines();
        EXPECT_EQ(Codes().gridarray.RowCount(), 3) << sequenceRow;

        // One of two rows may go; the last one may not.
        grid_->ClearSelBookmarks();
        grid_->SetBookmark(3);
        grid_->setFocus();
        // Row 3 (B|NET|4) may be deleted after the usual confirmation, because B|RES|3 still keeps
        // block B in the table.
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete MANUAL NETLISTS Record?"));
        Key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "B|RES|3"})) << sequenceRow;
        // Row 2 is now B's only row, so the guard refuses the delete and the rows stay as they
        // were.
        grid_->SetBookmark(2);
        prompts.ExpectMessage(MsgResult::OK, guard, MsgIcon::None, QString());
        Key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "B|RES|3"})) << sequenceRow;
    }
    // A block the Sequence does not name goes; Clear asks only its own question.
    PromptScript prompts;
    // A is named by no sequence row, so deleting its row only asks for confirmation. ClearTable
    // then empties the table, even though the sequence still names b.
    grid_->SetBookmark(1);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete MANUAL NETLISTS Record?"));
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(CodeRows(), QStringList({"B|RES|3"}));
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear MANUAL NETLISTS Table?"));
    window_->ClearTable();
    EXPECT_EQ(Codes().gridarray.RowCount(), 0);
}

TEST_F(CodeTableWindowTest, RenameRenamesTheBlockAndTheSequenceReferences) {
    SetSequence({"1|CALLNET|B", "2|CALLNET|b", "3|WAIT|B", "4|CALLNET|A"});
    // The installed host answers the rename dialog from RenameAnswers and records each call in
    // DialogCalls.
    HeadlessTableWindowHost& shell = HeadlessTableWindowHost::Installed();
    struct Case {
        const char* answer;
        const char* message;  // nullptr: renamed
    } refused[] = {
        {"manual netlists", "Netlist Name is Reserved!"},
        {"SUB1", "Only Unique Names Are Allowed"},
        {"main", "Only Unique Names Are Allowed"},
        {"a", "Only Unique Names Are Allowed"},
        {"", nullptr},
    };
    // Row 3 is B|RES|3, so every rename in this test applies to block B.
    grid_->SetBookmark(3);
    for (const auto& c : refused) {
        PromptScript prompts;
        // A reserved name, another netlist's name in any case, or an existing block name in any
        // case is refused with a message. An empty answer changes nothing and shows no message.
        if (c.message) prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.message));
        shell.RenameAnswers = {QString::fromLatin1(c.answer)};
        window_->Button("cmdRename")->click();
        EXPECT_EQ(CodeRows().last(), "B|RES|3") << c.answer;
    }
    shell.RenameAnswers = {QStringLiteral("C")};
    window_->Button("cmdRename")->click();
    EXPECT_EQ(shell.DialogCalls.last(), "Rename:B");
    EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "A|NET|2", "C|RES|3"}));
    // Only the CALLNET parameters change, and both B and b become C. WAIT's B and the reference to
    // A stay as they were.
    EXPECT_EQ(SequenceParameters(), QStringList({"C", "C", "B", "A"}));
    EXPECT_TRUE(IsModified());
}

TEST_F(CodeTableWindowTest, BlanksGoIntoParametersAndNotesOnly) {
    PromptScript prompts;
    const std::pair<int, const char*> cases[] = {{0, "XY"}, {1, "XY"}, {2, "X Y"}, {3, "X Y"}};
    for (const auto& [col, kept] : cases) {
        // The blank is dropped as it is typed in NetList and Command, giving "XY", and kept in
        // Parameter(s) and Notes. The two dropped blanks account for the two beeps.
        EditCell(1, col, QStringLiteral("X Y"));
        EXPECT_EQ(grid_->Editor()->text(), kept) << col;
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(prompts.BeepCount(), 2);
}

// As a user enters a row: name, Tab, a command, Tab, a parameter with a blank, then on.
TEST_F(CodeTableWindowTest, ARowTypedByKeysIsStoredWithItsBlankAndRegrouped) {
    window_->Button("cmdAdd")->click();
    Type("A");
    Key(Qt::Key_Tab);
    Type("RES");
    Key(Qt::Key_Tab);
    Type("1 2");
    Key(Qt::Key_Tab);
    // The Tab out of Notes commits the row, and it is regrouped after A's existing rows with its
    // blank kept.
    Key(Qt::Key_Tab);
    EXPECT_EQ(CodeRows(), QStringList({"A|BLK|1", "A|NET|2", "A|RES|1 2", "B|RES|3"}));
}

}  // namespace
