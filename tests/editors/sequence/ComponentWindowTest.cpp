/*
 * Tests MAIN's Components window. SetUp fills the component library with DIODE and RES, the wire
 * table with W1 to W6, and the component table with two rows, then opens the window in the
 * fixture's MDI area. Tests drive the grid with EditCell, Key, Type and selector clicks, and
 * script message boxes and the wire detail dialog beforehand. Rows are read back as "Type Number
 * Wire1 Wire2 Parameter", taken from array columns 0, 1, 2, 3 and 7. Each test checks the status
 * text and the shared TableWindowState's editing flag, record-count flag and copy buffer alongside
 * the stored rows.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "HeadlessDetailForm.h"
#include "HeadlessMainWindow.h"
#include "HeadlessWindows.h"
#include "PromptScript.h"
#include "TableWindowFixture.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmComponentTable.h"
#include "editors/sequence/frmTestParameterTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CNetList.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

// MAIN's Components window in a plain MDI area: a library of DIODE and RES, wires W1..W6 and
// the rows (DIODE 1 W1 W2 0) (RES 2 W3 W4 5).
class ComponentWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        // Names the wire table as the kind whose detail form is a scripted headless form, the one
        // MissingWireOpensTheAddNewWireDialog fetches. It is set before the base SetUp runs, so it
        // is in place while the fixture sets up.
        scriptedDetails_ = {CWireTable::kKind};
        TableWindowFixture::SetUp();
        // Each library entry gives the type, the names of its two sides, and a description. The
        // side names are what the status bar shows for the Wire 1 and Wire 2 cells.
        State().ComponentLibrary().Add(CComponent{"DIODE", "Anode", "Cathode", "Diode"});
        State().ComponentLibrary().Add(CComponent{"RES", "Side A", "Side B", "Resistor"});
        CWireTable& wires = *main_->WireTable;
        // Row r is written with number r and name Wr. The table therefore holds exactly 6 rows,
        // the count the missing-wire test starts from.
        wires.ReDimGrid(6, wires.gridColumns);
        for (int r = 1; r <= 6; ++r) {
            wires.AddRecord_v1(int16_t(r), QStringLiteral("W%1").arg(r), "(none)", 0, 0, "(none)");
        }
        SetRows({"DIODE 1 W1 W2 0", "RES 2 W3 W4 5"});
        window_ = Open<frmComponentTable>(*Components());
        ASSERT_NE(window_, nullptr);
    }

    CComponentTable* Components() { return main_->ComponentTable.get(); }
    RecordArray& Array() { return Components()->gridarray; }
    // Rows as "Type Number Wire1 Wire2 Parameter".
    void SetRows(const QStringList& rows) {
        // Resizing to zero rows empties the array but keeps its column count. Each space-separated
        // field then goes to columns 0, 1, 2, 3 and 7, leaving Value and the two tolerances (4 to
        // 6) empty. Because the split is on a single blank, no field may contain one, and
        // SetRows({}) leaves the table empty.
        Components()->ReDimGrid(0, CComponentTable::kColumns);
        for (const QString& row : rows) {
            const QStringList f = row.split(' ');
            const int r = Array().AppendRow();
            const int cols[] = {0, 1, 2, 3, 7};
            for (int i = 0; i < 5; ++i) Array().Set(r, cols[i], Variant(f[i]));
        }
    }
    QStringList Rows() {
        QStringList rows;
        for (int r = 1; r <= Array().RowCount(); ++r) {
            QStringList f;
            for (int c : {0, 1, 2, 3, 7}) f << Array().At(r, c).ToString();
            rows << f.join(' ');
        }
        return rows;
    }
    frmComponentTable* window_ = nullptr;
};

TEST_F(ComponentWindowTest, ShowsFiveColumnsTheDeviceListAndItsButtons) {
    // In Warning mode the tester checks the grid's model for as long as it lives and reports any
    // breach as a warning, not a test failure.
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(window_->Caption(), "Components");
    EXPECT_EQ(window_->TableIndex(), 8);
    const QStringList captions = {"   Type    ", "Number",     "Wire 1",     "Wire 2",
                                  "Value",       "Lower Tol.", "Upper Tol.", "Parameter"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        EXPECT_EQ(grid_->isColumnHidden(c), c >= 4 && c <= 6) << c;
    }
    EXPECT_EQ(grid_->ValueItems(0), QStringList({"DIODE", "RES"}));
    // Typing a Type drops the matching devices down.
    EditCell(1, 0, "r");
    ASSERT_NE(grid_->Editor()->completer(), nullptr);
    EXPECT_TRUE(grid_->Editor()->completer()->popup()->isVisible());
    EXPECT_EQ(grid_->Editor()->completer()->currentCompletion(), "RES");
    Key(Qt::Key_Escape);
    ExpectButtons(*window_, {
                                {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
                                {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
                                {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
                                {"cmdEdit", "Edit Test\nParameters", "Edit Test Parameters table"},
                            });
    const char* buttons[] = {"cmdAdd", "cmdInsert", "cmdDelete", "cmdEdit"};
    // Every button is disabled from the first keystroke of an edit until the row is written.
    EditCell(2, 1, "3");
    for (const char* b : buttons) EXPECT_FALSE(window_->Button(b)->isEnabled()) << b;
    Key(Qt::Key_Up);
    EXPECT_EQ(Rows().at(1), "RES 3 W3 W4 5");
    for (const char* b : buttons) EXPECT_TRUE(window_->Button(b)->isEnabled()) << b;

    // Edit Test Parameters shows MAIN's Test Parameters window.
    window_->Button("cmdEdit")->click();
    // The Test Parameters form is looked up by MAIN's table. It must be visible and its sub-window
    // must be active in the MDI area.
    auto* parameters = dynamic_cast<frmTestParameterTable*>(TableFormOf(main_->TestParameterTable));
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->IsVisible());
    EXPECT_EQ(area_->activeSubWindow(), parameters->SubWindow());
}

TEST_F(ComponentWindowTest, TypeChecksAndTheDiodeRule) {
    struct Case {
        const char* typed;
        int code;  // 0: accepted
        const char* parameter;
    } cases[] = {
        {"DIODE", 0, "0"},  // exactly DIODE: parameter set 0
        {"diode", 0, "5"},  // the library ignores case, the rule does not
        {"RES", 0, "5"},
        {"CAP", 71, "5"},
    };
    for (const auto& c : cases) {
        SetRows({"DIODE 1 W1 W2 0", "RES 2 W3 W4 5"});
        PromptScript prompts;
        if (c.code) {
            prompts.ExpectMessage(MsgResult::OK, "Component Does Not Exist!", std::nullopt,
                                  QStringLiteral("VORN Error - %1").arg(c.code));
        }
        // Row 2 starts as RES with parameter 5. Exactly "DIODE" sets the parameter to 0. "diode"
        // is accepted, but the parameter stays 5. CAP is unknown, so error 71 is shown and the
        // test sends an extra Escape.
        EditCell(2, 0, QString::fromLatin1(c.typed));
        Key(Qt::Key_Tab);
        if (c.code) Key(Qt::Key_Escape);
        EXPECT_EQ(grid_->ColumnText(7), c.parameter) << c.typed;
        Key(Qt::Key_Escape);
    }
    // An empty library knows no device at all.
    State().ComponentLibrary().Clear();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Component Does Not Exist!", std::nullopt,
                          "VORN Error - 71");
    EditCell(1, 0, "DIODE");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows().at(0), "DIODE 1 W1 W2 0");
}

TEST_F(ComponentWindowTest, MissingWireOpensTheAddNewWireDialog) {
    auto* dialog = dynamic_cast<HeadlessDetailForm*>(DetailFormOf(main_->WireTable));
    ASSERT_NE(dialog, nullptr);
    QString proposed;
    // The hook reads the proposed wire name from the dialog's field 0 and answers CANCEL. The wire
    // table keeps 6 rows, no message appears, and Escape restores W1.
    dialog->OnShow = [&](HeadlessDetailForm& d) {
        proposed = d.Text(0);
        d.ResultText = QStringLiteral("CANCEL");
    };
    EditCell(1, 2, "W9");
    Key(Qt::Key_Tab);  // cancelled: refused without a message
    EXPECT_EQ(proposed, "W9");
    EXPECT_EQ(main_->WireTable->gridarray.RowCount(), 6);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows().at(0), "DIODE 1 W1 W2 0");

    // Answering OK adds W9 as the seventh wire and moves the cursor on to Wire 2. Down then
    // commits the row with W9.
    dialog->OnShow = [](HeadlessDetailForm& d) { d.ResultText = QStringLiteral("OK"); };
    EditCell(1, 2, "W9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(main_->WireTable->gridarray.RowCount(), 7);
    EXPECT_EQ(grid_->Col(), 3);
    EXPECT_TRUE(grid_->hasFocus() || grid_->Editor());
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(0), "DIODE 1 W9 W2 0");
}

TEST_F(ComponentWindowTest, WireCellsShowTheDeviceSide) {
    struct Case {
        int row, col;
        const char* status;
    } cases[] = {
        {1, 2, "Anode"},
        {1, 3, "Cathode"},
        {2, 3, "Side B"},
    };
    for (const auto& c : cases) {
        grid_->SetBookmark(c.row);
        // Moving from the left neighbour into the wire cell shows that device side's name, Anode
        // or Cathode for DIODE and Side B for RES, in the status bar in place of the record count.
        grid_->SetCol(c.col - 1);
        grid_->SetCol(c.col);
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
    }
    // An unknown Type: the side is unknown; a key in the wire cell keeps the text, a key in
    // Number brings the record count back.
    SetRows({"XX 1 W1 W2 0"});
    grid_->SetBookmark(1);
    grid_->SetCol(2);
    grid_->SetCol(3);
    EXPECT_EQ(StatusText(), "Component Not Specified/Does Not Exist");
    Type("W");
    EXPECT_EQ(StatusText(), "Component Not Specified/Does Not Exist");
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
    Key(Qt::Key_Escape);
    grid_->SetCol(1);
    EXPECT_EQ(StatusText(), "");
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
    // A key typed in Number, unlike one typed in a wire cell, turns the record count back on.
    Type("5");
    EXPECT_TRUE(TableWindowState::Current().ShowRecordCount);
    Key(Qt::Key_Escape);
}

TEST_F(ComponentWindowTest, ANewRowNeedsItsRequiredCells) {
    // Add opens a new row. Leaving Type filled is accepted, but Tab out of an empty Number shows
    // the VORN-QEX message and keeps the cursor in Number.
    window_->cmdAdd_Click();
    Type("RES");
    Key(Qt::Key_Tab);  // an empty Type may be left, a filled one too
    EXPECT_EQ(grid_->Col(), 1);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Value must be Entered!", std::nullopt, "VORN-QEX");
    Key(Qt::Key_Tab);  // empty Number
    EXPECT_EQ(grid_->Col(), 1);
    Type("7");
    Key(Qt::Key_Tab);
    Type("W5");
    Key(Qt::Key_Tab);
    Type("W6");
    Key(Qt::Key_Tab);
    // Columns 4 to 6 are hidden, so this Tab lands in Parameter, and the next Tab commits the full
    // row.
    Type("3");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rows().last(), "RES 7 W5 W6 3");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // The first cell left empty: no question.
    window_->cmdAdd_Click();
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
}

TEST_F(ComponentWindowTest, EscOnAnInsertedRowLeavesTheCursorInNumber) {
    struct Case {
        bool insert;
        bool abortEditCommand;  // Edit > Abort Edit in place of the key
        QStringList rows;
        int col;
    };
    const Case cases[] = {
        {true, false, {"DIODE 1 W1 W2 0", "RES 2 W3 W4 5"}, CComponentTable::colNumber},
        {true, true, {"DIODE 1 W1 W2 0", "RES 2 W3 W4 5"}, CComponentTable::colNumber},
        // An edit of an existing row only drops the edit; the cursor goes to the first column.
        {false, false, {"DIODE 1 W1 W2 0", "RES 2 W3 W4 5"}, CComponentTable::colType},
    };
    for (const Case& c : cases) {
        grid_->SetBookmark(2);
        // Insert opens a row above row 2. Escape, or SendEscape standing in for Edit > Abort Edit,
        // removes that row again and leaves the cursor in Number.
        if (c.insert) window_->cmdInsert_Click();
        grid_->SetCol(CComponentTable::colNumber);
        Type("9");
        if (c.abortEditCommand) {
            window_->SendEscape();
        } else {
            Key(Qt::Key_Escape);
        }
        EXPECT_EQ(Rows(), c.rows) << c.insert << c.abortEditCommand;
        EXPECT_EQ(grid_->Col(), c.col) << c.insert << c.abortEditCommand;
        // In every case the insert mode is back at 0 and no edit remains open.
        EXPECT_EQ(window_->InsertMode, 0);
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    }
}

TEST_F(ComponentWindowTest, CopiedRowsCarryFiveFields) {
    Array().Set(1, CComponentTable::colValue, Variant(QStringLiteral("100")));
    // Row 2 is selected before row 1. The buffer lists RES before DIODE: table index 8, then 10
    // fields (5 for each of the two rows).
    grid_->SelectorClicked(2, Qt::NoModifier);
    grid_->SelectorClicked(1, Qt::ControlModifier);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'),
              "$CopyData~8~10~RES~2~W3~W4~5~DIODE~1~W1~W2~0~~");

    // Pasted back, the rows come in whole: the Value the fields leave out as well.
    SetRows({});
    window_->cmdAdd_Click();
    window_->PasteLines();
    EXPECT_EQ(Rows(), QStringList({"RES 2 W3 W4 5", "DIODE 1 W1 W2 0"}));
    EXPECT_EQ(Array().At(2, CComponentTable::colValue).ToString(), "100");
    // RES's Value and tolerances stay empty, and so do DIODE's two tolerance columns.
    for (int c : {4, 5, 6}) EXPECT_TRUE(Array().At(1, c).IsEmpty()) << c;
    for (int c : {5, 6}) EXPECT_TRUE(Array().At(2, c).IsEmpty()) << c;
}

}  // namespace
