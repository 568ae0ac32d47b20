// The Wires window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "GridKeys.h"
#include "PromptScript.h"
#include "ShellTestSupport.h"
#include "document/modOpenClose.h"
#include "editors/connection/frmColorTable.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CNetList.h"
#include "model/CWireTable.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

using WireWindowInMainWindow = ShellTest;

TEST_F(WireWindowInMainWindow, ANewWireWithANewColour) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "WIRES.qvf"));
    CNetList& main = *State().CurrentNetlist;
    CColorTable& colors = *main.ColorTable;
    const int colorsBefore = colors.gridarray.RowCount();
    // Shift+F4 (Netlist Tables > Wires) opens the Wires window.
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(main.WireTable->TableForm.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Table();

    // Edit Colors shows MAIN's Wire Colors window; the Wires grid then takes the focus back.
    auto* colorWindow = dynamic_cast<frmColorTable*>(colors.TableForm.get());
    ASSERT_NE(colorWindow, nullptr);
    QTest::mouseClick(window->Button("cmdEdit"), Qt::LeftButton);
    EXPECT_TRUE(colorWindow->IsVisible());
    EXPECT_EQ(W().MdiArea()->activeSubWindow(), colorWindow->SubWindow());
    window->SetFocus();

    Key(grid, Qt::Key_F5);
    Type(grid, "TEAL");
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Add 'TEAL' as a New Color?"));
        Key(grid, Qt::Key_Tab);
    }
    Key(grid, Qt::Key_Tab);
    Key(grid, Qt::Key_Return);
    CWireTable& wires = *main.WireTable;
    ASSERT_EQ(wires.gridarray.RowCount(), 1);
    EXPECT_EQ(wires.gridarray.At(1, 0).ToString(), "1");
    EXPECT_EQ(wires.gridarray.At(1, 1).ToString(), "TEAL");
    EXPECT_EQ(wires.gridarray.At(1, 2).ToString(), "(none)");
    EXPECT_FALSE(State().EditingInProcess);
    EXPECT_TRUE(IsModified());

    ASSERT_EQ(colors.gridarray.RowCount(), colorsBefore + 1);
    QAbstractItemModel* shown = colorWindow->Table()->model();
    EXPECT_EQ(shown->index(colorsBefore, 1).data().toString(), "TEAL");
    EXPECT_EQ(shown->index(colorsBefore, 0).data().toString(),
              QString::number(colors.GetColorID(QStringLiteral("TEAL"))));
}

}  // namespace
