/*
 * Tests the Connectors table window of MAIN. It covers its columns and buttons, column visibility
 * driven by the parameters and the wizard mode, and F5 connector naming. It also checks the Pins
 * Qty default and how the Switches table follows the connector rows. Committing or deleting a
 * connector row adds or removes its switch rows, while paste and clear leave them alone. Edit
 * Switches opens the Switches window on the right row. Rows are built and read through the
 * ConnectorWindowsFixture helpers, and the grid is driven by keys and button handlers.
 */
#include <QPushButton>
#include <QScrollBar>

#include "ConnectorWindowsFixture.h"
#include "HeadlessTableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "model/modNetlists.h"

namespace {

// The Connectors window of MAIN, "Switches" 1, "SwitchType" 1.
class ConnectorWindowTest : public ConnectorWindowsFixture {
protected:
    void SetUp() override {
        ConnectorWindowsFixture::SetUp();
        window_ = Open<frmConnectorTable>(Connectors());
        ASSERT_NE(window_, nullptr);
    }
    // Hidden grid columns 2..5 as "2345" digits, "-" for a shown one.
    static QString Hidden(TableGrid* grid) {
        QString hidden;
        for (int col = 2; col <= 5; ++col) {
            hidden += grid->isColumnHidden(col) ? QChar(u'0' + col) : QChar(u'-');
            const auto mode = grid->horizontalHeader()->sectionResizeMode(col);
            EXPECT_EQ(mode == QHeaderView::Fixed, grid->isColumnHidden(col)) << col;
        }
        return hidden;
    }
    // Types a new connector row at the add-new line and commits it.
    void AddConnector(const QString& name, const QString& switches) {
        window_->cmdAdd_Click();
        Type(name);
        Key(Qt::Key_Tab);
        Type(QStringLiteral("4"));
        Key(Qt::Key_Tab);
        if (!switches.isEmpty()) Type(switches);
        ASSERT_TRUE(grid_->CommitEdit());
    }
    void ChangeSwitchCount(int row, const QString& count) {
        EditCell(row, 2, count);
        ASSERT_TRUE(grid_->CommitEdit());
    }

    frmConnectorTable* window_ = nullptr;
};

TEST_F(ConnectorWindowTest, ShowsItsColumnsAndButtons) {
    EXPECT_EQ(window_->TableIndex(), 3);
    EXPECT_EQ(window_->SubWindow()->windowTitle(), "Connectors");
    const QStringList captions = {"Connector",  "Pins Qty",       "Switches Qty", "Lamp Board",
                                  "Lamp Point", "Grid          ", "Sequence",     "Netlist"};
    // The widths are in twips and are rounded to pixels: 1535 / 15 = 102.3, which gives 102.
    const int widths[] = {1535, 1376, 1826, 1667, 1614, 3810};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        if (c < 6) {
            EXPECT_EQ(grid_->columnWidth(c), qRound(widths[c] / 15.0)) << c;
        }
    }
    EXPECT_TRUE(grid_->isColumnHidden(6));
    EXPECT_TRUE(grid_->isColumnHidden(7));
    const std::initializer_list<ButtonText> buttons = {
        {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
        {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
        {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
        {"cmdNext", "Next\nF5", "Next Connector name (F5)"},
        {"cmdEdit", "Edit\nSwitches", "Edit Switches table"},
    };
    ExpectButtons(*window_, buttons);
    // The Connectors window has no cmdSame button.
    EXPECT_EQ(window_->Button(QStringLiteral("cmdSame")), nullptr);
    // An open edit disables all five.
    Key(Qt::Key_F5);
    for (const ButtonText& b : buttons) {
        EXPECT_FALSE(window_->Button(QString::fromLatin1(b.name))->isEnabled()) << b.name;
    }
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window_->Button(QStringLiteral("cmdEdit"))->isEnabled());
}

// Each parameter shows its own columns: Switches column 2, LampPin columns 3 and 4, GridLocation
// column 5. Wizard mode hides all four whatever the parameters are. cmdEdit is shown exactly when
// Switches is 1, in wizard mode too. Column 6 is always fixed.
TEST_F(ConnectorWindowTest, VisibleColumnsFollowTheParameters) {
    struct Case {
        bool wizard;
        int switches, lampPin, gridLocation;
        const char* hidden;
    } cases[] = {
        {false, 0, 0, 0, "2345"}, {false, 1, 0, 0, "-345"}, {false, 0, 1, 0, "2--5"},
        {false, 0, 0, 1, "234-"}, {false, 1, 1, 0, "---5"}, {false, 1, 0, 1, "-34-"},
        {false, 0, 1, 1, "2---"}, {false, 1, 1, 1, "----"}, {true, 1, 1, 1, "2345"},
        {true, 0, 0, 0, "2345"},
    };
    for (const Case& c : cases) {
        HeadlessTableWindowHost::Installed().WizardMode = c.wizard;
        Param("Switches", c.switches);
        Param("LampPin", c.lampPin);
        Param("GridLocation", c.gridLocation);
        window_->SetVisibleColumns();
        EXPECT_EQ(Hidden(grid_), c.hidden) << c.wizard << c.switches << c.lampPin << c.gridLocation;
        EXPECT_EQ(window_->Button(QStringLiteral("cmdEdit"))->isVisibleTo(window_),
                  c.switches == 1);
        EXPECT_EQ(grid_->horizontalHeader()->sectionResizeMode(6), QHeaderView::Fixed);
    }
    // Wizard mode is reset here, so the rest of the test runs outside it.
    HeadlessTableWindowHost::Installed().WizardMode = false;
    // "Switches" other than 0 and 1 leaves the button as it was.
    Param("Switches", 1);
    window_->SetVisibleColumns();
    // A value of 2 hides column 2 but leaves cmdEdit as the previous call set it, visible.
    Param("Switches", 2);
    window_->SetVisibleColumns();
    EXPECT_TRUE(window_->Button(QStringLiteral("cmdEdit"))->isVisibleTo(window_));
    EXPECT_TRUE(grid_->isColumnHidden(2));
}

// A second netlist's window reads the parameters again each time it is shown, even though
// SetVisibleColumns was called only on the current window. With LampPin now 0 it hides columns 3
// and 4.
TEST_F(ConnectorWindowTest, AWindowShownAgainHasTheColumnsOfTheParametersNow) {
    std::shared_ptr<CNetList> second = AddNetlistData(QStringLiteral("SECOND"));
    ASSERT_NE(second, nullptr);
    auto* other = dynamic_cast<frmConnectorTable*>(TableFormOf(second->ConnectorTable));
    ASSERT_NE(other, nullptr);
    other->Show();
    EXPECT_EQ(Hidden(other->Grid()), "----");
    other->Hide();
    Param("LampPin", 0);
    window_->SetVisibleColumns();  // the settings dialog reaches the current netlist's only
    other->Show();
    EXPECT_EQ(Hidden(other->Grid()), "-34-");
}

// F5 takes the last row's name and increments its last character. An empty table gives "P1", "P9"
// gives "P:", "J10" gives "J11", and "12" gives "13", while "AZ" stays "AZ". The modifiers do not
// change the result. The cursor lands in Pins Qty with the edit open.
TEST_F(ConnectorWindowTest, NextNamesConnectorsOnFromTheLastOne) {
    struct Case {
        const char* last;  // nullptr: empty table
        Qt::KeyboardModifiers modifiers;
        const char* next;
    } cases[] = {
        {nullptr, Qt::NoModifier, "P1"},     {"P9", Qt::ShiftModifier, "P:"},
        {"J10", Qt::ControlModifier, "J11"}, {"AZ", Qt::NoModifier, "AZ"},
        {"12", Qt::NoModifier, "13"},
    };
    for (const Case& c : cases) {
        Connectors().ReDimGrid(0, CConnectorTable::kColumns);
        if (c.last) {
            const int r = Connectors().gridarray.AppendRow();
            Connectors().gridarray.Set(r, 0, Variant(QString::fromLatin1(c.last)));
        }
        grid_->setFocus();
        Key(Qt::Key_F5, c.modifiers);
        EXPECT_EQ(grid_->ColumnText(0), c.next) << c.next;
        EXPECT_EQ(grid_->Col(), 1);
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        Key(Qt::Key_Escape);
    }
}

// On a new row, a Pins Qty that was never touched, or was typed and erased, is written as "0". On
// an existing row an emptied Pins Qty fails with error 13, the editor stays open, and Escape keeps
// the stored "0".
TEST_F(ConnectorWindowTest, PinsOfANewRowDefaultToZeroAndOfAnOldRowAreRequired) {
    Key(Qt::Key_F5);
    Key(Qt::Key_Tab);  // past the untouched Pins Qty
    EXPECT_EQ(grid_->ColumnText(1), "0");
    ASSERT_TRUE(grid_->CommitEdit());
    EXPECT_EQ(Cell(Connectors(), 1, 1), "0");
    // Typed and erased again on a new row: no pins either.
    Key(Qt::Key_F5);
    Type("7");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->ColumnText(1), "0");
    ASSERT_TRUE(grid_->CommitEdit());
    // An existing row's Pins Qty cannot be emptied.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Numeric value must be Entered!"),
                          std::nullopt, QStringLiteral("VORN Error - 13"));
    EditCell(1, 1, QString());
    Key(Qt::Key_Tab);
    EXPECT_NE(grid_->Editor(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(Connectors(), 1, 1), "0");
}

// Committing a switch count adds or removes rows so that the Switches table matches it. Going from
// 3 to 1 drops J1 DS2 and DS3. Going back to 3 puts them again after J1 DS1, ahead of J2's row. An
// empty count is stored as "0" and removes all of J1's rows.
TEST_F(ConnectorWindowTest, CommittedRowsKeepTheirSwitchRows) {
    AddConnector("J1", "3");
    EXPECT_EQ(SwitchRows(), QStringList({"J1 DS1 COM", "J1 DS2 COM", "J1 DS3 COM"}));
    AddConnector("J2", "1");
    ChangeSwitchCount(1, "1");
    EXPECT_EQ(SwitchRows(), QStringList({"J1 DS1 COM", "J2 DS1 COM"}));
    ChangeSwitchCount(1, "3");
    EXPECT_EQ(SwitchRows(), QStringList({"J1 DS1 COM", "J1 DS2 COM", "J1 DS3 COM", "J2 DS1 COM"}));
    ChangeSwitchCount(1, "");
    EXPECT_EQ(Cell(Connectors(), 1, 2), "0");
    EXPECT_EQ(SwitchRows(), QStringList({"J2 DS1 COM"}));
    // A renamed connector gets rows of its own; the old name's rows stay.
    ChangeSwitchCount(1, "1");
    EditCell(1, 0, "J5");
    ASSERT_TRUE(grid_->CommitEdit());
    EXPECT_EQ(SwitchRows(), QStringList({"J2 DS1 COM", "J1 DS1 COM", "J5 DS1 COM"}));

    // One common per switch names each common after its switch.
    Param("SwitchType", 3);
    AddConnector("J3", "2");
    EXPECT_EQ(SwitchRows().mid(3), QStringList({"J3 DS1 DS1-", "J3 DS2 DS2-"}));

    // Without switches the Switches table is left alone.
    Param("Switches", 0);
    const QStringList before = SwitchRows();
    AddConnector("J4", "");
    ChangeSwitchCount(1, "5");
    EXPECT_EQ(SwitchRows(), before);
    EXPECT_TRUE(State().DocumentModified());
}

TEST_F(ConnectorWindowTest, DeletedConnectorsTakeTheirSwitchRows) {
    enum Path { CurrentRow, Selection, Cut };
    // The expected rows are the same for Switches 1 and 0, so deleting a connector removes its
    // switch rows whatever that parameter is.
    for (int switches : {1, 0}) {
        for (Path path : {CurrentRow, Selection, Cut}) {
            SetConnectors({{"J1", 2}, {"J2", 1}, {"J3", 1}});
            // A row whose name only differs in case or blanks is another connector's.
            RecordArray& w = Switches().gridarray;
            const int r = w.AppendRow();
            w.Set(r, 0, Variant(QStringLiteral("j2")));
            w.Set(r, 1, Variant(QStringLiteral("DS9")));
            Param("Switches", switches);
            window_->SetFocus();
            PromptScript prompts;
            if (path == CurrentRow) {
                // The single-row path deletes J2 at the cursor. The other two paths select J2 and
                // J1 and delete or cut both.
                grid_->SetBookmark(2);
                prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Connector Record?"));
                window_->cmdDelete_Click();
            } else {
                ClickSelector(2);
                ClickSelector(1, Qt::ControlModifier);
                if (path == Selection) {
                    prompts.ExpectMessage(MsgResult::OK,
                                          QStringLiteral("Delete Connector Records?"));
                    window_->cmdDelete_Click();
                } else {
                    window_->CutLines();
                }
            }
            const QStringList expected =
                path == CurrentRow
                    ? QStringList({"J1 DS1 COM", "J1 DS2 COM", "J3 DS1 COM", "j2 DS9 "})
                    : QStringList({"J3 DS1 COM", "j2 DS9 "});
            EXPECT_EQ(SwitchRows(), expected) << switches << path;
        }
    }
    // Cancel keeps the connector and its switches.
    SetConnectors({{"J1", 2}});
    grid_->SetBookmark(1);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Connector Record?"));
    window_->cmdDelete_Click();
    EXPECT_EQ(Connectors().gridarray.RowCount(), 1);
    EXPECT_EQ(SwitchRows().size(), 2);
}

// The copy buffer is set directly. Pasting after cmdAdd_Click appends J7 as row 2 with grid
// location "A1", and ClearTable empties the table; the switch rows are the same after each step.
TEST_F(ConnectorWindowTest, PasteAndClearLeaveTheSwitchesAlone) {
    SetConnectors({{"J1", 2}});
    const QStringList before = SwitchRows();
    TableWindowState::Current().CopyBuffer =
        QString("$CopyData~3~12~J7~4~3~0~0~A1~J8~2~1~0~0~~~").split('~');
    window_->cmdAdd_Click();
    window_->PasteLines();
    EXPECT_EQ(Connectors().gridarray.RowCount(), 3);
    EXPECT_EQ(Cell(Connectors(), 2, 0), "J7");
    EXPECT_EQ(Cell(Connectors(), 2, 5), "A1");
    EXPECT_EQ(SwitchRows(), before);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear Connectors Table?"));
    window_->ClearTable();
    EXPECT_EQ(Connectors().gridarray.RowCount(), 0);
    EXPECT_EQ(SwitchRows(), before);
}

// Edit Switches shows the Switches window with column 1 current and the cursor on its top row on
// screen. A window never shown has row 1 there. A window scrolled to row 30 has row 30 there, even
// though its cursor was on row 31.
TEST_F(ConnectorWindowTest, EditSwitchesShowsTheSwitchesOnTheirNames) {
    struct Case {
        int switches;
        int current;   // the Switches window's cursor row before the click (0: never shown)
        int firstRow;  // and its top row on screen
    } cases[] = {
        {2, 0, 1},     // a fresh window: its first row
        {60, 31, 30},  // a scrolled window: the top row on screen, where the user looks
    };
    for (const Case& c : cases) {
        SetConnectors({{"J1", c.switches}});
        frmSwitchTable* switches = SwitchWindow();
        if (c.current > 0) {
            switches->Show();
            Settle();  // laid out: the grid can scroll
            switches->Grid()->SetBookmark(c.current);
            // The scroll bar counts one per row from value 0 at row 1, so the value 29 puts row 30
            // at the top.
            switches->Grid()->verticalScrollBar()->setValue(c.firstRow - 1);  // one row a step
            ASSERT_EQ(switches->Grid()->FirstRow(), c.firstRow);
        }
        window_->Button(QStringLiteral("cmdEdit"))->click();
        ASSERT_TRUE(switches->IsVisible());
        EXPECT_EQ(switches->Grid()->Col(), 1) << c.switches;
        EXPECT_EQ(switches->Grid()->Bookmark(), c.firstRow) << c.switches;
    }
}

}  // namespace
