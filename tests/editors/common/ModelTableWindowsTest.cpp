// The windows the model's tables get from the session's registry of table windows: made on first
// use, let go with their table, none without factories; the add-new dialogs of the connector and
// wire tables; the editors' state the model's changes reach (record count, copy buffer).
#include <gtest/gtest.h>

#include <QList>
#include <memory>

#include "ConnTestSupport.h"
#include "DocumentTestAccess.h"
#include "HeadlessDetailForm.h"
#include "HeadlessReportForm.h"
#include "HeadlessTableForm.h"
#include "HeadlessTableWindowHost.h"
#include "HeadlessWindows.h"
#include "ModelTestFixture.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/common/modGridSupport.h"
#include "model/CConnectorTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"
#include "reports/modReportFrame.h"

namespace {

class ModelTableWindows : public ModelTest {};

// Every table of the family has its window, made and not shown; the connector and wire tables
// have an add-new dialog as well.
TEST_F(ModelTableWindows, EveryTableHasItsWindowAndSomeADialog) {
    std::shared_ptr<CNetList> main = NewDocument();
    for (int16_t index = 1; index <= 15; ++index) {
        SCOPED_TRACE(index);
        CTable* table = main->GetTable(index);
        ASSERT_NE(table, nullptr);
        const bool detail =
            index == CConnectorTable::kTableIndex || index == CWireTable::kTableIndex;
        EXPECT_EQ(DetailFormOf(table) != nullptr, detail);
        ASSERT_NE(TableFormOf(table), nullptr);
        EXPECT_EQ(TableFormOf(table)->ParentTable(), table);
        EXPECT_EQ(TableFormOf(table)->TableIndex(), index);
        EXPECT_FALSE(TableFormOf(table)->IsLoaded());  // made, not shown
        if (DetailFormOf(table)) {
            EXPECT_EQ(DetailFormOf(table)->ParentTable(), table);
        }
    }
}

TEST_F(ModelTableWindows, WithoutFactoriesTheWindowsAreNull) {
    HeadlessWindows::Clear();
    CWireTable wires;
    EXPECT_EQ(TableFormOf(wires), nullptr);
    EXPECT_EQ(DetailFormOf(wires), nullptr);
    EXPECT_EQ(CreateReportForm(wires), nullptr);
    int32_t errCol = -1;
    EXPECT_EQ(wires.CheckRecord({}, errCol), 0);  // no window needed
}

TEST_F(ModelTableWindows, ReportFormGivesANewObjectEachRead) {
    CSpliceTable splices;
    std::shared_ptr<IReportForm> first = CreateReportForm(splices);
    std::shared_ptr<IReportForm> second = CreateReportForm(splices);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The table keeps none of them: whoever asked unloads its own.
    EXPECT_FALSE(static_cast<HeadlessReportForm&>(*first).Unloaded);
    EXPECT_FALSE(static_cast<HeadlessReportForm&>(*second).Unloaded);
}

TEST_F(ModelTableWindows, DestroyUnloadsTheTablesWindow) {
    std::shared_ptr<CNetList> main = NewDocument();
    CWireTable* wires = main->WireTable.get();
    FormOf(wires)->Show();
    const int formsBefore = int(ITableForm::AllForms().size());
    wires->Destroy();
    EXPECT_EQ(TableFormOf(wires), nullptr);  // unloaded and gone with the table
    EXPECT_EQ(DetailFormOf(wires), nullptr);
    EXPECT_EQ(int(ITableForm::AllForms().size()), formsBefore - 1);
    wires->Destroy();
    EXPECT_EQ(int(ITableForm::AllForms().size()), formsBefore - 1);
}

// Records the order in which tables ask for their windows.
class CreationOrder {
public:
    CreationOrder() {
        HeadlessWindows::RegisterForEveryTable([this](int16_t tableIndex) {
            order.append(tableIndex);
            return std::make_unique<HeadlessTableForm>();
        });
    }
    QList<int> order;
};

// No table builds its window until the window is wanted, and then only that one.
TEST_F(ModelTableWindows, ATableMakesItsWindowOnlyWhenItIsWanted) {
    CreationOrder log;
    auto main = std::make_shared<CNetList>();
    main->SetNetlistIndex(0);
    main->InitMainTables();
    // The document's: its tables' going is told, so their windows go with them.
    main->JoinDocument(State());
    EXPECT_TRUE(log.order.isEmpty());
    ASSERT_NE(TableFormOf(main->GetTable(5)), nullptr);
    EXPECT_EQ(TableFormOf(main->GetTable(5))->ParentTable(), main->GetTable(5));
    EXPECT_EQ(log.order, QList<int>({5}));

    State().MakeMainNetlist();  // the document's MAIN current
    log.order.clear();
    std::shared_ptr<CNetList> other = main->GetNewNetlist(5);
    EXPECT_TRUE(log.order.isEmpty());
    other.reset();
    main.reset();
    EXPECT_TRUE(ITableForm::AllForms().isEmpty());  // no window outlives the table it shows
}

// The model's teardown takes every table window with it and empties the copy buffer.
TEST_F(ModelTableWindows, TeardownLetsTheWindowsGoAndEmptiesTheCopyBuffer) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("First")});
    FormOf(main->WireTable.get())->Show();
    FormOf(GetNetlist(QStringLiteral("First"))->PinTable.get())->Show();
    ASSERT_FALSE(ITableForm::AllForms().isEmpty());
    TableWindowState::Current().CopyBuffer = QStringList{"J1", "1"};
    main.reset();
    DestroyAllNetlists();
    EXPECT_TRUE(ITableForm::AllForms().isEmpty());
    EXPECT_EQ(TableWindowState::Current().CopyBuffer, QStringList{QString()});
}

TEST_F(ModelTableWindows, SetShowRecordCount) {
    // Told to the windows' host, not announced as the document's change.
    const HeadlessTableWindowHost& host = HeadlessTableWindowHost::Installed();
    const int reports = Window().Announced.size();
    SetShowRecordCount(true);
    EXPECT_TRUE(TableWindowState::Current().ShowRecordCount);
    EXPECT_EQ(host.ChangedCount(TableWindowChange::RecordCount), 1);
    EXPECT_EQ(Window().Announced.size(), reports);
    SetShowRecordCount(false);
    EXPECT_FALSE(TableWindowState::Current().ShowRecordCount);
}

// The add-new dialogs of the connector and wire tables (ShowDetail).
class DetailDialogs : public ConnTest {
protected:
    CConnectorTable& Connectors() { return *Net().ConnectorTable; }
    CWireTable& Wires() { return *Net().WireTable; }
    static HeadlessDetailForm& Dialog(CTable& table) {
        return *dynamic_cast<HeadlessDetailForm*>(DetailFormOf(table));
    }
};

TEST_F(DetailDialogs, ConnectorCancelledAddsNothing) {
    Fill(Connectors(), {{"J1", int16_t(4)}});
    Dialog(Connectors()).OnShow = [](HeadlessDetailForm& d) { EXPECT_EQ(d.Texts[0], "P9"); };
    EXPECT_EQ(ShowDetail(Connectors(), "P9"), DetailResult::Cancelled);
    EXPECT_EQ(Connectors().gridarray.RowCount(), 1);
    EXPECT_FALSE(Dialog(Connectors()).Loaded);
    EXPECT_EQ(Dialog(Connectors()).ShowCount, 1);
}

TEST_F(DetailDialogs, ConnectorConfirmedAppendsTheDialogsRow) {
    Fill(Connectors(), {{"J1", int16_t(4)}});
    main_->SetNetlistIndex(0);
    Dialog(Connectors()).OnShow = [](HeadlessDetailForm& d) {
        d.Texts = QStringList{"P9", "12", "0", "1", "5", "A3"};
        d.ResultText = "OK";
    };
    EXPECT_EQ(ShowDetail(Connectors(), "P9"), DetailResult::Added);
    ASSERT_EQ(Connectors().gridarray.RowCount(), 2);
    EXPECT_EQ(Column(Connectors(), 0), (QStringList{"J1", "P9"}));
    EXPECT_EQ(Cell(Connectors(), 2, 1), "12");
    EXPECT_EQ(Cell(Connectors(), 2, 5), "A3");
    EXPECT_TRUE(Connectors().gridarray.At(2, 6).IsEmpty());
    EXPECT_EQ(Cell(Connectors(), 2, 7), "0");
    EXPECT_FALSE(Dialog(Connectors()).Loaded);
    EXPECT_EQ(Net().SwitchesTable->gridarray.RowCount(), 0) << "Switches parameter is 0";
}

TEST_F(DetailDialogs, ConnectorWithSwitchesLeavesExactlyTheTypedCount) {
    SetParam("Switches", 1);
    // The dialog itself brings the switch rows up to the count before it closes.
    Dialog(Connectors()).OnShow = [this](HeadlessDetailForm& d) {
        d.Texts = QStringList{"J7", "10", "3", "0", "0", ""};
        d.ResultText = "OK";
        Net().SwitchesTable->AddNewSwitch("J7", 3);
    };
    EXPECT_EQ(ShowDetail(Connectors(), "J7"), DetailResult::Added);
    EXPECT_EQ(Column(*Net().SwitchesTable, 1), (QStringList{"DS1", "DS2", "DS3"}));

    // Without the dialog's own upkeep the table makes the rows itself.
    Dialog(Connectors()).OnShow = [](HeadlessDetailForm& d) {
        d.Texts = QStringList{"J8", "10", "2", "0", "0", ""};
        d.ResultText = "OK";
    };
    EXPECT_EQ(ShowDetail(Connectors(), "J8"), DetailResult::Added);
    EXPECT_EQ(Column(*Net().SwitchesTable, 0), (QStringList{"J7", "J7", "J7", "J8", "J8"}));
}

TEST_F(DetailDialogs, WireCancelledAddsNothing) {
    EXPECT_EQ(ShowDetail(Wires(), "W9"), DetailResult::Cancelled);
    EXPECT_EQ(Wires().gridarray.RowCount(), 0);
    EXPECT_EQ(Dialog(Wires()).Texts[0], "W9");
    EXPECT_FALSE(Dialog(Wires()).Loaded);
}

TEST_F(DetailDialogs, WireConfirmedAppendsTheWire) {
    Fill(Wires(), {{"W1", "RED", "BLK", int32_t(1), int16_t(0)}});
    main_->SetNetlistIndex(0);
    Dialog(Wires()).OnShow = [](HeadlessDetailForm& d) {
        d.SetText(1, "(none)");
        d.SetText(2, "(none)");
        d.ResultText = "OK";
    };
    EXPECT_EQ(ShowDetail(Wires(), "W9"), DetailResult::Added);
    ASSERT_EQ(Wires().gridarray.RowCount(), 2);
    EXPECT_EQ(Cell(Wires(), 2, 0), "W9");
    EXPECT_EQ(Cell(Wires(), 2, 1), "(none)");
    EXPECT_EQ(Cell(Wires(), 2, 2), "(none)");
    EXPECT_TRUE(Wires().gridarray.At(2, 3).IsEmpty());
    EXPECT_EQ(Cell(Wires(), 2, 4), "0");
    EXPECT_FALSE(Dialog(Wires()).Loaded);
}

}  // namespace
