// The Splices window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

class SpliceWindowInMainWindow : public ShellTest {
protected:
    bool FileMenuEnabled() { return W().findChild<QMenu*>("mnuFile")->menuAction()->isEnabled(); }
};

TEST_F(SpliceWindowInMainWindow, EditsRowsAndKeepsTheDocumentCommandsInStep) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "SPLICE.qvf"));
    CNetList& main = *State().CurrentNetlist;
    CWireTable& wires = *main.WireTable;
    wires.ReDimGrid(2, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "(none)", 0, 0, "(none)");
    wires.AddRecord_v1(2, "W2", "(none)", 0, 0, "(none)");

    auto* window = dynamic_cast<frmSpliceTable*>(main.SpliceTable->TableForm.get());
    ASSERT_NE(window, nullptr);
    window->Show();
    ASSERT_EQ(W().MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(W().ActiveTableForm(), window);
    TableGrid* grid = window->Table();
    grid->setFocus();
    ASSERT_TRUE(FileMenuEnabled());

    // F5 numbers a new row: the document commands go grey from the first keystroke.
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_TRUE(State().EditingInProcess);
    EXPECT_FALSE(FileMenuEnabled());
    Type(grid, "W1");
    Key(grid, Qt::Key_Down);
    ASSERT_EQ(main.SpliceTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main.SpliceTable->gridarray.At(1, 0).ToString(), "1");
    EXPECT_FALSE(State().EditingInProcess);
    EXPECT_TRUE(FileMenuEnabled());
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(W().PanelText(3), "Splices: 1 Records");

    // F6 on the add-new line: Same number; Esc gives the row up and the commands come back.
    Key(grid, Qt::Key_F6);
    Type(grid, "W2");
    EXPECT_FALSE(FileMenuEnabled());
    Key(grid, Qt::Key_Escape);
    EXPECT_EQ(main.SpliceTable->gridarray.RowCount(), 1);
    EXPECT_FALSE(State().EditingInProcess);
    EXPECT_TRUE(FileMenuEnabled());

    // Closing the document tears the window down without a question.
    QPointer<QMdiSubWindow> sub = window->SubWindow();
    DestroyAllNetlists();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(W().MdiArea()->subWindowList().isEmpty());
}

}  // namespace
