/*
 * Tests the Switches window of MAIN over the connectors J1 (switches DS1 and DS2) and J2 (switch
 * DS1). Each test drives the grid the way a user would, using fixture helpers such as EditCell,
 * Key and CommitEdit. It then checks the stored rows through SwitchRows or Cell, and the editing
 * flag through TableWindowState::Current(). PromptScript objects declare the message boxes
 * expected while they are in scope, so a box a case expects must be scripted before the action
 * that raises it. Table-driven cases call SetConnectors and Param again on each pass, so every
 * case starts from the same three rows.
 */
#include <QLineEdit>

#include "ConnectorWindowsFixture.h"
#include "HeadlessTableWindowHost.h"
#include "QueuedSteps.h"
#include "editors/common/TableWindowState.h"

namespace {

// The Switches window of MAIN over J1 (DS1, DS2) and J2 (DS1).
class SwitchWindowTest : public ConnectorWindowsFixture {
protected:
    // The connectors are set before Open so the grid is built over three switch rows. The ASSERT
    // stops the test if Open returns null, because every test dereferences window_.
    void SetUp() override {
        ConnectorWindowsFixture::SetUp();
        SetConnectors({{"J1", 2}, {"J2", 1}});
        window_ = Open<frmSwitchTable>(Switches());
        ASSERT_NE(window_, nullptr);
    }
    // Column 1 holds the switch name; column 0 is the connector, which the user cannot edit.
    void Rename(int row, const QString& text) { EditCell(row, 1, text); }

    frmSwitchTable* window_ = nullptr;
};

TEST_F(SwitchWindowTest, ShowsConnectorAndSwitchNameOnly) {
    EXPECT_EQ(window_->TableIndex(), 12);
    EXPECT_EQ(window_->SubWindow()->windowTitle(), "Switches");
    EXPECT_FALSE(grid_->isColumnHidden(0));
    EXPECT_FALSE(grid_->isColumnHidden(1));
    EXPECT_TRUE(grid_->isColumnHidden(2));
    EXPECT_TRUE(grid_->isColumnHidden(3));
    EXPECT_EQ(grid_->model()->columnCount(), 4);
    // The expected width is qRound(2752 / 15.0), which is 183 pixels.
    EXPECT_EQ(grid_->columnWidth(1), qRound(2752 / 15.0));
    EXPECT_EQ(grid_->model()->rowCount(), 3);  // no add-new line
    EXPECT_FALSE(window_->Has(TableCommand::CopyLines));
    EXPECT_FALSE(window_->Has(TableCommand::PasteLines));
    // The connector is not the user's to change.
    grid_->SetBookmark(1);
    grid_->SetCol(0);
    grid_->SetEditActive(true);
    // Asking for edit on column 0 opens no editor at all; this is how the read-only connector
    // column shows.
    EXPECT_EQ(grid_->Editor(), nullptr);
}

// Each of the four row commands must raise its own critical box and leave the rows as they were.
// Member-function pointers let one loop call all four commands.
TEST_F(SwitchWindowTest, RowCommandsAreRefused) {
    struct Case {
        void (TableEditorWindow::*command)();
        const char* text;
    } cases[] = {
        {&TableEditorWindow::cmdAdd_Click, "Add line not permitted in Switches table"},
        {&TableEditorWindow::cmdInsert_Click, "Insert line not permitted in Switches table"},
        {&TableEditorWindow::cmdDelete_Click, "Delete line not permitted in Switches table"},
        {&TableEditorWindow::ClearTable, "Clear switches table not permitted"},
    };
    const QStringList before = SwitchRows();
    for (const Case& c : cases) {
        // A new PromptScript on each pass scopes that case's expected box to the one command it
        // follows.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.text), MsgIcon::Critical);
        (window_->*c.command)();
        EXPECT_EQ(SwitchRows(), before) << c.text;
    }
    // Ctrl+End, Ctrl+Insert and Ctrl+Delete reach the same refusals as the buttons. The expected
    // text here is only "not permitted", not the full messages used above.
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Insert, Qt::Key_Delete}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("not permitted"), MsgIcon::Critical);
        Key(key, Qt::ControlModifier);
    }
    EXPECT_EQ(SwitchRows(), before);
    // The refused commands must not mark the document modified.
    EXPECT_FALSE(State().DocumentModified());
}

TEST_F(SwitchWindowTest, SwitchNamesAreCheckedAndCommonsFollowTheSwitchType) {
    struct Case {
        int switchType;
        int row;
        const char* typed;
        int code;          // 0: accepted
        const char* cell;  // the committed switch name
        const char* rows;  // afterwards, joined by "|"
    } cases[] = {
        // Trailing "-" go; "-" alone leaves nothing.
        {1, 1, "DS1--", 0, "DS1", "J1 DS1 COM|J1 DS2 COM|J2 DS1 COM"},
        {1, 1, "--", 12, nullptr, "J1 DS1 COM|J1 DS2 COM|J2 DS1 COM"},
        // A name twice in one connector; in another connector it is free.
        {1, 1, "DS2", 37, nullptr, "J1 DS1 COM|J1 DS2 COM|J2 DS1 COM"},
        {1, 3, "DS2", 0, "DS2", "J1 DS1 COM|J1 DS2 COM|J2 DS2 COM"},
        // "COM" is the common of J1's other switch; J2's switch is alone.
        {1, 1, "COM", 37, nullptr, "J1 DS1 COM|J1 DS2 COM|J2 DS1 COM"},
        {1, 3, "COM", 0, "COM", "J1 DS1 COM|J1 DS2 COM|J2 COM COM"},
        // One common per switch: the switch name and "-".
        {3, 2, "LAMP", 0, "LAMP", "J1 DS1 COM|J1 LAMP LAMP-|J2 DS1 COM"},
        {2, 2, "LAMP", 0, "LAMP", "J1 DS1 COM|J1 LAMP COM|J2 DS1 COM"},
    };
    for (const Case& c : cases) {
        // SetConnectors and Param reset the rows and the switch type on each pass, so an accepted
        // rename does not carry into the next case.
        SetConnectors({{"J1", 2}, {"J2", 1}});
        Param("SwitchType", c.switchType);
        PromptScript prompts;
        // Only refused names script a box, titled "VORN Error - " followed by the case's code, for
        // example "VORN Error - 37" for a name already used in J1.
        if (c.code != 0) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                                  QStringLiteral("VORN Error - %1").arg(c.code));
        }
        Rename(c.row, QString::fromLatin1(c.typed));
        // Leaving the cell runs the name check. A refused name keeps the editor open and Escape
        // abandons it; an accepted name is then committed for the row.
        grid_->SetEditActive(false);  // leaves the cell
        if (c.code != 0) {
            ASSERT_NE(grid_->Editor(), nullptr) << c.typed;
            Key(Qt::Key_Escape);
        } else {
            EXPECT_EQ(grid_->ColumnText(1), c.cell) << c.typed;
            // With switch type 3 the common column already shows the name plus "-" (LAMP gives
            // LAMP-) before the row is committed.
            if (c.switchType == 3) {
                EXPECT_EQ(grid_->ColumnText(2), "LAMP-");  // at cell commit
            }
            ASSERT_TRUE(grid_->CommitEdit()) << c.typed;
        }
        // The stored rows are joined by "|". For example, renaming row 3 to DS2 gives "J1 DS1
        // COM|J1 DS2 COM|J2 DS2 COM".
        EXPECT_EQ(SwitchRows().join('|'), c.rows) << c.typed << " " << c.switchType;
        // Every path, either Escape or a commit, must leave no edit pending.
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    }
}

// Over the single connector ABCDEFG, type 1 refuses the row with code 10 and keeps it in edit,
// while type 3 commits S1.
TEST_F(SwitchWindowTest, ALongConnectorNameBlocksTheRowUnlessEachSwitchHasItsCommon) {
    for (int switchType : {1, 3}) {
        SetConnectors({{"ABCDEFG", 1}});
        Param("SwitchType", switchType);
        PromptScript prompts;
        if (switchType == 1) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                                  QStringLiteral("VORN Error - 10"));
        }
        Rename(1, QStringLiteral("S1"));
        // The commit succeeds only for type 3; with type 1 the stored name is still DS1 and
        // editing stays on.
        EXPECT_EQ(grid_->CommitEdit(), switchType == 3);
        EXPECT_EQ(Cell(Switches(), 1, 1), switchType == 3 ? "S1" : "DS1");
        EXPECT_EQ(TableWindowState::Current().EditingInProcess, switchType == 1);
        // Escape abandons the refused edit before the next switch type is tried.
        if (switchType == 1) Key(Qt::Key_Escape);
    }
}

// On row 1, Tab moves to row 2's name column. On the last row (3), the focus leaves the grid: it
// goes to the connectors' grid when that window is shown, otherwise to the MDI area. In every case
// the row is stored and the document is marked modified.
TEST_F(SwitchWindowTest, TabCommitsTheRowAndMovesOn) {
    auto* connectors = ConnectorWindow();
    struct Case {
        int row;
        bool connectorsShown;
    } cases[] = {{1, false}, {3, false}, {3, true}};
    for (const Case& c : cases) {
        // The connector window is shown only in the last case, so the two earlier cases run with
        // it hidden.
        if (c.connectorsShown) connectors->Show();
        window_->SetFocus();
        Rename(c.row, QStringLiteral("SW"));
        ASSERT_TRUE(TableWindowState::Current().EditingInProcess);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cell(Switches(), c.row, 1), "SW") << c.row;
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << c.row;
        if (c.row == 1) {
            // On to the next row's switch name.
            EXPECT_EQ(grid_->Bookmark(), 2);
            EXPECT_EQ(grid_->Col(), 1);
        } else if (c.connectorsShown) {
            EXPECT_TRUE(connectors->Grid()->hasFocus());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), area_.get());
        }
        EXPECT_TRUE(State().DocumentModified());
        // The rows are restored so the next case renames a row that still reads DS1.
        SetConnectors({{"J1", 2}, {"J2", 1}});
    }
}

// When the focus moves to another widget, the last row's change is stored without a question. Any
// other row asks "New data will be lost." and, after OK, keeps DS1.
TEST_F(SwitchWindowTest, LeavingTheLastRowKeepsItsChangeOthersAsk) {
    // The line edit is a child of the area, so it goes away with the area. It sits at y 560 inside
    // the 800 by 600 area.
    auto* other = new QLineEdit(area_.get());
    other->move(0, 560);
    other->show();
    struct Case {
        int row;
        const char* answer;  // nullptr: no question
        const char* stored;
    } cases[] = {{3, nullptr, "SW"}, {1, "OK", "DS1"}};
    for (const Case& c : cases) {
        window_->SetFocus();
        Rename(c.row, QStringLiteral("SW"));
        {
            PromptScript prompts;
            if (c.answer) {
                prompts.ExpectMessage(MsgResult::OK, QStringLiteral("New data will be lost."),
                                      std::nullopt, QStringLiteral("Editing in Process"));
            }
            other->setFocus();
            // The queued focus-loss handling runs here, while the PromptScript that expects its
            // box is still in scope.
            RunQueuedSteps();
        }
        EXPECT_EQ(Cell(Switches(), c.row, 1), c.stored) << c.row;
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << c.row;
    }
}

// Row 2 belongs to connector ABCDEFG, so its rename is refused with code 10, both on Tab and on
// focus loss.
TEST_F(SwitchWindowTest, ARefusedLastRowStaysInEdit) {
    SetConnectors({{"J1", 1}, {"ABCDEFG", 1}});
    // The Editing change count is read first, so the check after Tab can show that the refused row
    // raised a further Editing notification.
    const int before =
        HeadlessTableWindowHost::Installed().ChangedCount(TableWindowChange::Editing);
    Rename(2, QStringLiteral("S1"));
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                              QStringLiteral("VORN Error - 10"));
        Key(Qt::Key_Tab);
    }
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(grid_->DataChanged());
    EXPECT_GT(HeadlessTableWindowHost::Installed().ChangedCount(TableWindowChange::Editing),
              before);
    // A second way out, moving the focus to another widget, is refused the same way. The stored
    // name stays DS1.
    auto* other = new QLineEdit(area_.get());
    other->show();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                              QStringLiteral("VORN Error - 10"));
        other->setFocus();
        RunQueuedSteps();
    }
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(Cell(Switches(), 2, 1), "DS1");
    // The focus is returned to the window so that Escape reaches the grid's editor and ends the
    // edit.
    window_->SetFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

}  // namespace
