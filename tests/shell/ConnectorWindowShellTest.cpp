// The Connectors and Switches windows in the real main window, driven by keys as a user drives
// them.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "GridKeys.h"
#include "QueuedSteps.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmConnectorTable.h"
#include "editors/connection/frmSwitchTable.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSwitchesTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

using ConnectorWindowInMainWindow = ShellTest;

// The same connector window is found once and taken away in two ways in turn; each time the menu
// must bring back that object, shown with its grid and still inside its own subwindow.
TEST_F(ConnectorWindowInMainWindow, AWindowShownAgainShowsItsGrid) {
    QString path = CopyFixture("two_variants.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QApplication::setActiveWindow(&W());
    auto* window =
        dynamic_cast<frmConnectorTable*>(TableFormOf(State().CurrentNetlist()->ConnectorTable));
    ASSERT_NE(window, nullptr);
    // Shown, then taken away by Hide All or by its close box, then shown from the menu again.
    const std::function<void()> takeAway[] = {
        [this] { Item("mnuHideAll")->trigger(); },
        [window] { window->SubWindow()->close(); },
    };
    for (const auto& away : takeAway) {
        Item("mnuConnectorTable")->trigger();
        ASSERT_TRUE(window->IsVisible());
        away();
        // Visibility is checked only after the queued steps have run, so a hide or close still
        // waiting in them counts.
        RunQueuedSteps();
        EXPECT_FALSE(window->IsVisible());
        Item("mnuConnectorTable")->trigger();
        ASSERT_TRUE(window->IsVisible());
        // Both the form's own IsVisible and the widget's isVisible are checked, and the grid
        // inside it too, so a frame shown back empty fails.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Grid()->isVisible());
        EXPECT_EQ(window->SubWindow()->widget(), window);
    }
}

TEST_F(ConnectorWindowInMainWindow, ANewConnectorGetsItsSwitchRows) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "CONNECT.qvf"));
    // Set before the connector row is written; with it, the row below is expected to get two
    // switch rows.
    State().ParamList().SetVal(QStringLiteral("Switches"), Variant(int16_t(1)));
    CNetList& main = *State().CurrentNetlist();
    auto* window = dynamic_cast<frmConnectorTable*>(TableFormOf(main.ConnectorTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    TableGrid* grid = window->Grid();
    grid->setFocus();
    // Opening and showing leave the document unmodified, so the IsModified at the end comes from
    // the keys and the Edit button.
    ASSERT_FALSE(IsModified());

    // The keys go to the grid, which has the focus, as a user types them.
    QTest::keyClick(grid, Qt::Key_F5);
    Type(grid, "4");
    Key(grid, Qt::Key_Tab);
    Type(grid, "2");
    // Enter moves on like Tab; past the row's last cell the row is written.
    for (int step = 0; step < 8 && TableWindowState::Current().EditingInProcess; ++step)
        Key(grid, Qt::Key_Return);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    ASSERT_EQ(main.ConnectorTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main.ConnectorTable->gridarray.At(1, 0).ToString(), "P1");

    // Edit opens the Switches window, which must become the active table form.
    window->Button(QStringLiteral("cmdEdit"))->click();
    auto* switches = dynamic_cast<frmSwitchTable*>(TableFormOf(main.SwitchesTable));
    ASSERT_NE(switches, nullptr);
    EXPECT_TRUE(switches->IsVisible());
    EXPECT_EQ(W().ActiveTableForm(), switches);
    const QAbstractItemModel* rows = switches->Grid()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // Each switch row's first two columns joined: the connector's name, then the switch's.
    EXPECT_EQ(rows->index(0, 0).data().toString() + rows->index(0, 1).data().toString(), "P1DS1");
    EXPECT_EQ(rows->index(1, 0).data().toString() + rows->index(1, 1).data().toString(), "P1DS2");
    EXPECT_TRUE(IsModified());
}

}  // namespace
