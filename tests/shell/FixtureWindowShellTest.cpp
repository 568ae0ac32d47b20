// The Fixture Connections window and the fixture generation in the real main window.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "BusyPointerLog.h"
#include "DocumentTestAccess.h"
#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "WizardDouble.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmFixtureTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "shell/frmWizard.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

const QString kAutoGenQuestion = QStringLiteral(
    "***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
    "Auto Generate the Fixture Table?");

// An empty document with MAIN and a netlist V1 of its own, both with connector J1 (2 pins) and
// pin rows; V1 is current.
class FixtureInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "FIXTURE.qvf"));
        main_ = State().MainNetlist();
        QString name = QStringLiteral("V1");
        ASSERT_TRUE(AddNetlist(name));
        v1_ = GetNetlist(name);
        ASSERT_EQ(State().CurrentNetlist(), v1_);
        for (CNetList* netlist : {main_.get(), v1_.get()}) {
            CConnectorTable& connectors = *netlist->ConnectorTable;
            connectors.ReDimGrid(1, connectors.gridColumns);
            connectors.AddRecord_v1(1, "J1", 2, 0, 0, 0, "", 0, 0);
        }
        State().ParamList().SetVal(QStringLiteral("AutoStartTestPoint"), Variant("0-000"));
    }
    void TearDown() override {
        main_.reset();
        v1_.reset();
        ShellTest::TearDown();
    }
    static QStringList Rows(const CNetList& netlist) {
        QStringList rows;
        const RecordArray& a = netlist.FixtureTable->gridarray;
        for (int r = 1; r <= a.RowCount(); ++r) {
            rows << a.At(r, 0).ToString() + ' ' + a.At(r, 1).ToString() + ' ' +
                        a.At(r, 2).ToString();
        }
        return rows;
    }
    static void Pins(CNetList& netlist, const QStringList& pins) {
        CPinTable& table = *netlist.PinTable;
        table.ReDimGrid(int16_t(pins.size()), table.gridColumns);
        for (int r = 1; r <= pins.size(); ++r) {
            table.AddRecord_v1(int16_t(r), "J1", pins[r - 1], "(none)", 0, 0);
        }
    }
    static QStringList PinPoints(const CNetList& netlist) {
        QStringList points;
        const RecordArray& a = netlist.PinTable->gridarray;
        for (int r = 1; r <= a.RowCount(); ++r)
            points << a.At(r, CPinTable::colTestPoint).ToString();
        return points;
    }

    std::shared_ptr<CNetList> main_, v1_;
};

TEST_F(FixtureInMainWindow, TypedRowIsStoredCanonicalAndComparedWithMain) {
    CFixtureTable& mainFixture = *main_->FixtureTable;
    mainFixture.ReDimGrid(1, CFixtureTable::kColumns);
    mainFixture.AddRecord_v1(1, "0-005", "J1", "1", 0, 0);
    auto* window = dynamic_cast<frmFixtureTable*>(TableFormOf(v1_->FixtureTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    EXPECT_EQ(W().ActiveTableForm(), window);
    // Its own rows, under its own name.
    ASSERT_EQ(window->findChild<QLabel*>("SplitCaption0")->text(), v1_->NetlistName());
    TableGrid* grid = window->Grid();
    grid->setFocus();

    // F5 proposes the first test point and goes on to the Connector.
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(grid->ColumnText(0), "0-000");
    EXPECT_EQ(grid->Col(), 1);
    Type(grid, "J1");
    Key(grid, Qt::Key_Tab);
    Type(grid, "4");
    Key(grid, Qt::Key_Tab);
    ASSERT_EQ(Rows(*v1_), QStringList({"0-000 J1 4"}));
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);

    // A typed 5 is point 0-005, where MAIN has J1 1: the row is black; J1 2 there is red.
    const struct {
        const char* pin;
        QColor colour;
    } cases[] = {{"1", Qt::black}, {"2", Qt::red}};
    for (const auto& c : cases) {
        if (Rows(*v1_).size() == 2) {  // the row of the case before goes
            PromptScript prompts;
            grid->SetBookmark(2);
            prompts.ExpectMessage(MsgResult::OK, "Delete Fixture Record?");
            Key(grid, Qt::Key_Delete, Qt::ControlModifier);
        }
        Key(grid, Qt::Key_End, Qt::ControlModifier);
        Type(grid, "5");
        Key(grid, Qt::Key_Tab);
        Type(grid, "J1");
        Key(grid, Qt::Key_Tab);
        Type(grid, c.pin);
        Key(grid, Qt::Key_Return);
        ASSERT_EQ(Rows(*v1_).last(), QString("0-005 J1 ") + c.pin);
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(grid->model()->index(1, col).data(Qt::ForegroundRole).value<QColor>(),
                      c.colour)
                << c.pin;
        }
        EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), Qt::red);
    }
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(PanelText(W(), 3), "Fixture Connections: 2 Records");
}

TEST_F(FixtureInMainWindow, AStartPointThatIsNoTestPointIsNamedAsTheUserKnowsIt) {
    Pins(*main_, {"1", "2"});
    QString name = QStringLiteral("MAIN");
    SelectNetlist(name);
    // A document whose first test point is no test point (an older file, a PID import).
    State().ParamList().SetVal(QStringLiteral("AutoStartTestPoint"), Variant("16-000"));
    auto* window = dynamic_cast<frmFixtureTable*>(TableFormOf(main_->FixtureTable));
    window->Show();
    window->Grid()->setFocus();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, kAutoGenQuestion);
    prompts.ExpectMessage(MsgResult::OK, "\"16-000\" is not a valid test point", MsgIcon::Critical);
    Key(window->Grid(), Qt::Key_F8);
    ASSERT_EQ(prompts.Boxes().size(), 2u);
    const QString text = prompts.Boxes().back().text;
    EXPECT_TRUE(text.contains("First Test Point")) << text.toStdString();
    EXPECT_TRUE(text.contains("File > Settings")) << text.toStdString();
    EXPECT_FALSE(text.contains("AutoStartTestPoint")) << text.toStdString();
    EXPECT_TRUE(Rows(*main_).isEmpty());
}

TEST_F(FixtureInMainWindow, ALinkedFixtureCountsTheRowsItShows) {
    CFixtureTable& mainFixture = *main_->FixtureTable;
    mainFixture.ReDimGrid(2, CFixtureTable::kColumns);
    mainFixture.AddRecord_v1(1, "0-000", "J1", "1", 0, 0);
    mainFixture.AddRecord_v1(2, "0-001", "J1", "2", 0, 0);
    v1_->FixtureTable->gridMain = true;  // V1 uses MAIN's fixture

    // Shift+F9 (Netlist Tables > Fixture Connections) on V1's tab.
    QTest::keyClick(&W(), Qt::Key_F9, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmFixtureTable*>(TableFormOf(v1_->FixtureTable));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    ASSERT_EQ(window->findChild<QLabel*>("SplitCaption0")->text(), "MAIN");  // MAIN's, linked
    EXPECT_EQ(PanelText(W(), 3), "Fixture Connections: 2 Records");
    TableGrid* grid = window->Grid();
    grid->setFocus();
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(PanelText(W(), 3), "Fixture Connections: 2 Records");
}

TEST_F(FixtureInMainWindow, AutoGenAsksFirstOutsideTheWizard) {
    Pins(*main_, {"1", "2"});
    Pins(*v1_, {"2"});
    v1_->FixtureTable->gridMain = true;  // V1 uses MAIN's fixture
    QString name = QStringLiteral("MAIN");
    SelectNetlist(name);
    CFixtureTable& fixture = *main_->FixtureTable;
    fixture.ReDimGrid(1, CFixtureTable::kColumns);
    fixture.AddRecord_v1(1, "3-003", "J1", "1", 0, 0);
    State().SetModified(false);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, kAutoGenQuestion, MsgIcon::None);
        W().mnuAutoGen_Click();
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().buttons, MsgButtons::OKCancel);
        EXPECT_EQ(Rows(*main_), QStringList({"3-003 J1 1"}));
        EXPECT_FALSE(IsModified());

        // OK: the table is built anew and every netlist's pins show their new points.
        prompts.ExpectMessage(MsgResult::OK, kAutoGenQuestion);
        W().mnuAutoGen_Click();
    }
    EXPECT_EQ(Rows(*main_), QStringList({"0-000 J1 1", "0-001 J1 2"}));
    EXPECT_EQ(PinPoints(*main_), QStringList({"0-000", "0-001"}));
    EXPECT_EQ(PinPoints(*v1_), QStringList({"0-001"}));
    EXPECT_TRUE(IsModified());
    // MAIN's window comes up to show the new rows.
    EXPECT_TRUE(TableFormOf(fixture)->IsVisible());

    // The wizard asks nothing; F8 in the window runs the same command.
    WizardDouble wizard;
    const ScopedService<IWizard> installed(&wizard);
    fixture.ReDimGrid(0, CFixtureTable::kColumns);
    auto* window = dynamic_cast<frmFixtureTable*>(TableFormOf(fixture));
    window->Show();
    const BusyPointerLog pointer;  // the hourglass while the command generates
    QTest::keyClick(window->Grid(), Qt::Key_F8);
    EXPECT_EQ(Rows(*main_).size(), 2);
    EXPECT_EQ(pointer.Events, (QStringList{"shown", "hidden"}));
}

}  // namespace
