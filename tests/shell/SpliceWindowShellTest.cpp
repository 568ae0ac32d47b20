// The Splices window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <functional>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/NetlistTeardown.h"
#include "platform/Clipboard.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "shell/MainEditCommands.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

class SpliceWindowInMainWindow : public ShellTest {
protected:
    // The enabled state of the File menu's action is the test's measure of whether the document
    // commands are available.
    bool FileMenuEnabled() { return W().findChild<QMenu*>("mnuFile")->menuAction()->isEnabled(); }
};

TEST_F(SpliceWindowInMainWindow, EditsRowsAndKeepsTheDocumentCommandsInStep) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "SPLICE.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CWireTable& wires = *main.WireTable;
    // Two wires, W1 and W2, are added so the splice rows typed below name wires that exist.
    wires.ReDimGrid(2, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "(none)", 0, 0, "(none)");
    wires.AddRecord_v1(2, "W2", "(none)", 0, 0, "(none)");

    // dynamic_cast gives null if the registry's form for the splice table is not a frmSpliceTable,
    // and the assertion catches that.
    auto* window = dynamic_cast<frmSpliceTable*>(TableFormOf(main.SpliceTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    ASSERT_EQ(W().MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(W().ActiveTableForm(), window);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    ASSERT_TRUE(FileMenuEnabled());

    // F5 numbers a new row: the document commands go grey from the first keystroke.
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_FALSE(FileMenuEnabled());
    Type(grid, "W1");
    Key(grid, Qt::Key_Down);
    // Moving down leaves the new row and commits it. The table holds one row numbered "1", editing
    // ends, the File menu comes back, the document is marked modified, and status panel 3 counts
    // the records.
    ASSERT_EQ(main.SpliceTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main.SpliceTable->gridarray.At(1, 0).ToString(), "1");
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(FileMenuEnabled());
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(PanelText(W(), 3), "Splices: 1 Records");

    // F6 on the add-new line: Same number; Esc gives the row up and the commands come back.
    Key(grid, Qt::Key_F6);
    Type(grid, "W2");
    EXPECT_FALSE(FileMenuEnabled());
    Key(grid, Qt::Key_Escape);
    // Escape discarded the row that F6 started, so the table still holds the single committed row.
    EXPECT_EQ(main.SpliceTable->gridarray.RowCount(), 1);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(FileMenuEnabled());

    // Closing the document tears the window down without a question.
    QPointer<QMdiSubWindow> sub = window->SubWindow();
    DestroyAllNetlists();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(W().MdiArea()->subWindowList().isEmpty());
}

// W5 is already used once in the pins and once in the splices. Any third use must be refused, and
// the message names both places where it appears.
TEST_F(SpliceWindowInMainWindow, AWireUsedTwiceIsRefusedWithTheWireAndItsPlaces) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "SPLICE.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CWireTable& wires = *main.WireTable;
    wires.ReDimGrid(1, wires.gridColumns);
    wires.AddRecord_v1(1, "W5", "(none)", 0, 0, "(none)");
    CPinTable& pins = *main.PinTable;
    pins.ReDimGrid(1, pins.gridColumns);
    pins.AddRecord_v1(1, "J1", "1", "W5", 0, 0);
    CSpliceTable& splices = *main.SpliceTable;
    splices.ReDimGrid(1, splices.gridColumns);
    splices.AddRecord_v1(1, 1, "W5", 0, 0);
    const QString refusal = QStringLiteral(
        "Wire Can Not Appear More than Twice!\n\"W5\" already appears in Pins row 1 (J1 pin 1) "
        "and Splices row 1 (splice 1), and a wire has only two ends: free one of those places "
        "first, or use another wire.");

    // Shift+F6 (Netlist Tables > Splices).
    QTest::keyClick(&W(), Qt::Key_F6, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmSpliceTable*>(TableFormOf(splices));
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    grid->setFocus();
    struct Case {
        const char* trace;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"typed into a new row",
         [&] {
             Key(grid, Qt::Key_F5);
             Type(grid, "W5");
             Key(grid, Qt::Key_Down);
         }},
        {"pasted by Edit > Paste",
         [&] {
             Clipboard::Current().SetText("$CopyData~7~2~2~W5~~");
             MainEditCommands(W()).mnuPaste_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // Each case gets a fresh script expecting exactly one error box with the refusal text.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, refusal, MsgIcon::None, "VORN Error - 72");
        c.act();
        ASSERT_EQ(prompts.Boxes().size(), 1u);
        EXPECT_EQ(prompts.Boxes().front().text, refusal);
        // If the refused row is still in edit, Escape gives it up, so the next case does not start
        // with a row open.
        if (TableWindowState::Current().EditingInProcess) Key(grid, Qt::Key_Escape);
    }
}

}  // namespace
