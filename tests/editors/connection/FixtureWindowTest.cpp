/*
 * Tests the Fixture Connections window in its three modes. MAIN edits its own rows, V2 (gridMain
 * set) shows MAIN's rows read-only, and V1 edits its own rows. In V1's mode a second view, the
 * MAIN split, shows MAIN's connector and pin beside each row, and rows that differ from MAIN are
 * coloured red. Other tests cover the F5/F6/F7 numbering keys, the test-point limit, AutoGen's
 * question, the scripted Add New Connector dialog for unknown connectors, row-command texts and
 * the split's scroll sync. Each window is opened after its netlist is selected.
 */
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmFixtureTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"

namespace {

// The MAIN split, the second view of the grid's model showing columns 5 and 6, by its name.
QTableView* MainSplit(const frmFixtureTable& window) {
    // EXPECT_NE only records a failure, so callers still get a null pointer when the split is
    // missing.
    auto* split = window.findChild<QTableView*>(QStringLiteral("MainSplit"));
    EXPECT_NE(split, nullptr);
    return split;
}

using Mode = frmFixtureTable::Mode;

// MAIN with fixture rows (0-005 J1 1) (0-006 J1 2), a netlist V1 with a fixture of its own and
// a netlist V2 linked to MAIN's; every netlist has connectors J1 and J2 (4 pins) and "1".
class FixtureWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        // The Add New Connector dialog answers by script.
        scriptedDetails_ = {CConnectorTable::kKind};
        TableWindowFixture::SetUp();
        v1_ = AddNetlistData(QStringLiteral("V1"));
        v2_ = AddNetlistData(QStringLiteral("V2"));
        // gridMain makes V2's window show and keep MAIN's fixture rows, which is the Linked mode.
        v2_->FixtureTable->gridMain = true;
        for (CNetList* netlist : {main_.get(), v1_.get(), v2_.get()}) {
            CConnectorTable& connectors = *netlist->ConnectorTable;
            // The array is sized to three rows first, and AddRecord_v1 then fills rows 1..3 by
            // index. Every netlist gets the connectors J1, J2 and "1".
            connectors.ReDimGrid(3, connectors.gridColumns);
            connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 0, 0);
            connectors.AddRecord_v1(2, "J2", 4, 0, 0, 0, "", 0, 0);
            connectors.AddRecord_v1(3, "1", 20, 0, 0, 0, "", 0, 0);
        }
        SetRows(*main_, {{"0-005", "J1", "1"}, {"0-006", "J1", "2"}});
    }
    void TearDown() override {
        // The fixture drops its references to V1 and V2 before the base teardown runs.
        v1_.reset();
        v2_.reset();
        TableWindowFixture::TearDown();
    }

    static void SetRows(CNetList& netlist, std::initializer_list<std::array<const char*, 3>> rows) {
        CFixtureTable& table = *netlist.FixtureTable;
        // The table is emptied first, and each row fills only TestPoint, Connector and Pin,
        // columns 0..2.
        table.ReDimGrid(0, CFixtureTable::kColumns);
        for (const auto& row : rows) {
            const int r = table.gridarray.AppendRow();
            for (int c = 0; c < 3; ++c) table.gridarray.Set(r, c, Variant(QString(row[c])));
        }
    }
    static QStringList Rows(CNetList& netlist) {
        QStringList rows;
        const RecordArray& a = netlist.FixtureTable->gridarray;
        for (int r = 1; r <= a.RowCount(); ++r) {
            rows << QStringList{a.At(r, 0).ToString(), a.At(r, 1).ToString(), a.At(r, 2).ToString()}
                        .join(' ');
        }
        return rows;
    }
    // Selects the netlist and shows its Fixture Connections window.
    frmFixtureTable* Open(const std::shared_ptr<CNetList>& netlist) {
        QString name = netlist->NetlistName();
        // The netlist is selected before opening, so the window takes that netlist's mode.
        SelectNetlist(name);
        return TableWindowFixture::Open<frmFixtureTable>(*netlist->FixtureTable);
    }

    std::shared_ptr<CNetList> v1_, v2_;
};

// MAIN shows every row button plus AutoGen and no split. V2 shows MAIN's caption and rows, no
// buttons, read-only cells and no Add command. V1 shows its own rows, the row buttons without
// AutoGen, and the MAIN split with a second split size above zero.
TEST_F(FixtureWindowTest, ModesDecideButtonsSplitsAndEditing) {
    struct Case {
        const char* netlist;
        Mode mode;
        const char* caption0;
        bool buttons;  // Add..New Pin
        bool autoGen;
        bool split;
        const char* rowOne;  // first row shown
    } cases[] = {
        {"MAIN", Mode::Main, "MAIN", true, true, false, "0-005"},
        {"V2", Mode::Linked, "MAIN", false, false, false, "0-005"},
        {"V1", Mode::Own, "V1", true, false, true, "1-000"},
    };
    SetRows(*v1_, {{"1-000", "J2", "1"}});
    for (const auto& c : cases) {
        auto netlist = GetNetlist(QString::fromLatin1(c.netlist));
        frmFixtureTable* window = Open(netlist);
        ASSERT_NE(window, nullptr) << c.netlist;
        EXPECT_EQ(window->TableIndex(), 2);
        EXPECT_EQ(window->findChild<QLabel*>("SplitCaption0")->text(), c.caption0) << c.netlist;
        for (const char* name :
             {"cmdAdd", "cmdInsert", "cmdDelete", "cmdNextIO", "cmdNextPin", "cmdNewPin"}) {
            EXPECT_EQ(window->Button(name)->isVisible(), c.buttons) << c.netlist << name;
        }
        EXPECT_EQ(window->Button("cmdAutoGen")->isVisible(), c.autoGen) << c.netlist;
        EXPECT_EQ(MainSplit(*window)->isVisible(), c.split) << c.netlist;
        EXPECT_EQ(grid_->SecondSplitSize() != 0, c.split) << c.netlist;
        EXPECT_EQ(grid_->model()->index(0, 0).data().toString(), c.rowOne) << c.netlist;
        const bool editable =
            grid_->model()->flags(grid_->model()->index(0, 1)) & Qt::ItemIsEditable;
        EXPECT_EQ(editable, c.mode != Mode::Linked) << c.netlist;
        EXPECT_EQ(window->Has(TableCommand::Add), c.mode != Mode::Linked) << c.netlist;
        // Each window is unloaded so the next case opens its own window.
        window->Unload();
    }

    frmFixtureTable* window = Open(main_);
    ASSERT_NE(window, nullptr);
    ExpectButtons(*window,
                  {
                      {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
                      {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
                      {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
                      {"cmdNextIO", "Next\nF5", "Next Test Point (F5)"},
                      {"cmdNextPin", "Next Pin\nF6", "Next pin in same Connector (F6)"},
                      {"cmdNewPin", "New Pin\nF7", "New pin in same connector (F7)"},
                      {"cmdAutoGen", "AutoGen\nF8", "Auto Generate Fixture Connections table"},
                  });
    const QStringList captions = {"TestPoint", "Connector", "Pin"};
    // Only TestPoint, Connector and Pin are visible; columns 3..6 are hidden, and column 4 is
    // fixed in width.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid_->isColumnHidden(c), c > 2) << c;
        if (c < 3) {
            EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        }
    }
    EXPECT_EQ(grid_->horizontalHeader()->sectionResizeMode(4), QHeaderView::Fixed);
}

// Each key starts a new row numbered from the last row that has a test point. An empty table
// starts at "0-000". "0-127" rolls over to "1-000", and a bare "7" counts as 0-007, giving
// "0-008". F7 also copies the last connector ("1" on an empty table) and moves to Pin, while F5
// moves to Connector. Escape drops the row, leaving the row count unchanged.
TEST_F(FixtureWindowTest, NumberingKeysStartFromTheLastRow) {
    frmFixtureTable* window = Open(main_);
    struct Case {
        QStringList rows;  // "point connector pin"
        Qt::Key key;
        QStringList cells;  // the new row's cells afterwards (TestPoint, Connector, Pin)
        int col;            // the current column afterwards
    } cases[] = {
        {{}, Qt::Key_F5, {"0-000", "", ""}, 1},
        {{}, Qt::Key_F7, {"0-000", "1", ""}, 2},
        {{"0-127 J1 1"}, Qt::Key_F5, {"1-000", "", ""}, 1},
        {{"0-005 J1 1", "7 J1 2"}, Qt::Key_F5, {"0-008", "", ""}, 1},
        // Rows without a test point (old imports): numbering goes on from the last that has one.
        {{"0-009 J1 1", " J1 2"}, Qt::Key_F7, {"0-010", "J1", ""}, 2},
        {{" J1 2"}, Qt::Key_F5, {"0-000", "", ""}, 1},
    };
    for (const auto& c : cases) {
        CFixtureTable& table = *main_->FixtureTable;
        table.ReDimGrid(0, CFixtureTable::kColumns);
        for (const QString& row : c.rows) {
            const QStringList cells = row.split(' ');
            const int r = table.gridarray.AppendRow();
            for (int k = 0; k < 3; ++k) table.gridarray.Set(r, k, Variant(cells[k]));
        }
        grid_->setFocus();
        Key(c.key);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started)
            << c.cells.join(QLatin1Char(' ')).toStdString();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(grid_->ColumnText(k), c.cells[k]) << k;
        EXPECT_EQ(grid_->Col(), c.col);
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        EXPECT_FALSE(window->Button("cmdNextIO")->isEnabled());
        Key(Qt::Key_Escape);
        EXPECT_EQ(table.gridarray.RowCount(), c.rows.size());
    }

    // F6 numbers the pin and writes the row.
    SetRows(*main_, {});
    Key(Qt::Key_F6);
    EXPECT_EQ(Rows(*main_), QStringList({"0-000 1 1"}));
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::On);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    const std::pair<const char*, const char*> pins[] = {
        {"A9", "A:"}, {"1234", "1235"}, {"12345", "12346"}};
    for (const auto& [last, next] : pins) {
        SetRows(*main_, {{"0-001", "J1", last}});
        Key(Qt::Key_F6);
        EXPECT_EQ(Rows(*main_),
                  QStringList({QString("0-001 J1 ") + last, QString("0-002 J1 ") + next}));
    }
    // After Z comes Z again: the pair is taken, the row stays open on the pin.
    SetRows(*main_, {{"0-001", "J1", "Z"}});
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "No Duplicate Connector/Pin Designations!",
                              std::nullopt, "VORN Error - 36");
        Key(Qt::Key_F6);
    }
    EXPECT_EQ(grid_->Col(), 2);
    EXPECT_EQ(grid_->ColumnText(2), "Z");
    EXPECT_EQ(Rows(*main_).size(), 1);
    Key(Qt::Key_Escape);
}

// After "15-127" there is no next test point. The critical message comes first; then the empty
// TestPoint fails with error 12, and the row stays open in column 0.
TEST_F(FixtureWindowTest, PastTheLastTestPointTheNewRowCannotBeWritten) {
    Open(main_);
    SetRows(*main_, {{"15-127", "J1", "1"}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Maximum Test Pin value exceeded", MsgIcon::Critical);
    prompts.ExpectMessage(MsgResult::OK, "Valid value must be entered!", std::nullopt,
                          "VORN Error - 12");
    Key(Qt::Key_F5);
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started);
    EXPECT_EQ(grid_->Col(), 0);
    EXPECT_EQ(grid_->ColumnText(0), "");
    EXPECT_EQ(Rows(*main_).size(), 1);
    Key(Qt::Key_Escape);
}

// MAIN has 0-005 J1 1 and 0-006 J1 2. V1's row 1, 0-006 J1 2, matches MAIN and stays black. Row 2
// becomes 0-005 J1 3, which differs from MAIN's pin 1, so it is red. 0-007 is not used by MAIN, so
// it is red, and 0-008 is empty in both, so it is black. The model tester fails at once if the
// model breaks its contracts.
TEST_F(FixtureWindowTest, OwnFixtureTakesMainsConnectorAndMarksDifferences) {
    SetRows(*v1_,
            {{"0-006", "J1", "2"}, {"0-006X", "J1", "2"}, {"0-007", "J2", "1"}, {"0-008", "", ""}});
    v1_->FixtureTable->gridarray.Set(2, 0, Variant(QStringLiteral("0-005")));
    v1_->FixtureTable->gridarray.Set(2, 2, Variant(QStringLiteral("3")));
    frmFixtureTable* window = Open(v1_);
    ASSERT_EQ(window->findChild<QLabel*>("SplitCaption0")->text(), "V1");  // its own rows
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Equal to MAIN; differs from MAIN; a point MAIN does not use; both empty there.
    const QColor expected[] = {Qt::black, Qt::red, Qt::red, Qt::black};
    for (int r = 1; r <= 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid_->model()->index(r - 1, c).data(Qt::ForegroundRole).value<QColor>(),
                      expected[r - 1])
                << r << c;
        }
    }
    // Split row 1 is V1's row 2, point 0-005, so it shows MAIN's J1 and 1.
    EXPECT_EQ(MainSplit(*window)->model()->index(1, 5).data().toString(), "J1");
    EXPECT_EQ(MainSplit(*window)->model()->index(1, 6).data().toString(), "1");

    // "5" is written as 0-009 would be: canonical, and MAIN's connector pin at that point.
    v1_->FixtureTable->gridarray.RemoveRow(2);
    window->cmdAdd_Click();
    Type("5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->ColumnText(0), "0-005");
    EXPECT_EQ(grid_->ColumnText(1), "J1");
    EXPECT_EQ(grid_->ColumnText(2), "1");
    // The two further Tabs leave the Pin cell and write the row.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Rows(*v1_).last(), "0-005 J1 1");
    // The row as stored shows MAIN's connector and pin at its point beside it.
    const RecordArray& own = v1_->FixtureTable->gridarray;
    EXPECT_EQ(own.At(own.RowCount(), CFixtureTable::colMainConnector).ToString(), "J1");
    EXPECT_EQ(own.At(own.RowCount(), CFixtureTable::colMainPin).ToString(), "1");
    EXPECT_EQ(grid_->model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), Qt::black);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // MAIN changes; the window sees them when it is activated again.
    main_->FixtureTable->gridarray.Set(1, 2, Variant(QStringLiteral("4")));
    // Switching the active subwindow off and on again activates the window, which reloads MAIN's
    // values. MAIN's pin 4 now differs from the row's 1, so it turns red.
    area_->setActiveSubWindow(nullptr);
    area_->setActiveSubWindow(window->SubWindow());
    EXPECT_EQ(grid_->model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), Qt::red);

    // MAIN's own window: no lookup, no colour.
    window->Unload();
    Open(main_);
    // In MAIN's own window the cells return no foreground colour at all.
    EXPECT_FALSE(grid_->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
}

// In the linked window none of the row keys or typing open a row or an editor, and nothing asks.
// ClearTable and PasteLines change neither MAIN's rows nor V2's own.
TEST_F(FixtureWindowTest, LinkedWindowChangesNothingButF8StillGenerates) {
    frmFixtureTable* window = Open(v2_);
    ASSERT_EQ(window->findChild<QLabel*>("SplitCaption0")->text(), "MAIN");  // MAIN's, linked
    SetRows(*v2_, {{"3-003", "J2", "2"}});
    const QStringList mainRows = Rows(*main_);
    grid_->SetBookmark(1);
    PromptScript prompts;  // nothing asks
    for (auto [key, modifiers] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_End, Qt::ControlModifier},
             {Qt::Key_Insert, Qt::ControlModifier},
             {Qt::Key_Delete, Qt::ControlModifier},
             {Qt::Key_F5, Qt::NoModifier},
             {Qt::Key_F6, Qt::NoModifier},
             {Qt::Key_F7, Qt::NoModifier},
             {Qt::Key_A, Qt::NoModifier}}) {
        Key(key, modifiers);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off) << key;
        EXPECT_EQ(grid_->Editor(), nullptr) << key;
    }
    window->ClearTable();
    window->PasteLines();
    EXPECT_EQ(Rows(*main_), mainRows);
    EXPECT_EQ(Rows(*v2_), QStringList({"3-003 J2 2"}));
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // F8 starts the generation in every mode, as the AutoGen button does: it asks first, and
    // Cancel leaves every table as it was.
    const QString question = QStringLiteral(
        "***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
        "Auto Generate the Fixture Table?");
    // Three Cancel answers are queued: one for F8 in V2's window, one for F8 in V1's, and one for
    // MAIN's AutoGen button.
    for (int n = 0; n < 3; ++n) prompts.ExpectMessage(MsgResult::Cancel, question, MsgIcon::None);
    Key(Qt::Key_F8);
    EXPECT_EQ(prompts.Boxes().size(), 1u);
    window->Unload();
    Open(v1_);
    Key(Qt::Key_F8);
    Open(main_);
    window = dynamic_cast<frmFixtureTable*>(TableFormOf(main_->FixtureTable));
    window->Button("cmdAutoGen")->click();
    EXPECT_EQ(prompts.Boxes().size(), 3u);
    EXPECT_EQ(Rows(*main_), mainRows);
    EXPECT_EQ(Rows(*v2_), QStringList({"3-003 J2 2"}));
}

// PlayDetail records each connector name the dialog proposes and answers with the current value of
// answer.
TEST_F(FixtureWindowTest, MissingConnectorOpensTheAddNewDialogFromCellAndRow) {
    frmFixtureTable* window = Open(main_);
    QStringList proposed;
    QString answer = "CANCEL";
    ASSERT_NO_FATAL_FAILURE(PlayDetail(*main_->ConnectorTable, proposed, answer));
    // The cell: Cancel keeps the typed connector in the open cell, without a message.
    EditCell(2, 1, "J9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(proposed, QStringList({"J9"}));
    ASSERT_NE(grid_->Editor(), nullptr);
    EXPECT_EQ(grid_->Editor()->text(), "J9");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(*main_).at(1), "0-006 J1 2");

    // The row: a stored connector that is gone is offered again when the row is written.
    main_->FixtureTable->gridarray.Set(2, 1, Variant(QStringLiteral("J8")));
    EditCell(2, 2, "3");
    Key(Qt::Key_Down);
    EXPECT_EQ(proposed.last(), "J8");
    EXPECT_EQ(Rows(*main_).at(1), "0-006 J8 2");
    EXPECT_TRUE(grid_->DataChanged());
    answer = "OK";
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows(*main_).at(1), "0-006 J8 3");
    EXPECT_EQ(main_->ConnectorTable->gridarray.RowCount(), 4);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    (void)window;
}

TEST_F(FixtureWindowTest, RowCommandsUseTheFixtureTexts) {
    frmFixtureTable* window = Open(main_);
    // A new row may not leave an empty TestPoint.
    window->cmdAdd_Click();
    // Tab on the untouched add-new line only moves to Connector. Once "J1" is typed, leaving an
    // empty TestPoint is refused.
    Key(Qt::Key_Tab);  // nothing typed yet: no new row, nothing asked
    EXPECT_EQ(grid_->Col(), 1);
    Type("J1");
    Key(Qt::Key_Backtab);
    ASSERT_EQ(grid_->Col(), 0);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Value must be Entered!");
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid_->Col(), 0);
    }
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows(*main_).size(), 2);
    PromptScript prompts;
    grid_->setFocus();
    grid_->SetBookmark(1);
    // With no selection, Ctrl+Delete asks the singular question. With rows 2 and 1 selected,
    // cmdDelete_Click asks the plural one. Every question is answered with Cancel, so both rows
    // remain.
    prompts.ExpectMessage(MsgResult::Cancel, "Delete Fixture Record?");
    Key(Qt::Key_Delete, Qt::ControlModifier);
    grid_->SelectorClicked(2, Qt::NoModifier);
    grid_->SelectorClicked(1, Qt::ControlModifier);
    window->CopyLines();
    // Here row 2's cells come before row 1's in the copy buffer.
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'),
              "$CopyData~2~6~0-006~J1~2~0-005~J1~1~~");
    prompts.ExpectMessage(MsgResult::Cancel, "Delete Fixture Records?");
    window->cmdDelete_Click();
    prompts.ExpectMessage(MsgResult::Cancel, "Clear Fixture Table?");
    window->ClearTable();
    EXPECT_EQ(Rows(*main_).size(), 2);
}

// V1 gets 300 rows, and r % 128 keeps each test point within 0..127. The MAIN split follows the
// grid's vertical scroll bar, whether it is set directly or moved by PageDown.
TEST_F(FixtureWindowTest, TheMainSplitScrollsWithTheGrid) {
    CFixtureTable& table = *v1_->FixtureTable;
    table.ReDimGrid(300, CFixtureTable::kColumns);
    for (int r = 1; r <= 300; ++r) {
        table.gridarray.Set(r, 0, Variant(CFixtureTable::GetTestPoint(QString::number(r % 128))));
    }
    frmFixtureTable* window = Open(v1_);
    grid_->verticalScrollBar()->setValue(120);
    EXPECT_EQ(MainSplit(*window)->verticalScrollBar()->value(), 120);
    QTest::keyClick(grid_, Qt::Key_PageDown);
    EXPECT_EQ(MainSplit(*window)->verticalScrollBar()->value(),
              grid_->verticalScrollBar()->value());
    // The split keeps to MAIN's two columns through a reset of the array.
    table.ReDimGrid(10, CFixtureTable::kColumns);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(MainSplit(*window)->isColumnHidden(c), c < 5) << c;
        EXPECT_EQ(grid_->isColumnHidden(c), c > 2) << c;
    }
}

}  // namespace
