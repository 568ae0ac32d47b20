/*
 * Tests the Wire Colors table window of MAIN. The fixture fills the colour table with four named
 * colours and then opens the window over it. Each test works the window through the grid, key
 * presses and button handlers. PromptScript queues the message boxes each step must raise, with
 * the answers to give. Results are read back from the model shown in the grid and from the colour
 * table's RecordArray.
 */
#include <QPushButton>

#include "PromptScript.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmColorTable.h"
#include "model/CColorTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// The Wire Colors window of MAIN in a plain MDI area, over 1 BLACK, 2 BLUE, 3 RED, 4 TEAL.
class ColorWindowTest : public TableWindowFixture {
protected:
    // Registering the connection forms lets Open and TableFormOf build an frmColorTable for a
    // colour table.
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        // The colours are written before the window opens, so the grid loads the four rows when it
        // is shown.
        SetColors(4);
        window_ = Open<frmColorTable>(*main_->ColorTable);
        ASSERT_NE(window_, nullptr);
    }

    RecordArray& Array() { return main_->ColorTable->gridarray; }
    // Colours 1..n: BLACK, BLUE, RED, TEAL, then C5, C6...
    void SetColors(int n) {
        static const char* names[] = {"BLACK", "BLUE", "RED", "TEAL"};
        // Resizing to zero rows clears the array but keeps the column count, so SetColors can be
        // called again on a filled table, as the 128-colour test does.
        main_->ColorTable->ReDimGrid(0, CColorTable::kColumns);
        for (int i = 1; i <= n; ++i) {
            const int r = Array().AppendRow();
            Array().Set(r, 0, Variant(int16_t(i)));
            // Numbers above 4 get generated names, so colour 5 is stored as "C5".
            Array().Set(
                r, 1,
                Variant(i <= 4 ? QString::fromLatin1(names[i - 1]) : QStringLiteral("C%1").arg(i)));
        }
    }
    // Rows are 1-based in the RecordArray, and each entry reads "number name", e.g. "2 BLUE" for
    // row 2.
    QStringList Rows() {
        QStringList rows;
        for (int r = 1; r <= Array().RowCount(); ++r) {
            rows << Array().At(r, 0).ToString() + QLatin1Char(' ') + Array().At(r, 1).ToString();
        }
        return rows;
    }
    // Selecting all before typing makes the typed text replace the cell instead of adding to it.
    void EditCell(int row, int col, const QString& text) {
        Goto(row, col);
        grid_->SetEditActive(true);
        grid_->Editor()->selectAll();
        Type(text);
    }

    frmColorTable* window_ = nullptr;
};

// Only Number and Color are visible. Columns 2..5 are hidden and fixed in width, while the two
// shown ones can be resized. Model index row 3 is 0-based, so it holds array row 4, TEAL.
TEST_F(ColorWindowTest, ShowsNumberAndColourOnlyWithoutButtons) {
    EXPECT_EQ(window_->Caption(), "Wire Colors");
    EXPECT_EQ(window_->TableIndex(), 4);
    EXPECT_TRUE(window_->findChildren<QPushButton*>().isEmpty());
    const QStringList captions = {"Number",  "Color",    "Display Value",
                                  "ColorID", "Sequence", "Netlist"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        EXPECT_EQ(grid_->isColumnHidden(c), c >= 2) << c;
        EXPECT_EQ(grid_->horizontalHeader()->sectionResizeMode(c),
                  c >= 2 ? QHeaderView::Fixed : QHeaderView::Interactive)
            << c;
    }
    EXPECT_EQ(grid_->model()->index(3, 1).data().toString(), "TEAL");
    EXPECT_TRUE(window_->Has(TableCommand::PasteLines));
}

// The number column keeps three digits, so the fourth is dropped. In the colour column the blank,
// the "~" and the thirteenth character M are each refused. That makes four beeps: one digit and
// three characters.
TEST_F(ColorWindowTest, KeyFilterAndChecksRefuseBadValues) {
    PromptScript prompts;
    EditCell(2, 0, "1234");  // a fourth digit
    EXPECT_EQ(grid_->Editor()->text(), "123");
    Key(Qt::Key_Escape);
    EditCell(2, 1, "A B~CDEFGHIJKLM");  // a blank, "~", a thirteenth character
    EXPECT_EQ(grid_->Editor()->text(), "ABCDEFGHIJKL");
    EXPECT_EQ(prompts.BeepCount(), 4);
    Key(Qt::Key_Escape);

    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"), std::nullopt,
                          QStringLiteral("VORN Error - 11"));
    // Renaming BLUE to RED, the name of row 3, is refused on Tab. The editor stays in column 1,
    // and Escape restores the stored name.
    EditCell(2, 1, "RED");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows().at(1), "2 BLUE");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

// Once the table holds kMaxColors rows, a typed number is refused, both when editing an existing
// row and on the add-new line.
TEST_F(ColorWindowTest, At128ColoursNoNumberIsTaken) {
    SetColors(CColorTable::kMaxColors);
    PromptScript prompts;
    // An existing row's number, and a new row's, are refused alike.
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum number of colors is 128."),
                          MsgIcon::None, Prompter::DefaultTitle());
    EditCell(1, 0, "200");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows().at(0), "1 BLACK");
    // cmdAdd_Click opens the add-new line with the cursor in column 0, so the typed "200" goes
    // into the number cell.
    window_->cmdAdd_Click();
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum number of colors is 128."));
    Type("200");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Array().RowCount(), CColorTable::kMaxColors);
}

// Rows 2 and 3 are selected with the row selectors, and the cursor is set to row 1, column 1. The
// plural question is asked because more than one row is selected. After OK, rows BLUE and RED are
// gone, and the cursor, the column and the add-new state are as they were. The document is marked
// modified.
TEST_F(ColorWindowTest, DeleteAsksAndLeavesTheCursorInPlace) {
    grid_->SelectorClicked(2, Qt::NoModifier);
    grid_->SelectorClicked(3, Qt::ControlModifier);
    grid_->SetBookmark(1);
    grid_->SetCol(1);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Wire Color Records?"));
    window_->cmdDelete_Click();
    EXPECT_EQ(Rows(), QStringList({"1 BLACK", "4 TEAL"}));
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(grid_->Col(), 1);
    EXPECT_TRUE(IsModified());

    grid_->SetBookmark(1);
    // With no selection left, the singular question is asked. Answering Cancel keeps both
    // remaining rows.
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Color Record?"));
    window_->cmdDelete_Click();
    EXPECT_EQ(Array().RowCount(), 2);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear Colors Table?"));
    window_->ClearTable();
    EXPECT_EQ(Array().RowCount(), 0);
}

// A variant's Wire Colors window edits MAIN's colours while it is shown. Its ParentTable is MAIN's
// table, and it returns to the variant's own table on Unload.
TEST_F(ColorWindowTest, AVariantTabsWindowShowsMainsColours) {
    std::shared_ptr<CNetList> variant = AddNetlistData(QStringLiteral("V1"));
    ASSERT_NE(variant, nullptr);
    QString name = QStringLiteral("V1");
    SelectNetlist(name);
    auto* window = dynamic_cast<frmColorTable*>(TableFormOf(variant->ColorTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    // Five model rows: the four colours plus the add-new line.
    EXPECT_EQ(window->Grid()->model()->rowCount(), 5);  // four colours and the add-new line
    EXPECT_EQ(window->ParentTable(), main_->ColorTable.get());
    main_->ColorTable->AddNewColor(QStringLiteral("PINK"));
    // The colour added to MAIN becomes the fifth colour, at 0-based model row 4, so the window
    // reads MAIN's table live.
    EXPECT_EQ(window->Grid()->model()->index(4, 1).data().toString(), "PINK");
    window->Unload();
    EXPECT_EQ(window->ParentTable(), variant->ColorTable.get());
}

}  // namespace
