/*
 * Drives the Test Parameters table window through its grid with key events over three fixed rows.
 * It checks headers, display formatting, per-column value limits, filtered typing and the refusal
 * of row commands. SetUp fills the table's record array before the window opens, so the grid shows
 * those rows from the start. Each test edits through EditCell and Key, then reads back both the
 * model's text (zero-based rows, two decimals) and the stored array text (one-based rows, as
 * typed), with PromptScript scopes holding the boxes a step must raise.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "HeadlessWindows.h"
#include "PromptScript.h"
#include "TableWindowFixture.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmTestParameterTable.h"
#include "model/CNetList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

// MAIN's Test Parameters window in a plain MDI area, over three rows of values.
class TestParameterWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        CTestParameterTable& table = *main_->TestParameterTable;
        table.ReDimGrid(3, table.gridColumns);
        // Each row r gets r in column 0 and 5, 1, 2 and 3 in columns 1 to 4, which the checks
        // below read as 5.00, 1.00 and 2.00 in the model.
        for (int r = 1; r <= 3; ++r) table.AddRecord_v1(int16_t(r), int16_t(r), 5, 1, 2, 3, 0, 0);
        // Open gives nullptr when the table's form is not this window type, and the ASSERT then
        // stops the test before window_ is used.
        window_ = Open<frmTestParameterTable>(table);
        ASSERT_NE(window_, nullptr);
    }

    RecordArray& Array() { return main_->TestParameterTable->gridarray; }
    // Reads the stored value with a one-based row, unlike the model's zero-based index: Cell(2, 1)
    // and model->index(1, 1) are the same cell.
    QString Cell(int row, int col) { return Array().At(row, col).ToString(); }
    frmTestParameterTable* window_ = nullptr;
};

TEST_F(TestParameterWindowTest, ShowsFixedRowsWithFormattedValues) {
    // Warning mode reports model consistency problems as warnings for the tester's lifetime
    // instead of failing the test.
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModel* model = grid_->model();
    EXPECT_EQ(window_->Caption(), "Test Parameters");
    EXPECT_EQ(window_->TableIndex(), 10);
    const QStringList captions = {"     ", "Test Voltage", "Test Current", "Threshold 1",
                                  "Threshold 2"};
    ASSERT_EQ(model->columnCount(), 5);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(model->headerData(c, Qt::Horizontal), captions[c]);
    EXPECT_EQ(model->rowCount(), 3);  // no add-new line
    EXPECT_TRUE(window_->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(grid_->Col(), 1);  // the cursor starts on the first value
    // Column 0 holds the row number: read-only, centred and drawn on a background, unlike the
    // right-aligned value columns.
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model->index(0, 1).data().toString(), "5.00");

    // 2.5 is shown with two decimals and stored as typed.
    EditCell(2, 1, "2.5");
    // Down commits the edit: the array keeps the text as typed, "2.5", while the model shows it
    // formatted as "2.50".
    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(2, 1), "2.5");
    EXPECT_EQ(model->index(1, 1).data().toString(), "2.50");
    EXPECT_TRUE(IsModified());
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    // Moving past the last row adds none.
    grid_->SetBookmark(3);
    Key(Qt::Key_Down);
    EXPECT_EQ(Array().RowCount(), 3);
    EXPECT_EQ(grid_->Bookmark(), 3);
}

TEST_F(TestParameterWindowTest, ValuesOutsideTheirLimitsAreRefused) {
    struct Case {
        int col;
        const char* typed;
        int code;  // 0: accepted
    } cases[] = {
        {1, "12", 0},    {1, "12.01", 15}, {1, "1.99", 14}, {2, "0.04", 0},
        {2, "0.03", 14}, {3, "10", 0},     {4, "10.5", 15}, {1, "..", 13},
    };
    // A refused value must raise the box with its code and keep the cell's previous text, with the
    // editor still open, so Escape cancels it before the next case; an accepted value is stored
    // exactly as typed.
    for (const auto& c : cases) {
        // Cases share row 1, so this is the text an earlier case left: the "12.01" case compares
        // with the "12" the first case stored in column 1.
        const QString before = Cell(1, c.col);
        PromptScript prompts;
        if (c.code) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                                  QStringLiteral("VORN Error - %1").arg(c.code));
        }
        EditCell(1, c.col, QString::fromLatin1(c.typed));
        Key(Qt::Key_Down);
        if (c.code) {
            EXPECT_EQ(Cell(1, c.col), before) << c.typed;
            ASSERT_NE(grid_->Editor(), nullptr) << c.typed;
            Key(Qt::Key_Escape);
        } else {
            EXPECT_EQ(Cell(1, c.col), c.typed);
        }
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess) << c.typed;
    }
}

TEST_F(TestParameterWindowTest, RefusedKeysAreDroppedWithABeep) {
    struct Case {
        int col;
        const char* typed;
        const char* kept;
        int beeps;
    } cases[] = {
        {1, "12.345", "12.34", 1},  // a sixth voltage character
        {2, "1.234", "1.23", 1},    // a fifth current character
        {3, "-1", "1", 1},          // no minus sign
        {4, "1 !\"'2", "12", 4},    // blank, "!", double quote, apostrophe
        {1, "5a", "5", 1},          // a letter in a number
    };
    // Each case types every character into a fresh editor on row 1; refused characters never reach
    // the editor's text and each rings one beep, and Escape discards the edit so row 1 is
    // unchanged for the next case.
    for (const auto& c : cases) {
        PromptScript prompts;
        EditCell(1, c.col, QString::fromLatin1(c.typed));
        ASSERT_NE(grid_->Editor(), nullptr);
        EXPECT_EQ(grid_->Editor()->text(), c.kept) << c.typed;
        EXPECT_EQ(prompts.BeepCount(), c.beeps) << c.typed;
        Key(Qt::Key_Escape);
    }
    // Column 0 takes no typing at all.
    PromptScript prompts;
    grid_->SetBookmark(1);
    // Column 0 is read-only, so typing "7" there opens no editor and leaves the row number "1".
    grid_->SetCol(0);
    Type("7");
    EXPECT_EQ(grid_->Editor(), nullptr);
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(TestParameterWindowTest, RowCommandsAreRefusedAndEscapeRestoresTheRow) {
    struct Case {
        Qt::Key key;
        const char* text;
    } cases[] = {
        {Qt::Key_End, "Add line not permitted in Test Parameter table"},
        {Qt::Key_Insert, "Insert line not permitted in Test parameter table"},
        {Qt::Key_Delete, "Delete line not permitted in Test Parameter table"},
    };
    grid_->SetBookmark(2);
    // Each Ctrl+key must raise its critical box, leave the row count at 3 and hand the focus back
    // to the grid.
    for (const auto& c : cases) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.text), MsgIcon::Critical,
                              QStringLiteral("VORN-QEX"));
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(Array().RowCount(), 3);
        EXPECT_TRUE(grid_->hasFocus());
    }
    // While a cell is edited Ctrl+Insert does nothing; Esc gives the row back as it was.
    EditCell(2, 2, "3");
    Key(Qt::Key_Tab);
    // Tab moves to column 3 of the same row, so row 2 now has pending typing in two cells.
    Type("9");
    {
        PromptScript prompts;
        // A PromptScript scope with no expected box: Ctrl+Insert must raise nothing while a cell
        // is being edited.
        Key(Qt::Key_Insert, Qt::ControlModifier);
    }
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    // Escape with the row edit pending puts back both cells, column 2 (stored "1", shown "1.00")
    // and column 3 ("2.00"), although Tab had already left column 2.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(grid_->model()->index(1, 2).data().toString(), "1.00");
    EXPECT_EQ(grid_->model()->index(1, 3).data().toString(), "2.00");
    EXPECT_EQ(Cell(2, 2), "1");

    // The clipboard and clearing commands are none of this window's.
    for (TableCommand command : {TableCommand::ClearTable, TableCommand::CopyLines,
                                 TableCommand::CutLines, TableCommand::PasteLines}) {
        EXPECT_FALSE(window_->Has(command));
    }
    // Insert stays among the window's commands even though Ctrl+Insert is refused with a message.
    EXPECT_TRUE(window_->Has(TableCommand::Insert));
}

}  // namespace
