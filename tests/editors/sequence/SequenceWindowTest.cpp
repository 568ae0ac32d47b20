/*
 * Tests MAIN's Sequence window and the read-only Sequence Instruction List. The fixture adds the
 * netlist SUB1 and fills the instruction list with nine commands. It stores message 7 and ten
 * steps, where each GOTO parameter is the number of another step, and then opens the window. The
 * tests check the window's fixed placement and its detail view, and command completion and the
 * drop-down list. They also check renumbering with branch targets on insert and delete, parameter
 * rules by command type, the 1024-command limit, and refresh of message texts between windows.
 * Edits go through keystrokes, so the window's key handling and posted completions take part.
 */
#include <QMdiSubWindow>

#include "OpenValueList.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmMessageTable.h"
#include "editors/sequence/frmSequenceListTable.h"
#include "editors/sequence/frmSequenceTable.h"
#include "model/CCodeTable.h"
#include "model/CMessageTable.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// MAIN's Sequence window over an instruction list with one command of each type, ten steps
// with branches (GOTO, type 3) to 5, 4, 7, 3 and 2, and the tab SUB1.
class SequenceWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        ASSERT_NE(AddNetlistData(QStringLiteral("SUB1")), nullptr);
        // Each instruction row reads Command, Type1, Type2, Low Value, High Value, Description,
        // Version; RES is type 1 with the range 1 to 100, which is the range its parameter rule
        // reports.
        SetRows(*main_->SequenceListTable,
                {"RES|0|1|1|100|Resistance|", "RESM|0|0|0|0|Many resistances|",
                 "CALL|0|2|0|0|Call a netlist|", "GOTO|0|3|1|1024|Branch|",
                 "MSG|0|4|0|1023|Message|", "LINK|0|5|0|0|Link a netlist|", "MAC|0|6|0|0|Macro|",
                 "JOB|0|7|0|0|Job name|", "PLABEL|0|8|0|0|Label|"});
        SetRows(*main_->MessageTable, {"7|PRESS START"});
        // Steps are number|command|parameter. The branches point at steps 5, 4, 7, 3 and 2, so
        // insert and delete can be checked for moving them.
        SetRows(Steps(), {"1|GOTO|5", "2|GOTO|4", "3|GOTO|7", "4|GOTO|3", "5|RES|1", "6|GOTO|2",
                          "7|RES|2", "8|RES|3", "9|RES|4", "10|RES|5"});
        window_ = Open<frmSequenceTable>(Steps());
        ASSERT_NE(window_, nullptr);
    }
    CSequenceTable& Steps() { return *main_->SequenceTable; }
    QStringList StepRows() { return Rows(Steps().gridarray, 3); }
    // Same rows as SetUp, used to check that an undone change restores the table exactly.
    static QStringList TenSteps() {
        return {"1|GOTO|5", "2|GOTO|4", "3|GOTO|7", "4|GOTO|3", "5|RES|1",
                "6|GOTO|2", "7|RES|2",  "8|RES|3",  "9|RES|4",  "10|RES|5"};
    }
    // Empties the cell and types `text` into it, each key's posted completion running before
    // the next key.
    void Edit(int row, int col, const QString& text) {
        // Emptying first and then typing sends each character through the editor's filter and
        // completion, unlike setting the text at once.
        EditCell(row, col, QString());
        Type(text);
    }

    frmSequenceTable* window_ = nullptr;
    // Holds the manual netlist for the one test that needs it; that test resets it before it ends.
    std::shared_ptr<CNetList> manual_;
};

TEST_F(SequenceWindowTest, SitsFixedInTheCornerAndWidensForTheDetailView) {
    EXPECT_EQ(window_->Caption(), "Sequence");
    EXPECT_EQ(window_->TableIndex(), 11);
    QMdiSubWindow* sub = window_->SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    sub->move(40, 30);
    // The window snaps back to the corner after a move, and it stays open after a close request.
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    sub->close();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(grid_->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid_->verticalHeader()->isHidden());
    EXPECT_TRUE(grid_->isColumnHidden(3));
    EXPECT_TRUE(grid_->isColumnHidden(4));
    // The Sequence window offers no CopyLines command.
    EXPECT_FALSE(window_->Has(TableCommand::CopyLines));

    QPushButton* view = window_->findChild<QPushButton*>("cmdViewSelect");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), ">>");
    const int narrow = sub->width();
    // The narrow window keeps every caption readable, the view switch at its right edge.
    Settle();
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
            << button->text().toStdString();
    }
    EXPECT_GT(view->x(), window_->Button("cmdEdit")->geometry().right());
    // ">>" reveals column 3 and widens the window; "<<" restores the exact narrow width and the
    // corner position.
    view->click();
    EXPECT_EQ(view->text(), "<<");
    EXPECT_FALSE(grid_->isColumnHidden(3));
    EXPECT_TRUE(grid_->isColumnHidden(4));
    EXPECT_GT(sub->width(), narrow);
    view->click();
    EXPECT_EQ(view->text(), ">>");
    EXPECT_EQ(sub->width(), narrow);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));

    // An edit switches the row buttons, not the view switch.
    Edit(5, 2, "9");
    EXPECT_FALSE(window_->Button("cmdAdd")->isEnabled());
    EXPECT_FALSE(window_->Button("cmdEdit")->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window_->Button("cmdEdit")->isEnabled());
}

TEST_F(SequenceWindowTest, TypedCommandsCompleteFromTheList) {
    PromptScript prompts;
    Edit(11, 1, "R");
    // The baseline excludes the beep from EditCell's emptying, so only the refused X is counted
    // below.
    const int beeps = prompts.BeepCount();  // the Backspace that emptied the cell
    Settle();
    // RES is the first listed command starting with R; its completed tail "ES" stays selected so
    // typing can replace it.
    EXPECT_EQ(grid_->Editor()->text(), "RES");
    EXPECT_EQ(grid_->Editor()->selectedText(), "ES");
    Type("X");  // no command begins with RX
    EXPECT_EQ(grid_->Editor()->text(), "RES");
    EXPECT_EQ(grid_->Editor()->selectedText(), "ES");
    EXPECT_EQ(prompts.BeepCount(), beeps + 1);
    // Typing over the selection gives RESM, the longer command.
    Type("ESM");
    EXPECT_EQ(grid_->Editor()->text(), "RESM");
    // Backspace takes the selected tail, or the last character, and one more.
    const std::pair<const char*, const char*> backspaces[] = {
        {"RES", "S"}, {"RES", "ES"}, {"", ""}};
    // Trace: RESM loses M and E, and R completes back to RES with "S" selected. The selected S and
    // E go next, so "R" completes to RES with "ES" selected. Finally "ES" and R leave the cell
    // empty.
    for (const auto& [text, selected] : backspaces) {
        Key(Qt::Key_Backspace);
        Settle();
        EXPECT_EQ(grid_->Editor()->text(), text);
        EXPECT_EQ(grid_->Editor()->selectedText(), selected);
    }
    Key(Qt::Key_Escape);
}

TEST_F(SequenceWindowTest, TheCommandListShowsCommandsWithTheirDescriptions) {
    // Row 11 is the add-new line after the ten steps; column 1 holds the command.
    grid_->SetBookmark(11);
    grid_->SetCol(1);
    grid_->setFocus();
    ASSERT_TRUE(grid_->ShowValueList());
    QTreeWidget* list = OpenValueList(grid_);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(list->headerItem()->text(0), "Command");
    EXPECT_EQ(list->headerItem()->text(1), "Desription");
    // The command column as wide as the grid's, the description readable beside it.
    EXPECT_EQ(list->columnWidth(0), grid_->columnWidth(1));
    // The list holds all nine commands in instruction-list order, so index 3 is GOTO.
    ASSERT_EQ(list->topLevelItemCount(), 9);
    EXPECT_EQ(list->topLevelItem(3)->text(0), "GOTO");
    EXPECT_EQ(list->topLevelItem(3)->text(1), "Branch");
    const QFontMetrics metrics(list->font());
    EXPECT_GE(list->columnWidth(1), metrics.horizontalAdvance("Branch"));
    list->setCurrentItem(list->topLevelItem(3));
    // Return on a list entry puts its command into the cell editor.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid_->Editor()->text(), "GOTO");
    Key(Qt::Key_Escape);
}

TEST_F(SequenceWindowTest, InsertAndDeleteKeepBranchesOnTheirSteps) {
    PromptScript prompts;
    grid_->SetBookmark(5);
    grid_->setFocus();
    // Ctrl+Insert at step 5 opens an empty step 5 and numbers later steps one higher. Branches to
    // 5 or beyond follow them (5 becomes 6, 7 becomes 8), while branches to 4, 3 and 2 stay.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(grid_->Col(), 1);  // the step never holds the cursor
    QStringList inserted = {"1|GOTO|6", "2|GOTO|4", "3|GOTO|8", "4|GOTO|3", "5||",     "6|RES|1",
                            "7|GOTO|2", "8|RES|2",  "9|RES|3",  "10|RES|4", "11|RES|5"};
    EXPECT_EQ(StepRows(), inserted);
    Type("W");
    // W is refused with a beep, and the cell stays empty for "RE", which completes to RES.
    EXPECT_EQ(prompts.BeepCount(), 1);  // no command begins with W
    Type("RE");
    Key(Qt::Key_Tab);
    Type("9");
    Key(Qt::Key_Down);
    inserted[4] = "5|RES|9";
    EXPECT_EQ(StepRows(), inserted);
    EXPECT_TRUE(IsModified());

    grid_->SetBookmark(5);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Sequence Record?"));
    // Deleting the inserted step lowers the later numbers and branches again, giving back the
    // original ten.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(StepRows(), TenSteps());

    grid_->SetBookmark(3);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Sequence Record?"));
    // After deleting step 3, branches 5 and 4 drop to 4 and 3. The old step 4's branch to the
    // deleted step 3 keeps 3, which now names the step that followed it.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(StepRows(), QStringList({"1|GOTO|4", "2|GOTO|3", "3|GOTO|3", "4|RES|1", "5|GOTO|2",
                                       "6|RES|2", "7|RES|3", "8|RES|4", "9|RES|5"}));
}

TEST_F(SequenceWindowTest, AnInsertGivenUpLeavesStepsAndBranchesAsBefore) {
    // A second widget outside the grid takes focus away in the first pass.
    auto* other = new QLineEdit(area_.get());
    other->move(0, 560);
    other->show();
    // Both losing focus (confirmed in the box) and Escape must drop the inserted row with its
    // renumbering and reset InsertMode.
    for (bool byFocusLoss : {true, false}) {
        grid_->SetBookmark(5);
        grid_->setFocus();
        window_->cmdInsert_Click();
        ASSERT_EQ(Steps().gridarray.RowCount(), 11);
        if (byFocusLoss) {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, QStringLiteral("New data will be lost."));
            other->setFocus();
        } else {
            Key(Qt::Key_Escape);
        }
        EXPECT_EQ(StepRows(), TenSteps()) << byFocusLoss;
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
        EXPECT_EQ(window_->InsertMode, 0);
    }
}

TEST_F(SequenceWindowTest, RowsNeedACommandButNotOneOfTheList) {
    // An emptied command cannot be stored, and nothing says so.
    Edit(7, 1, "");
    // The empty command keeps the cursor on row 7 with the edit pending.
    Key(Qt::Key_Down);
    EXPECT_TRUE(grid_->DataChanged());
    EXPECT_EQ(grid_->Bookmark(), 7);
    Key(Qt::Key_Escape);
    EXPECT_EQ(StepRows(), TenSteps());

    // A command the list lacks (as pasted) is stored; its Parameter cannot be entered.
    grid_->SetBookmark(8);
    grid_->SetCol(1);
    // SetColumnText bypasses typing, so completion cannot turn ZZZ into a listed command.
    grid_->SetColumnText(1, QStringLiteral("ZZZ"));
    Key(Qt::Key_Tab);
    Settle();
    // Tab cannot move into the Parameter of an unlisted command.
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Down);
    // The row is stored with its old parameter 3 and no description.
    EXPECT_EQ(StepRows().at(7), "8|ZZZ|3");
    EXPECT_EQ(Steps().gridarray.At(8, CSequenceTable::colDescription).ToString(), "");
}

TEST_F(SequenceWindowTest, TheLimitOf1024CommandsRestoresTheCell) {
    // Fills the table to exactly kMaxCommands rows of RESM.
    Steps().ReDimGrid(CSequenceTable::kMaxCommands, CSequenceTable::kColumns);
    for (int r = 1; r <= CSequenceTable::kMaxCommands; ++r) {
        Steps().gridarray.Set(r, 0, Variant(int32_t(r)));
        Steps().gridarray.Set(r, 1, Variant(QStringLiteral("RESM")));
    }
    // The add-new row past the limit and an existing row 3 both raise the limit box.
    for (int row : {CSequenceTable::kMaxCommands + 1, 3}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK,
                              QStringLiteral("Maximum number of Sequence commands is 1024."),
                              MsgIcon::None, QString());
        Edit(row, 1, "RES");
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        Key(Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Steps().gridarray.RowCount(), CSequenceTable::kMaxCommands) << row;
        EXPECT_EQ(Steps().gridarray.At(3, 1).ToString(), "RESM") << row;
        // After the box, the bookmark sits one row above the edited one: kMaxCommands for the new
        // row, 2 for row 3.
        EXPECT_EQ(grid_->Bookmark(), row - 1) << row;
        // The edit, the flag, the buttons and the main window's commands end together.
        EXPECT_FALSE(grid_->DataChanged()) << row;
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << row;
        EXPECT_TRUE(window_->Button("cmdAdd")->isEnabled()) << row;
    }
}

TEST_F(SequenceWindowTest, ParameterRulesFollowTheCommandType) {
    // The manual netlist's code table supplies the block name Blk1 that CALL may name.
    manual_ = AddNetlistData(kManualNetlistName);
    ASSERT_NE(manual_, nullptr);
    SetRows(*manual_->CodeTable, {"Blk1|RES|1|"});
    struct Case {
        const char* command;
        const char* parameter;
        const char* problem;  // "" accepted
    } cases[] = {
        {"CALL", "MAIN", ""},
        {"CALL", "main", ""},
        {"LINK", "Sub1", ""},
        {"CALL", "macro1", ""},
        {"CALL", "MACRO01", ""},
        {"CALL", "MACRO", "Valid entry is 'Macro'  followed by the number 1."},
        {"CALL", "MACRO2", "Macro number must be 1."},
        {"CALL", "MACROX", "Macro number must be 1."},
        {"CALL", "MACRO99999", "Macro number must be 1."},
        {"CALL", "this", ""},
        {"CALL", "Blk1", ""},
        {"CALL", "BLK1", "Enter Valid Netlist name"},
        {"CALL", "MANUAL NETLISTS", "Enter Valid Netlist name"},
        {"CALL", "NOWHERE", "Enter Valid Netlist name"},
        {"RES", "100", ""},
        {"RES", "1", ""},
        {"RES", "0", "Enter a Numeric Value From 1 to 100"},
        {"RES", "101", "Enter a Numeric Value From 1 to 100"},
        {"RES", "12345", "Enter a Numeric Value From 1 to 100"},
        {"RES", "", "Enter a Numeric Value From 1 to 100"},
        {"JOB", "", "Enter Parameter Value"},
        {"JOB", "A", ""},
        {"PLABEL", "JOB-17", ""},
        {"RESM", "", ""},
        {"ZZZ", "ANY", ""},
    };
    // An empty string means accepted. Netlist names match in any case, but code block names must
    // match exactly (Blk1 yes, BLK1 no), and "MACRO" needs the number 1, with leading zeros
    // allowed. RES is held to 1 to 100, JOB needs some text, and RESM or an unlisted command takes
    // anything.
    for (const auto& c : cases) {
        EXPECT_EQ(frmSequenceTable::ParameterProblem(State(), c.command, c.parameter), c.problem)
            << c.command << " " << c.parameter;
    }
    manual_.reset();
}

TEST_F(SequenceWindowTest, ACommittedCommandSetsItsParameterAndDescription) {
    struct Case {
        const char* command;
        const char* parameter;  // afterwards
        const char* description;
        int col;  // where the cursor stands
    } cases[] = {
        {"CALL", "MAIN", "Call a netlist", 2},
        {"LINK", "MAIN", "Link a netlist", 2},
        {"GOTO", "", "Branch", 2},
        {"JOB", "", "Job name", 2},
        {"RES", "5", "Resistance", 2},
        {"PLABEL", "5", "Label", 2},
    };
    for (const auto& c : cases) {
        // Each case starts from the same two rows, so every command replaces RES with parameter 5
        // on row 2.
        SetRows(Steps(), {"1|RES|1", "2|RES|5"});
        Edit(2, 1, "");
        Type(QString::fromLatin1(c.command));
        Key(Qt::Key_Tab);
        Settle();
        // CALL and LINK set the parameter to MAIN, GOTO and JOB empty it, and RES and PLABEL keep
        // 5; the description comes from the instruction list.
        EXPECT_EQ(grid_->ColumnText(2), c.parameter) << c.command;
        EXPECT_EQ(grid_->ColumnText(3), c.description) << c.command;
        EXPECT_EQ(grid_->Col(), c.col) << c.command;
        EXPECT_FALSE(IsModified()) << c.command;  // a cell's commit leaves the document
        Key(Qt::Key_Escape);
    }
    // Types 0 and 6: the Parameter is emptied and the cursor moves on by itself.
    SetRows(Steps(), {"1|RES|1", "2|RES|5"});
    // MAC (type 6) empties its parameter and stores the row without stopping on the Parameter
    // column.
    Edit(2, 1, "MAC");
    Key(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(StepRows().at(1), "2|MAC|");
    EXPECT_EQ(Steps().gridarray.At(2, 3).ToString(), "Macro");
    // A second Settle lets the posted cursor move finish, leaving the cursor in column 1 of the
    // add-new line.
    Settle();
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::On);
    EXPECT_EQ(grid_->Col(), 1);
    EXPECT_TRUE(IsModified());
}

TEST_F(SequenceWindowTest, NumericParametersTakeDigitsAndMessagesShowTheirText) {
    PromptScript prompts;
    SetRows(Steps(), {"1|MSG|1", "2|RES|5"});
    // The minus sign and the letter are dropped from a numeric parameter without a beep.
    Edit(2, 2, "-a7");
    EXPECT_EQ(grid_->Editor()->text(), "7");
    EXPECT_EQ(prompts.BeepCount(), 0);  // dropped without a beep
    Key(Qt::Key_Escape);

    // Step 1's MSG parameter 7 takes the description from message 7; 8 has no message, so the
    // description is emptied.
    Edit(1, 2, "7");
    Key(Qt::Key_Down);
    EXPECT_EQ(Steps().gridarray.At(1, 3).ToString(), "PRESS START");
    Edit(1, 2, "8");
    Key(Qt::Key_Down);
    EXPECT_EQ(Steps().gridarray.At(1, 3).ToString(), "");

    // A refused parameter keeps the cursor; the box's close lets other windows ask again.
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Enter a Numeric Value From 1 to 100"),
                          MsgIcon::None, QString());
    // 0 is out of RES's range 1 to 100, so the commit is refused.
    Edit(2, 2, "0");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 2);
    // No prompt stays open once the box has closed, neither after the refusal nor after Escape.
    EXPECT_FALSE(PromptsUp::Any());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(PromptsUp::Any());
    EXPECT_EQ(StepRows().at(1), "2|RES|5");

    // Another window's open edit still asks before it is lost.
    auto* messages = dynamic_cast<frmMessageTable*>(TableFormOf(main_->MessageTable));
    ASSERT_NE(messages, nullptr);
    // The test switches to the message window, whose uncommitted edit must ask before the window
    // closes.
    messages->Show();
    grid_ = messages->Grid();
    Edit(1, 1, "X");
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("New data will be lost."));
    messages->SubWindow()->close();
    // Cancel in the box keeps the window open.
    EXPECT_TRUE(messages->IsVisible());
    Key(Qt::Key_Escape);
}

TEST_F(SequenceWindowTest, TheGridRefreshesMessageTextsOnceAfterAStoredMessage) {
    SetRows(Steps(), {"1|MSG|7|OLD"});
    auto* messages = dynamic_cast<frmMessageTable*>(TableFormOf(main_->MessageTable));
    ASSERT_NE(messages, nullptr);
    // cmdEdit opens the message window, where message 7 is then renamed.
    window_->cmdEdit_Click();
    ASSERT_TRUE(messages->IsVisible());
    grid_ = messages->Grid();
    Edit(1, 1, "NEW");
    Key(Qt::Key_Down);
    ASSERT_TRUE(messages->m_messagesChanged);
    grid_ = window_->Grid();
    // Regaining focus copies the new text into step 1's description and clears the message
    // window's flag.
    window_->SetFocus();
    EXPECT_EQ(Steps().gridarray.At(1, 3).ToString(), "NEW");
    EXPECT_FALSE(messages->m_messagesChanged);
    // Only once: a later focus leaves the description alone.
    Steps().gridarray.Set(1, 3, Variant(QStringLiteral("KEPT")));
    messages->SetFocus();
    window_->SetFocus();
    EXPECT_EQ(Steps().gridarray.At(1, 3).ToString(), "KEPT");
}

TEST_F(SequenceWindowTest, TheInstructionListIsAViewer) {
    auto* list = dynamic_cast<frmSequenceListTable*>(TableFormOf(main_->SequenceListTable));
    ASSERT_NE(list, nullptr);
    list->Show();
    grid_ = list->Grid();
    grid_->setFocus();
    EXPECT_EQ(list->Caption(), "Sequence Instruction List");
    EXPECT_EQ(list->Commands(), TableCommands(0));
    const QStringList captions = {"Command",    "Type1",       "Type2",  "Low Value",
                                  "High Value", "Description", "Version"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    }
    // The longest description is read whole.
    EXPECT_GE(grid_->columnWidth(5),
              grid_->fontMetrics().horizontalAdvance("DECREMENT SCOUNT, BRANCH IF NOT ZERO"));
    const QStringList before = Rows(main_->SequenceListTable->gridarray, 7);
    grid_->SetBookmark(1);
    grid_->SetCol(6);
    // Typing, deleting and inserting on the viewer must leave every row unchanged.
    Type("AB");
    Key(Qt::Key_Delete);
    Key(Qt::Key_Insert);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(main_->SequenceListTable->gridarray, 7), before);
    // Nine instruction rows and no add-new line.
    EXPECT_EQ(grid_->model()->rowCount(), 9);  // no add-new line
    // Return in column 6, the last, moves to column 0 of the next row, and the next Return moves
    // one column right.
    Key(Qt::Key_Return);                       // past the last column: the next row's first
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid_->Col(), 1);
}

}  // namespace
