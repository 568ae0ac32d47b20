#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMdiArea>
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
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmPinTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

// MAIN's Pins window in a plain MDI area: connectors J1 and "1" of 12 pins, wires W1..W6, the
// fixture J1/1 on 0-000 and J1/2 on 0-001, and the pin rows (J1 1 W1) (J1 2 W2).
class PinWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        scriptedDetails_ = {CWireTable::kKind, CConnectorTable::kKind};
        TableWindowFixture::SetUp();
        Fill(*main_, {"J1", "1"}, {"0-000 J1 1", "0-001 J1 2"});
        SetRows({"J1 1 W1", "J1 2 W2"});
        window_ = Open<frmPinTable>(*main_->PinTable);
        ASSERT_NE(window_, nullptr);
    }

    // Connectors of 12 pins, wires W1..W6 and fixture rows "point connector pin".
    static void Fill(CNetList& netlist, const QStringList& connectors, const QStringList& fixture) {
        CConnectorTable& c = *netlist.ConnectorTable;
        c.ReDimGrid(int16_t(connectors.size()), c.gridColumns);
        for (int r = 1; r <= connectors.size(); ++r) {
            c.AddRecord_v1(int16_t(r), connectors[r - 1], 12, 0, 0, 0, "", 0, 0);
        }
        CWireTable& w = *netlist.WireTable;
        w.ReDimGrid(6, w.gridColumns);
        for (int r = 1; r <= 6; ++r) {
            w.AddRecord_v1(int16_t(r), QStringLiteral("W%1").arg(r), "(none)", 0, 0, "(none)");
        }
        CFixtureTable& f = *netlist.FixtureTable;
        f.ReDimGrid(int16_t(fixture.size()), f.gridColumns);
        for (int r = 1; r <= fixture.size(); ++r) {
            const QStringList p = fixture[r - 1].split(' ');
            f.AddRecord_v1(int16_t(r), p[0], Variant(p[1]), Variant(p[2]), 0, 0);
        }
    }
    RecordArray& Array() { return main_->PinTable->gridarray; }
    // Rows "connector pin wire" (test points left as they are).
    static void SetRows(RecordArray& array, const QStringList& rows) {
        array.ReDim(0, CPinTable::kColumns);
        for (const QString& row : rows) {
            const QStringList f = row.split(' ');
            const int r = array.AppendRow();
            for (int c = 0; c < f.size(); ++c) array.Set(r, c, Variant(f[c]));
        }
    }
    void SetRows(const QStringList& rows) { SetRows(Array(), rows); }
    static QStringList Rows(const RecordArray& array) {
        QStringList rows;
        for (int r = 1; r <= array.RowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < 4; ++c) f << array.At(r, c).ToString();
            rows << f.join(' ');
        }
        return rows;
    }
    QStringList Rows() { return Rows(Array()); }
    HeadlessDetailForm* Dialog(CTable& table) {
        return dynamic_cast<HeadlessDetailForm*>(DetailFormOf(table));
    }

    frmPinTable* window_ = nullptr;
};

TEST_F(PinWindowTest, ShowsItsColumnsAndNumberingButtons) {
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(window_->Caption(), "Pins");
    EXPECT_EQ(window_->TableIndex(), 6);
    const QStringList captions = {"Connector", "Pin", "Wire", "Test Point"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    }
    EXPECT_TRUE(grid_->isColumnHidden(4));
    EXPECT_TRUE(grid_->isColumnHidden(5));
    EXPECT_FALSE(grid_->model()->flags(grid_->model()->index(0, 3)) & Qt::ItemIsEditable);
    ExpectButtons(*window_, {
                                {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
                                {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
                                {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
                                {"cmdNextPin", "Next Pin\nF5", "Next pin in same connector (F5)"},
                                {"cmdSamePin", "Same Pin\nF6", "Same pin in same connector (F6)"},
                                {"cmdNewPin", "New Pin\nF7", "New pin in same connector (F7)"},
                            });
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Delete Pin Record?");
    grid_->SetBookmark(1);
    window_->cmdDelete_Click();
    prompts.ExpectMessage(MsgResult::Cancel, "Clear Pins Table?");
    window_->ClearTable();
    EXPECT_EQ(Rows(), QStringList({"J1 2 W2 "}));
}

TEST_F(PinWindowTest, CellChecksFillTheTestPointAndWarnOfRepeatedPins) {
    // An emptied wire is "(none)".
    EditCell(1, 2, "");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->ColumnText(2), "(none)");
    EXPECT_EQ(grid_->ColumnText(3), "0-000");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(0), "J1 1 (none) 0-000");

    // A pin without fixture row has no test point.
    EditCell(2, 1, "7");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->ColumnText(3), "NONE");
    Key(Qt::Key_Up);
    EXPECT_EQ(Rows().at(1), "J1 7 W2 NONE");

    // One other row with the pin: Double; two: Multiple; the test point stays as it was.
    SetRows({"J1 1 W1", "J1 2 W2", "J1 3 W3"});
    EditCell(3, 1, "1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(StatusText(), "Adding Connector/Pin as Double");
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(2), "J1 1 W3 ");
    EditCell(2, 1, "1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(StatusText(), "Adding Connector/Pin as Multiple");
    Key(Qt::Key_Escape);

    // Any other code is shown and refused.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Valid value must be entered!", std::nullopt,
                          "VORN Error - 12");
    EditCell(1, 1, "");
    Key(Qt::Key_Tab);
    EXPECT_NE(grid_->Editor(), nullptr);
    Key(Qt::Key_Escape);
}

TEST_F(PinWindowTest, AMissingConnectorOrWireOpensItsAddNewDialog) {
    HeadlessDetailForm* connectors = Dialog(*main_->ConnectorTable);
    HeadlessDetailForm* wires = Dialog(*main_->WireTable);
    ASSERT_TRUE(connectors && wires);
    QStringList shown;
    QString result = QStringLiteral("CANCEL");
    for (HeadlessDetailForm* dialog : {connectors, wires}) {
        dialog->OnShow = [&](HeadlessDetailForm& d) {
            shown << d.Text(0);
            EXPECT_TRUE(PromptsUp::Any());
            if (&d == connectors) d.SetText(1, QStringLiteral("12"));
            d.ResultText = result;
        };
    }
    // At the cell: Cancel refuses without a message, OK adds and accepts.
    EditCell(1, 0, "J9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    result = QStringLiteral("OK");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    EXPECT_EQ(main_->ConnectorTable->gridarray.RowCount(), 3);
    Key(Qt::Key_Tab);
    Type("W9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(main_->WireTable->gridarray.RowCount(), 7);
    Key(Qt::Key_Down);
    // Values taken through a dialog leave the test point to a later grid focus: the first one
    // after the dialog recomputes no point (row 2's is not filled in either), the next does.
    EXPECT_EQ(Rows().at(0), "J9 1 W9 ");
    EXPECT_EQ(shown, QStringList({"J9", "J9", "W9"}));
    auto* elsewhere = new QLineEdit(area_.get());
    elsewhere->show();
    for (const char* row : {"J1 2 W2 ", "J1 2 W2 0-001"}) {
        {
            const PromptsUp up;  // as under a box: the focus goes away without a question
            elsewhere->setFocus();
        }
        grid_->setFocus();
        EXPECT_EQ(Rows().at(1), row);
    }

    // At the row: a connector that went missing since.
    shown.clear();
    result = QStringLiteral("CANCEL");
    Array().Set(2, 0, Variant(QStringLiteral("JX")));
    EditCell(2, 2, "W5");
    Key(Qt::Key_Up);
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_TRUE(grid_->DataChanged());
    result = QStringLiteral("OK");
    Key(Qt::Key_Up);
    EXPECT_EQ(grid_->Bookmark(), 1);
    EXPECT_EQ(Rows().at(1), "JX 2 W5 NONE");
    EXPECT_EQ(shown, QStringList({"JX", "JX"}));

    // A pasted row names its missing connector; no dialog there.
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Connector Name Does Not Exist!", std::nullopt,
                          "VORN Error - 30");
    TableWindowState::Current().CopyBuffer = QString("$CopyData~6~4~J7~1~W6~0-000~~").split('~');
    window_->cmdAdd_Click();
    window_->PasteLines();
    // The refused row stays to be mended, as the row being typed.
    EXPECT_EQ(ShownRows(4).last(), "J7 1 W6 0-000");
    EXPECT_EQ(Rows().last(), "   ");
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(PinWindowTest, NumberingKeysStartARowInTheLastConnector) {
    struct Case {
        QStringList rows;
        Qt::Key key;
        const char* connector;
        const char* pin;  // nullptr: F7, the cursor waits in Pin
    } cases[] = {
        {{}, Qt::Key_F7, "1", nullptr},       {{}, Qt::Key_F5, "1", "1"},
        {{}, Qt::Key_F6, "1", "1"},           {{"J1 9 W1"}, Qt::Key_F5, "J1", "10"},
        {{"J1 9 W1"}, Qt::Key_F6, "J1", "9"}, {{"J1 A5 W1"}, Qt::Key_F5, "J1", "A6"},
    };
    for (const auto& c : cases) {
        SetRows(c.rows);
        grid_->setFocus();
        Key(c.key);
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started);
        EXPECT_EQ(grid_->ColumnText(0), c.connector);
        EXPECT_EQ(grid_->Col(), c.pin ? 2 : 1) << c.connector << c.pin;
        if (c.pin) {
            EXPECT_EQ(grid_->ColumnText(1), c.pin);
        }
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        EXPECT_FALSE(window_->Button("cmdNewPin")->isEnabled());
        Key(Qt::Key_Escape);
    }
    // The Pin of a new row must be entered.
    SetRows({"J1 9 W1"});
    Key(Qt::Key_F7);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Value must be Entered!", std::nullopt, "VORN-QEX");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    Type("4");
    Key(Qt::Key_Tab);
    Type("W4");
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().last(), "J1 4 W4 NONE");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
}

TEST_F(PinWindowTest, PastedPinsAreCheckedAgainstTheirOwnConnector) {
    QStringList full;
    for (int pin = 1; pin <= 12; ++pin) full << QStringLiteral("J1 %1 W1").arg(pin);
    SetRows(full);
    grid_->SetBookmark(12);
    TableWindowState::Current().CopyBuffer =
        QString("$CopyData~6~8~J1~13~W2~~J1~14~W3~~").split('~');
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK);  // J1 has 12 pins: the 13th is refused
        window_->PasteLines();
    }
    // The paste stopped at the refused row, which stays above row 12 for the user to mend, as
    // the row being typed.
    EXPECT_EQ(Array().RowCount(), 13);
    EXPECT_EQ(grid_->Bookmark(), 12);
    EXPECT_EQ(ShownRows(4).at(11), "J1 13 W2 ");
    EXPECT_EQ(Rows().at(11), "   ");
    EXPECT_EQ(grid_->Col(), 1);
}

TEST_F(PinWindowTest, GridFocusRecomputesEveryNetlistsTestPoints) {
    // B has its own fixture; C is linked to MAIN's.
    auto b = AddNetlistData(QStringLiteral("B"));
    auto c = AddNetlistData(QStringLiteral("C"));
    ASSERT_TRUE(b && c);
    Fill(*b, {"J1"}, {"1-005 J1 1"});
    Fill(*c, {"J1"}, {});
    c->FixtureTable->gridMain = true;
    SetRows(b->PinTable->gridarray, {"J1 1 W1 old", "J1 2 W2 old"});
    SetRows(c->PinTable->gridarray, {"J1 2 W1 old"});
    SetRows({"J1 1 W1 old", "J1 2 W2 old"});
    auto* other = new QLineEdit(area_.get());
    other->show();
    other->setFocus();
    grid_->setFocus();
    EXPECT_EQ(Rows(), QStringList({"J1 1 W1 0-000", "J1 2 W2 0-001"}));
    EXPECT_EQ(Rows(b->PinTable->gridarray), QStringList({"J1 1 W1 1-005", "J1 2 W2 NONE"}));
    EXPECT_EQ(Rows(c->PinTable->gridarray), QStringList({"J1 2 W1 0-001"}));

    // Coming back to a row in edit: the points are refreshed, the edit stays.
    EditCell(1, 2, "W5");
    Key(Qt::Key_Tab);
    main_->FixtureTable->gridarray.Set(2, CFixtureTable::colTestPoint, Variant("0-077"));
    {
        PromptScript prompts;
        const PromptsUp up;  // as under a box: the focus goes away without a question
        other->setFocus();
    }
    grid_->setFocus();
    EXPECT_EQ(Array().At(2, 3).ToString(), "0-077");
    EXPECT_TRUE(grid_->DataChanged());
    EXPECT_EQ(grid_->ColumnText(2), "W5");
    Key(Qt::Key_Escape);
}

}  // namespace
