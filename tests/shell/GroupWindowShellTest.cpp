// The Groups window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QTest>

#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "editors/connection/frmGroupTable.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

void Settle() {
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
}

class GroupWindowInMainWindow : public ShellTest {};

TEST_F(GroupWindowInMainWindow, NumberedRowsTakeTheirGroupsColours) {
    QString path = CopyFixture("empty.qvf", "GROUPS.qvf");
    OpenDocument(path, false);
    ASSERT_TRUE(State().DocumentOpen);
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QApplication::setActiveWindow(&W());
    CNetList& main = *State().CurrentNetlist;
    CConnectorTable& connectors = *main.ConnectorTable;
    connectors.ReDimGrid(1, connectors.gridColumns);
    connectors.AddRecord_v1(1, "J1", 4, 0, 0, 0, "", 0, 0);
    CGroupTable& groups = *main.GroupTable;

    // Shift+F8 (Netlist Tables > Groups) opens the Groups window.
    QTest::keyClick(&W(), Qt::Key_F8, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmGroupTable*>(groups.TableForm.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Table();
    grid->setFocus();
    auto focus = [grid]() -> QWidget* {
        return grid->Editor() ? static_cast<QWidget*>(grid->Editor()) : grid;
    };
    auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c) {
            QTest::keyClick(focus(), *c);
            Settle();
        }
    };
    auto press = [&](Qt::Key key) {
        QTest::keyClick(focus(), key);
        Settle();
    };

    // F5 starts group 1; J1, pin 1; Enter walks on and the row is written with no colours.
    press(Qt::Key_F5);
    EXPECT_EQ(grid->ColumnText(0), "1");
    type("J1");
    press(Qt::Key_Return);
    type("1");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(groups.gridarray.RowCount(), 1);
    EXPECT_EQ(groups.gridarray.At(1, 1).ToString(), "J1");
    EXPECT_EQ(groups.gridarray.At(1, 3).ToString(), "(none)");
    EXPECT_FALSE(State().EditingInProcess);
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(W().PanelText(3), "Groups: 1 Records");
}

}  // namespace
