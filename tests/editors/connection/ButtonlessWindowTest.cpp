// A table window described without row buttons: the shared buttonless SetEditingInProcess,
// refused row commands, no add-new line and no row selection.
#include <QMdiSubWindow>

#include "HeadlessTableWindowHost.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/connection/ConnectionTableForms.h"
#include "model/CSwitchesTable.h"

namespace {

// Two columns over the switches table, with no row buttons, no add-new line and no row selection.
// Each of the four row commands gets its own refusal text, and the tests match the prompts by
// these texts.
TableEditorDescription Buttonless() {
    TableEditorDescription d;
    d.objectName = QStringLiteral("frmPlain");
    d.caption = QStringLiteral("Plain");
    d.columns = {{QStringLiteral("Connector"), 0}, {QStringLiteral("Switch Name"), 1}};
    d.rowButtons = false;
    d.toolWindow = true;
    d.addNewLine = false;
    d.rowSelection = false;
    d.addRefusal = QStringLiteral("no add");
    d.insertRefusal = QStringLiteral("no insert");
    d.deleteRefusal = QStringLiteral("no delete");
    d.clearRefusal = QStringLiteral("no clear");
    return d;
}

class ButtonlessWindowTest : public TableWindowFixture {
protected:
    // Only the connection windows are registered; the window under test is built straight from the
    // description instead.
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        RecordArray& rows = main_->SwitchesTable->gridarray;
        // Rows are 1-based: two rows are sized, then filled as J1/DS1 and J1/DS2.
        main_->SwitchesTable->ReDimGrid(2, CSwitchesTable::kColumns);
        rows.Set(1, 0, Variant(QStringLiteral("J1")));
        rows.Set(1, 1, Variant(QStringLiteral("DS1")));
        rows.Set(2, 0, Variant(QStringLiteral("J1")));
        rows.Set(2, 1, Variant(QStringLiteral("DS2")));
        window_ = std::make_unique<TableEditorWindow>(Buttonless());
        window_->SetParentTable(main_->SwitchesTable.get());
        window_->Show();
        grid_ = window_->Grid();
        // The area is made active and the grid focused, so the key clicks below reach the grid.
        QApplication::setActiveWindow(area_.get());
        grid_->setFocus();
    }
    void TearDown() override {
        window_.reset();
        TableWindowFixture::TearDown();
    }
    // Joins connector and switch name per row, so J1 and DS1 give J1DS1 and one comparison checks
    // both columns.
    QStringList Rows() {
        QStringList rows;
        const RecordArray& a = main_->SwitchesTable->gridarray;
        for (int r = 1; r <= a.RowCount(); ++r)
            rows << a.At(r, 0).ToString() + a.At(r, 1).ToString();
        return rows;
    }

    std::unique_ptr<TableEditorWindow> window_;
};

TEST_F(ButtonlessWindowTest, HasNoButtonsAndIsAToolWindow) {
    EXPECT_TRUE(window_->findChildren<QPushButton*>().isEmpty());
    QMdiSubWindow* sub = window_->SubWindow();
    ASSERT_NE(sub, nullptr);
    // As a tool window it keeps only the close button.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ButtonlessWindowTest, SetEditingInProcessOnlySetsTheFlagAndRefreshesTheCommands) {
    // Each call, whether true or false, must raise the host's Editing change count by exactly one.
    for (bool editing : {true, false}) {
        const int before =
            HeadlessTableWindowHost::Installed().ChangedCount(TableWindowChange::Editing);
        SetEditingInProcess(editing);
        EXPECT_EQ(TableWindowState::Current().EditingInProcess, editing);
        EXPECT_EQ(HeadlessTableWindowHost::Installed().ChangedCount(TableWindowChange::Editing),
                  before + 1);
    }
    // The window's own form does the same and has no button to switch.
    window_->SetEditingInProcess(true);
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    window_->SetEditingInProcess(false);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(ButtonlessWindowTest, RefusedCommandsSayWhyAndChangeNothing) {
    struct Case {
        void (TableEditorWindow::*command)();
        const char* text;
    };
    const Case cases[] = {
        {&TableEditorWindow::cmdAdd_Click, "no add"},
        {&TableEditorWindow::cmdInsert_Click, "no insert"},
        {&TableEditorWindow::cmdDelete_Click, "no delete"},
        {&TableEditorWindow::ClearTable, "no clear"},
    };
    // The bookmark starts on row 2, so a refused command that moved it would show.
    grid_->SetBookmark(2);
    for (const Case& c : cases) {
        PromptScript prompts;
        // The script expects a critical message, answered OK, carrying the command's refusal text.
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.text), MsgIcon::Critical);
        (window_.get()->*c.command)();
        EXPECT_EQ(Rows(), QStringList({"J1DS1", "J1DS2"})) << c.text;
        EXPECT_EQ(grid_->Bookmark(), 2) << c.text;
    }
    // Ctrl+End, Ctrl+Insert, Ctrl+Delete in the grid reach the same refusals.
    for (auto [key, text] :
         {std::pair{Qt::Key_End, "no add"}, std::pair{Qt::Key_Insert, "no insert"},
          std::pair{Qt::Key_Delete, "no delete"}}) {
        // The grid's Ctrl+key shortcuts meet the same expectation.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(text), MsgIcon::Critical);
        QTest::keyClick(grid_, key, Qt::ControlModifier);
    }
    EXPECT_EQ(Rows(), QStringList({"J1DS1", "J1DS2"}));
    // The refusal prompts leave the focus on the grid.
    EXPECT_TRUE(grid_->hasFocus());
}

TEST_F(ButtonlessWindowTest, GridHasNoAddNewLineAndSelectsNoRows) {
    // Only the two switch rows are there, with no extra add-new row.
    EXPECT_EQ(grid_->model()->rowCount(), 2);
    EXPECT_EQ(grid_->model()->headerData(1, Qt::Vertical).toString(), QString());
    grid_->SetBookmark(0);  // where the add-new line would be: the last row
    EXPECT_EQ(grid_->Bookmark(), 2);
    // A plain click on row 1 and a Shift-click on row 2 would select both rows where selection is
    // allowed. Here nothing is selected and the bookmark stays on 2.
    grid_->SelectorClicked(1, Qt::NoModifier);
    grid_->SelectorClicked(2, Qt::ShiftModifier);
    EXPECT_TRUE(grid_->SelBookmarks().isEmpty());
    EXPECT_EQ(grid_->Bookmark(), 2);
    // Typing past the last row starts no new row.
    QTest::keyClick(grid_, Qt::Key_Down);
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off);
}

}  // namespace
