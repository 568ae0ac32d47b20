/*
 * Tests the Groups window by driving a frmGroupTable with keys, button handlers and scripted
 * message boxes, then reading the group table's RecordArray directly. SetUp fills the colour and
 * connector tables, seeds seven group rows and opens the window. Every test starts from that
 * state. SetRows and Rows write and read the array with 1-based rows and five text columns. NewRow
 * types a new row through the keyboard. Each PromptScript expectation is registered before the
 * action that raises its box.
 */
#include "TableWindowFixture.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmGroupTable.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"

namespace {

// The Groups window of MAIN over connectors J1 (4 pins) and J2 (8 pins), the colours BLACK,
// BLUE and RED, and the rows of groups 1 to 4 below.
class GroupWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        // The Add New Connector dialog answers by script.
        scriptedDetails_ = {CConnectorTable::kKind};
        // main_ is dereferenced only after the base SetUp, which comes after scriptedDetails_ is
        // assigned.
        TableWindowFixture::SetUp();
        CColorTable& colors = *main_->ColorTable;
        colors.ReDimGrid(3, colors.gridColumns);
        const char* names[] = {"BLACK", "BLUE", "RED"};
        for (int r = 1; r <= 3; ++r) {
            // Column 0 holds the number 1..3 and column 1 the name, so typing "*1" later resolves
            // to BLACK.
            colors.gridarray.Set(r, 0, Variant(int16_t(r)));
            colors.gridarray.Set(r, 1, Variant(QString::fromLatin1(names[r - 1])));
        }
        CConnectorTable& connectors = *main_->ConnectorTable;
        connectors.ReDimGrid(2, connectors.gridColumns);
        // The third argument is the pin count used by the pin checks: J1 takes 4 pins, J2 takes 8.
        connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 0, 0);
        connectors.AddRecord_v1(2, "J2", 8, 0, 0, 0, "", 0, 0);
        // Group 1's first row carries RED/BLUE. Groups 2 to 4 start without colours, and their
        // last rows hold "", BLUE and "(none)"; the colour tests rely on this.
        SetRows({{"1", "J1", "1", "RED", "BLUE"},
                 {"1", "J1", "2", "BLACK", ""},
                 {"2", "J2", "1", "", ""},
                 {"3", "J2", "2", "", ""},
                 {"3", "J2", "3", "BLUE", ""},
                 {"4", "J2", "4", "", ""},
                 {"4", "J2", "5", "(none)", ""}});
        window_ = Open<frmGroupTable>(*main_->GroupTable);
        ASSERT_NE(window_, nullptr);
    }

    RecordArray& Array() { return main_->GroupTable->gridarray; }
    void SetRows(std::initializer_list<std::array<const char*, 5>> rows) {
        // Redimensioning to zero rows empties the table; AppendRow then returns each new 1-based
        // row index.
        main_->GroupTable->ReDimGrid(0, CGroupTable::kColumns);
        for (const auto& row : rows) {
            const int r = Array().AppendRow();
            for (int c = 0; c < 5; ++c) Array().Set(r, c, Variant(QString::fromLatin1(row[c])));
        }
    }
    // Empty cells leave double spaces in the joined text, so "1 J2 2  " is a row with both colours
    // empty.
    QStringList Rows() {
        QStringList rows;
        for (int r = 1; r <= Array().RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) cells << Array().At(r, c).ToString();
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }
    // A new row at the end: group, connector and pin typed, the cursor left in Base Color.
    void NewRow(const QString& group, const QString& connector, const QString& pin) {
        // After the third Tab the cursor sits in Base Color, column 3.
        window_->cmdAdd_Click();
        Type(group);
        Key(Qt::Key_Tab);
        Type(connector);
        Key(Qt::Key_Tab);
        Type(pin);
        Key(Qt::Key_Tab);
    }

    frmGroupTable* window_ = nullptr;
};

TEST_F(GroupWindowTest, ShowsItsColumnsButtonsAndNoColor) {
    EXPECT_EQ(window_->Caption(), "Groups");
    EXPECT_EQ(window_->TableIndex(), 1);
    const QStringList captions = {"Group", "Connector", "Pin", "Base Color", "Stripe Color"};
    // Seven model columns, and only the five captioned ones are visible.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid_->isColumnHidden(c), c > 4) << c;
        if (c < 5) {
            EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        }
    }
    ExpectButtons(*window_, {
                                {"cmdNext", "Next\nF5", "Next Group number (F5)"},
                                {"cmdSame", "Same\nF6", "Same Group number (F6)"},
                                {"cmdEdit", "Edit\nColors", "Edit Colors table"},
                            });
    // An empty colour shows as "(none)" and stays empty.
    EXPECT_EQ(grid_->model()->index(1, 4).data().toString(), "(none)");
    EXPECT_EQ(Array().At(2, 4).ToString(), "");
    EXPECT_EQ(grid_->ValueItems(3).first(), "(none)");
}

TEST_F(GroupWindowTest, ColourCellsTakeANumberAndStoreNoColourForAnEmptyOne) {
    Goto(1, CGroupTable::colBaseColor);
    grid_->SetEditActive(true);
    grid_->Editor()->selectAll();
    // "*1" names colour number 1, which the cell replaces with its name BLACK.
    Type("*1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), CGroupTable::colStripeColor);  // the name went in and on
    EXPECT_EQ(grid_->ColumnText(CGroupTable::colBaseColor), "BLACK");
    grid_->SetEditActive(true);
    grid_->Editor()->selectAll();
    Key(Qt::Key_Delete);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_EQ(grid_->Col(), CGroupTable::colStripeColor);
    // The emptied stripe is written back as "(none)", unlike the seeded empty cells.
    EXPECT_EQ(Rows().at(0), "1 J1 1 BLACK (none)");
}

TEST_F(GroupWindowTest, ATypedGroupTakesTheColoursOfItsFirstRow) {
    // Group 1's first row supplies RED and BLUE to the new J2 pin 7 row.
    NewRow("1", "J2", "7");
    EXPECT_EQ(grid_->ColumnText(3), "RED");
    EXPECT_EQ(grid_->ColumnText(4), "BLUE");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().last(), "1 J2 7 RED BLUE");

    // Retyping an existing row's group replaces its colours.
    EditCell(2, 0, "2");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(1), "2 J1 2 (none) (none)");
}

TEST_F(GroupWindowTest, PinToAnEmptyBaseColorProposesTheGroupsLastColour) {
    struct Case {
        const char* group;
        const char* proposed;  // "" nothing proposed
    } cases[] = {{"3", "BLUE"}, {"2", ""}, {"4", ""}};
    // The first rows of groups 2, 3 and 4 have no colours; their last rows have BLUE, none
    // and "(none)".
    for (const auto& c : cases) {
        NewRow(c.group, "J2", "6");
        EXPECT_EQ(grid_->Col(), 3);
        // An empty proposed value means no editor text is expected and the cell stays blank.
        if (*c.proposed) {
            ASSERT_NE(grid_->Editor(), nullptr) << c.group;
            EXPECT_EQ(grid_->Editor()->text(), c.proposed) << c.group;
            EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        } else {
            EXPECT_EQ(grid_->ColumnText(3), "") << c.group;
        }
        // Escape drops the new row, which keeps the count at the seeded seven after all three
        // cases.
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(Array().RowCount(), 7);
}

TEST_F(GroupWindowTest, PinChecksCountTheRowsConnector) {
    // Four rows use every pin of J1, so pin 5 exceeds its 4 pins and raises code 20.
    SetRows({{"1", "J1", "1", "", ""},
             {"1", "J1", "2", "", ""},
             {"1", "J1", "3", "", ""},
             {"1", "J1", "4", "", ""}});
    struct Case {
        const char* pin;
        int code;
        const char* text;
    } cases[] = {
        {"5", 20, "This Pin Exceeds the Maximum Number of Pins"},
    };
    for (const auto& c : cases) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, c.text, std::nullopt,
                              QStringLiteral("VORN Error - %1").arg(c.code));
        NewRow("1", "J1", c.pin);
        EXPECT_EQ(grid_->Col(), 2);
        Key(Qt::Key_Escape);
    }
    SetRows({{"1", "J2", "1", "", ""}, {"1", "J2", "2", "", ""}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "No Duplicate Connector/Pin Designations!", std::nullopt,
                          "VORN Error - 36");
    // Row 2's pin becomes 1, which row 1 already uses on J2, so the Tab raises code 36 and the
    // cursor stays in Pin.
    EditCell(2, 2, "1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 2);
    Key(Qt::Key_Escape);
    // Escape restores pin 2; the two trailing spaces are the empty colours.
    EXPECT_EQ(Rows().at(1), "1 J2 2  ");
}

TEST_F(GroupWindowTest, MissingConnectorOpensTheAddNewDialogAtCellAndRow) {
    QStringList proposed;
    QString answer = "CANCEL";
    // proposed collects each name the Add New Connector dialog is shown with, and answer sets its
    // result.
    ASSERT_NO_FATAL_FAILURE(PlayDetail(*main_->ConnectorTable, proposed, answer));
    EditCell(3, 1, "J9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(proposed, QStringList({"J9"}));
    ASSERT_NE(grid_->Editor(), nullptr);
    EXPECT_EQ(grid_->Editor()->text(), "J9");
    Key(Qt::Key_Escape);

    // A stored connector that is gone: the row check's own box, then the dialog.
    Array().Set(3, 1, Variant(QStringLiteral("J8")));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Connector Name Does Not Exist!");
    // With CANCEL, the Down is refused after the box and the dialog, and the stored row keeps
    // group 2.
    EditCell(3, 0, "5");
    Key(Qt::Key_Down);
    EXPECT_EQ(proposed.last(), "J8");
    EXPECT_EQ(Rows().at(2), "2 J8 1  ");
    // With OK the row is accepted; group 5 has no other rows, so both colours become "(none)".
    answer = "OK";
    prompts.ExpectMessage(MsgResult::OK, "Connector Name Does Not Exist!");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(2), "5 J8 1 (none) (none)");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(GroupWindowTest, NextAndSameNumberGroups) {
    grid_->SetBookmark(3);
    Key(Qt::Key_F6);  // Same on row 3: a row above it with row 2's group
    EXPECT_EQ(Array().RowCount(), 8);
    EXPECT_EQ(grid_->Bookmark(), 3);
    EXPECT_EQ(grid_->ColumnText(0), "1");
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Array().RowCount(), 7);

    struct Case {
        Qt::Key key;
        const char* group;
    } cases[] = {{Qt::Key_F5, "1"}, {Qt::Key_F6, "1"}};
    for (const auto& c : cases) {
        // An empty table gives F5 and F6 nothing to number from, and both start at group 1 with
        // the cursor in Connector.
        SetRows({});
        grid_->setFocus();
        Key(c.key);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started) << c.key;
        EXPECT_EQ(grid_->ColumnText(0), c.group) << c.key;
        EXPECT_EQ(grid_->Col(), 1);
        Key(Qt::Key_Escape);
    }
}

// The pin checks of pasted rows count the rows pasted before them (J1 holds 4 pins, 2 used).
TEST_F(GroupWindowTest, PastedPinsCountTheRowsPastedBeforeThem) {
    struct Case {
        const char* buffer;
        const char* message;  // nullptr: every row taken
        QStringList pasted;   // the refused row stays, last, as the row being typed
    } cases[] = {
        {"$CopyData~1~8~5~J1~3~RED~5~J1~3~RED~~",
         "No Duplicate Connector/Pin",
         {"5 J1 3 RED ", "5 J1 3 RED "}},
        {"$CopyData~1~12~5~J1~3~RED~5~J1~4~RED~5~J1~5~RED~~",
         "Exceeds the Maximum Number of Pins",
         {"5 J1 3 RED ", "5 J1 4 RED ", "5 J1 5 RED "}},
        {"$CopyData~1~8~5~J1~3~RED~5~J1~4~RED~~", nullptr, {"5 J1 3 RED ", "5 J1 4 RED "}},
    };
    for (const Case& c : cases) {
        SetRows({{"1", "J1", "1", "RED", "BLUE"}, {"1", "J1", "2", "BLACK", ""}});
        // The field after $CopyData matches the window's TableIndex 1, and the next one counts the
        // fields: 8 for two rows of four, 12 for three.
        TableWindowState::Current().CopyBuffer = QString(c.buffer).split('~');
        window_->cmdAdd_Click();
        PromptScript prompts;
        if (c.message) prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.message));
        window_->PasteLines();
        // The first two shown rows are the seeded ones, so mid(2) keeps only the pasted rows.
        EXPECT_EQ(ShownRows(5).mid(2), c.pasted) << c.buffer;
        // Escape discards the refused row, which was left as the row being typed.
        if (c.message) Key(Qt::Key_Escape);
    }
}

TEST_F(GroupWindowTest, RowCommandsCopyAndRequiredColumns) {
    SetRows({{"1", "J1", "1", "RED", "BLUE"}, {"1", "J1", "2", "BLACK", ""}});
    PromptScript prompts;
    grid_->SetBookmark(1);
    prompts.ExpectMessage(MsgResult::Cancel, "Delete Group Record?");
    // Ctrl+Delete on a single bookmarked row asks in the singular, and Cancel keeps the row.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    grid_->SelectorClicked(1, Qt::NoModifier);
    prompts.ExpectMessage(MsgResult::Cancel, "Delete Group Records?");
    window_->cmdDelete_Click();
    // Ctrl-clicking row 2 adds it to row 1's selection, so CopyLines copies both rows.
    grid_->SelectorClicked(2, Qt::ControlModifier);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'),
              "$CopyData~1~8~1~J1~1~RED~1~J1~2~BLACK~~");
    prompts.ExpectMessage(MsgResult::Cancel, "Clear Groups Table?");
    window_->ClearTable();

    // Pasted rows keep four fields; the stripe stays empty and shows "(none)".
    TableWindowState::Current().CopyBuffer =
        QString("$CopyData~1~8~5~J2~3~RED~5~J2~4~BLUE~~").split('~');
    window_->cmdAdd_Click();
    window_->PasteLines();
    // Both cancelled prompts left the two seeded rows, so the pasted rows follow at index 2.
    EXPECT_EQ(Rows().mid(2), QStringList({"5 J2 3 RED ", "5 J2 4 BLUE "}));
    // Model row 3 is the second pasted row; its empty stripe is shown as "(none)" but stored as
    // "".
    EXPECT_EQ(grid_->model()->index(3, 4).data().toString(), "(none)");

    // An empty Group of a new row may be left; an empty Connector may not.
    window_->cmdAdd_Click();
    // Tab out of an empty Group is allowed, and so is the Backtab back into it after J2 is typed.
    Key(Qt::Key_Tab);
    Type("J2");
    Key(Qt::Key_Backtab);
    ASSERT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    window_->cmdAdd_Click();
    Type("7");
    Key(Qt::Key_Tab);
    ASSERT_EQ(grid_->Col(), 1);
    // Leaving an empty Connector in a new row raises this box, and the cursor stays in column 1.
    prompts.ExpectMessage(MsgResult::OK, "Value must be Entered!");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    // Both new rows were escaped, so only the two seeded and two pasted rows remain.
    EXPECT_EQ(Array().RowCount(), 4);
}

}  // namespace
