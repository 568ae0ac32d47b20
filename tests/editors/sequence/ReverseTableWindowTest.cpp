#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmReverseTable.h"
#include "model/CConnectorTable.h"
#include "model/CReverseTable.h"
#include "model/modValidation.h"

namespace {

// The Reversible Pairs window of MAIN over the connectors J1 and J2.
class ReverseTableWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        SetRows(*main_->ConnectorTable, {"J1|4", "J2|4"});
        SetRows(Pairs(), {"1|J1|1|J2|1", "2|J1|2|J2|2", "3|J2|5|J2|6"});
        window_ = Open<frmReverseTable>(Pairs());
        ASSERT_NE(window_, nullptr);
    }
    CReverseTable& Pairs() { return *main_->ReverseTable; }
    QStringList PairRows() { return Rows(Pairs().gridarray, 5); }

    frmReverseTable* window_ = nullptr;
};

TEST_F(ReverseTableWindowTest, EachCellIsCheckedWithTheRestOfItsRow) {
    struct Case {
        int row, col;
        const char* typed;
        int code;  // 0: accepted
    } cases[] = {
        {2, 2, "1", 36},   // J1/1 is row 1's first pair
        {1, 2, "1", 0},    // the row's own pair again
        {3, 2, "6", 36},   // J2/6 is the row's own second pair
        {3, 2, "A", 0},    // J2/A and J2/6 differ
        {2, 4, "1", 0},    // J2/1 as a second pair: no pair test
        {2, 2, "6", 0},    // J1/6 equals a second pair of another row only
        {2, 1, "J9", 30},  // no such connector, and no dialog
        {2, 3, "J9", 30},
    };
    for (const auto& c : cases) {
        const QStringList before = PairRows();
        PromptScript prompts;
        if (c.code) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                                  QStringLiteral("VORN Error - %1").arg(c.code));
        }
        EditCell(c.row, c.col, QString::fromLatin1(c.typed));
        SetShowRecordCount(false);
        EXPECT_EQ(grid_->CommitEdit(), c.code == 0) << c.typed;
        // An accepted value brings the record count back.
        EXPECT_EQ(TableWindowState::Current().ShowRecordCount, c.code == 0) << c.typed;
        if (c.code) {
            EXPECT_EQ(grid_->Col(), c.col) << c.typed;
            Key(Qt::Key_Escape);
            EXPECT_EQ(PairRows(), before);
        } else {
            EXPECT_EQ(Pairs().gridarray.At(c.row, c.col).ToString(), c.typed);
        }
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << c.typed;
        SetRows(Pairs(), {"1|J1|1|J2|1", "2|J1|2|J2|2", "3|J2|5|J2|6"});
    }
}

TEST_F(ReverseTableWindowTest, ANewRowNamesBothEndsButMayLeaveItsNumber) {
    // A new row started past its empty Number: leaving that cell asks nothing.
    EditCell(4, 1, "J1");
    Key(Qt::Key_Backtab);
    ASSERT_EQ(grid_->Col(), 0);
    grid_->SetCol(1);
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    const char* fill[] = {"9", "J1", "3", "J2", "3"};
    for (int col = 1; col <= 4; ++col) {
        EditCell(4, 0, "9");
        for (int c = 1; c < col; ++c) {
            Key(Qt::Key_Tab);
            Type(QString::fromLatin1(fill[c]));
        }
        Key(Qt::Key_Tab);
        ASSERT_EQ(grid_->Col(), col);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value must be Entered!"));
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid_->Col(), col);
        Key(Qt::Key_Escape);
    }
    EditCell(4, 0, "9");
    for (int c = 1; c <= 4; ++c) {
        Key(Qt::Key_Tab);
        Type(QString::fromLatin1(fill[c]));
    }
    Key(Qt::Key_Down);
    EXPECT_EQ(PairRows().last(), "9|J1|3|J2|3");

    ClickSelector(4);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'), "$CopyData~14~5~9~J1~3~J2~3~~");
}

// A table whose check warns of a pin the Pins table lacks (no shipped rule does).
class WarningReverseTable : public CReverseTable {
protected:
    void FieldRules(FieldCheck& check) override {
        CReverseTable::FieldRules(check);
        if (check.code == 0 && check.fld == colPin1 && check.fldData.ToString() == "99") {
            check.code = ValidationCode::PinNotInPinTable;
        }
    }
};

TEST_F(ReverseTableWindowTest, AWarningIsShownInTheStatusBarAndTheRowStored) {
    window_->Unload();
    WarningReverseTable table;
    table.setNetlist(main_.get());  // its rules consult MAIN's connectors
    SetRows(table, {"1|J1|1|J2|1"});
    auto* window = dynamic_cast<frmReverseTable*>(TableFormOf(table));
    ASSERT_NE(window, nullptr);
    window->Show();
    grid_ = window->Grid();
    grid_->setFocus();
    EditCell(1, 2, "99");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 3);
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
    EXPECT_EQ(HeadlessMainWindow::Installed().Panels[2],
              "Connector/Pin Does Not Exist in Pin Table");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows(table.gridarray, 5), QStringList({"1|J1|99|J2|1"}));
    table.Destroy();
}

}  // namespace
