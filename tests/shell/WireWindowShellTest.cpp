// The Wires window in the real main window, driven by keys as a user drives it.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "DialogScript.h"
#include "GridKeys.h"
#include "PromptScript.h"
#include "ShellTestSupport.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmColorTable.h"
#include "editors/connection/frmDeleteWire.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Cp1252.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionObjects.h"

namespace {

// The grid is driven by the shared key helpers.
using namespace GridKeys;

using WireWindowInMainWindow = ShellTest;

// Acts on the Delete Wire dialog once it is up (queued before the command that opens it).
void OnDeleteWire(std::function<void(frmDeleteWire&)> act) {
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            auto* dialog = qobject_cast<frmDeleteWire*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog && dialog->isVisible());
            act(*dialog);
        },
        Qt::QueuedConnection);
}

TEST_F(WireWindowInMainWindow, ANewWireWithANewColour) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "WIRES.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CColorTable& colors = *main.ColorTable;
    const int colorsBefore = colors.gridarray.RowCount();
    // Shift+F4 (Netlist Tables > Wires) opens the Wires window.
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(main.WireTable));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    TableGrid* grid = window->Grid();

    // Edit Colors shows MAIN's Wire Colors window; the Wires grid then takes the focus back.
    auto* colorWindow = dynamic_cast<frmColorTable*>(TableFormOf(colors));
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
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());

    ASSERT_EQ(colors.gridarray.RowCount(), colorsBefore + 1);
    QAbstractItemModel* shown = colorWindow->Grid()->model();
    EXPECT_EQ(shown->index(colorsBefore, 1).data().toString(), "TEAL");
    EXPECT_EQ(shown->index(colorsBefore, 0).data().toString(),
              colors.gridarray.At(colorsBefore + 1, CColorTable::colNumber).ToString());
}

// No colour is stored as 0, and shown as "(none)" wherever the user meets it again: the Wires
// and Groups grids after Save and after File > Open, a PID export, and a PID import (also of an
// older export that wrote the 0).
TEST_F(WireWindowInMainWindow, NoColourStaysNoneThroughSaveReopenAndPid) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "COLOURS.qvf"));
    const QString path = State().DocumentPath().Text();
    const QString pidDir = TestEnv::NewTempDir();
    SessionObjects::Current().folders.SetPath(UserFolders::Pid, SystemPath(pidDir));
    auto enter = [] {
        CNetList& main = *State().MainNetlist();
        main.WireTable->ReDimGrid(1, main.WireTable->gridColumns);
        main.WireTable->AddRecord_v1(1, "W1", "RED", 0, 0, "(none)");
        main.GroupTable->ReDimGrid(1, main.GroupTable->gridColumns);
        main.GroupTable->AddRecord_v1(1, QStringLiteral("G1"), QStringLiteral("J1"),
                                      QStringLiteral("1"), QStringLiteral("(none)"), 0, 0,
                                      QStringLiteral("(none)"));
        SetModified(true);
    };
    // What the Wires and Groups windows show for W1's stripe and G1's two colours.
    auto shown = [] {
        CNetList& main = *State().MainNetlist();
        QStringList cells;
        for (CTable* table : {static_cast<CTable*>(main.WireTable.get()),
                              static_cast<CTable*>(main.GroupTable.get())}) {
            TableFormOf(table)->Show();
            auto* window = dynamic_cast<TableEditorWindow*>(TableFormOf(table));
            if (!window) return QStringList{"no window"};
            QAbstractItemModel* model = window->Grid()->model();
            if (table == main.WireTable.get()) {
                cells << model->index(0, CWireTable::colStripeColor).data().toString();
            } else {
                cells << model->index(0, CGroupTable::colBaseColor).data().toString()
                      << model->index(0, CGroupTable::colStripeColor).data().toString();
            }
        }
        return cells;
    };
    const QStringList none{"(none)", "(none)", "(none)"};
    enter();

    Item("mnuSave")->trigger();
    EXPECT_FALSE(IsModified());
    EXPECT_EQ(shown(), none);
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        Item("mnuOpen")->trigger();
    }
    ASSERT_EQ(State().DocumentPath().Text(), path);
    EXPECT_EQ(shown(), none);

    const QString exported = pidDir + "/COLOURS.pid";
    {
        FileDialogScript dialogs;
        dialogs.ExpectSave(exported);
        Item("mnuExportPidFile")->trigger();
    }
    QFile pid(exported);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const QString text = Cp1252::Decode(pid.readAll());
    pid.close();
    EXPECT_TRUE(text.contains("W1 0 RED --- 0")) << text.toStdString();
    EXPECT_TRUE(text.contains("G1 J1 1 -1 --- ---")) << text.toStdString();

    // An older export wrote the 0 itself.
    QString older = text;
    older.replace("W1 0 RED --- 0", "W1 0 RED 0 0").replace("G1 J1 1 -1 --- ---", "G1 J1 1 -1 0 0");
    for (const QString& file : {text, older}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(pid.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pid.write(Cp1252::Encode(file));
        pid.close();
        CNetList& main = *State().MainNetlist();
        main.WireTable->ReDimGrid(0, main.WireTable->gridColumns);
        main.GroupTable->ReDimGrid(0, main.GroupTable->gridColumns);
        FileDialogScript dialogs;
        dialogs.ExpectOpen(exported);
        Item("mnuImportPidFile")->trigger();
        ASSERT_EQ(State().MainNetlist()->WireTable->gridarray.RowCount(), 1);
        EXPECT_EQ(shown(), none);
    }
    SetModified(false);
}

TEST_F(WireWindowInMainWindow, ASelectorClickInTheWindowBehindChoosesTheRowToDelete) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "BEHIND.qvf"));
    CNetList& main = *State().CurrentNetlist();
    CWireTable& wires = *main.WireTable;
    wires.ReDimGrid(2, wires.gridColumns);
    wires.AddRecord_v1(1, "W1", "RED", 0, 0, "(none)");
    wires.AddRecord_v1(2, "W2", "BLUE", 0, 0, "(none)");
    // Wires, then Pins in front of it, its grid in use.
    QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClick(&W(), Qt::Key_F5, Qt::ShiftModifier);
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(wires));
    ITableForm* pins = TableFormOf(*main.PinTable);
    ASSERT_TRUE(window && pins && pins->IsVisible());
    ASSERT_EQ(W().ActiveTableForm(), pins);
    pins->SetFocus();
    Settle();

    // One click on W2's selector brings Wires to the front with W2 chosen: Del asks about it.
    ClickSelector(window->Grid(), 2);
    Settle();
    ASSERT_EQ(W().ActiveTableForm(), window);
    ASSERT_EQ(window->Grid()->SelBookmarks(), QList<int>({2}));
    bool asked = false;
    OnDeleteWire([&asked](frmDeleteWire& d) {
        asked = true;
        QTest::mouseClick(Child<QPushButton>(&d, "OKButton"), Qt::LeftButton);
    });
    QTest::mouseClick(window->Button("cmdDelete"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(asked);
    ASSERT_EQ(wires.gridarray.RowCount(), 1);
    EXPECT_EQ(wires.gridarray.At(1, CWireTable::colWire).ToString(), "W1");
    SetModified(false);
}

}  // namespace
