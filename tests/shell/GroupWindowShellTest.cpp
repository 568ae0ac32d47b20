// The Groups window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QTest>

#include "GridKeys.h"
#include "PromptScript.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmGroupTable.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

class GroupWindowInMainWindow : public ShellTest {};

TEST_F(GroupWindowInMainWindow, NumberedRowsTakeTheirGroupsColours) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "GROUPS.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CConnectorTable& connectors = *main.ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 0, 0);
    CGroupTable& groups = *main.GroupTable;

    // Shift+F8 (Netlist Tables > Groups) opens the Groups window.
    QTest::keyClick(&W(), Qt::Key_F8, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmGroupTable*>(TableFormOf(groups));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Grid();
    grid->setFocus();

    // F5 starts group 1; J1, pin 1; Enter walks on and the row is written with no colours.
    Key(grid, Qt::Key_F5);
    EXPECT_EQ(grid->ColumnText(0), "1");
    Type(grid, "J1");
    Key(grid, Qt::Key_Return);
    Type(grid, "1");
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Return);
    ASSERT_EQ(groups.gridarray.RowCount(), 1);
    EXPECT_EQ(groups.gridarray.At(1, 1).ToString(), "J1");
    EXPECT_EQ(groups.gridarray.At(1, 3).ToString(), "(none)");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(PanelText(W(), 3), "Groups: 1 Records");
}

TEST_F(GroupWindowInMainWindow, ARefusedRowBeepsAndKeepsTheCursorWhereItIs) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "GROUPS.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CConnectorTable& connectors = *main.ConnectorTable;
    connectors.ReDimGrid(2, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 2, 0, 0, 0, "", 0, 0);
    connectors.AddRecord_v1(2, "J2", 2, 0, 0, 0, "", 0, 0);
    CGroupTable& groups = *main.GroupTable;
    groups.ReDimGrid(2, groups.gridColumns);
    groups.AddRecord_v1(1, "1", "J1", "1", "(none)", 0, 0, "(none)");
    groups.AddRecord_v1(2, "2", "J2", "1", "(none)", 0, 0, "(none)");

    QTest::keyClick(&W(), Qt::Key_F8, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmGroupTable*>(TableFormOf(groups));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();

    // Row 2 moved to J1 takes a pin J1 already has: the connector passes, the row does not.
    EditCell(grid, 2, 1, "J1");
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "No Duplicate Connector/Pin Designations!", MsgIcon::None,
                          "VORN Error - 36");
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_EQ(grid->Bookmark(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(groups.gridarray.At(2, 1).ToString(), "J2");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    Key(grid, Qt::Key_Escape);
}

}  // namespace
