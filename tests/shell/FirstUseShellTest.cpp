// What a new user meets first, driven by keys and clicks through the real main window: rows
// cut or copied and pasted back, a refused value typed over, Download without a program, Hide
// All with the Sequence window up.
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modTableWindows.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "platform/Clipboard.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "platform/widgets/TableGrid.h"

namespace {

using namespace GridKeys;

class FirstUse : public ShellTest {
protected:
    // The window of `tableIndex` of the current netlist, shown from the main window and active.
    TableEditorWindow* ShowTable(int16_t tableIndex) {
        CTable* table = State().CurrentNetlist()->GetTable(tableIndex);
        auto* window = table ? dynamic_cast<TableEditorWindow*>(TableFormOf(table)) : nullptr;
        if (!window) return nullptr;
        window->Show();
        window->SetFocus();
        window->Grid()->setFocus();
        return window;
    }
    // A click on the first typed cell of gridarray row `row` (the new-row line past the last).
    static void ClickRow(TableGrid* grid, int row) {
        const QModelIndex cell = grid->model()->index(row - 1, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        Settle();
    }
    // Every column of the table's rows.
    static QList<int> EveryColumn(const CTable& table) {
        QList<int> columns;
        for (int col = 0; col < table.gridarray.ColumnCount(); ++col) columns << col;
        return columns;
    }
    // The cells of gridarray row `row` at `columns`: kind and text.
    static QStringList Cells(const CTable& table, int row, const QList<int>& columns) {
        QStringList cells;
        for (int col : columns) {
            const Variant& cell = table.gridarray.At(row, col);
            cells << cell.TypeName() + u':' + (cell.IsEmpty() ? QString() : cell.ToString());
        }
        return cells;
    }
};

// Typed rows leave the hidden cells empty; a row cut and pasted back holds what it held, so
// the compile finds no text where a number belongs.
TEST_F(FirstUse, ACutConnectorRowPastedBackHoldsItsCells) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "FIRST.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    TableEditorWindow* window = ShowTable(CConnectorTable::kTableIndex);
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    const CTable& table = *window->ParentTable();
    Key(grid, Qt::Key_End, Qt::ControlModifier);
    for (const char* text : {"J1", "4", "J2", "4"}) {
        Type(grid, text);
        Key(grid, Qt::Key_Tab);
    }
    ASSERT_EQ(table.gridarray.RowCount(), 2);
    const QList<int> columns = window->Description().copiedColumns;
    const QStringList typed = Cells(table, 2, columns);
    EXPECT_TRUE(table.gridarray.At(2, CConnectorTable::colSwitches).IsEmpty());

    ClickSelector(grid, 2);
    Key(grid, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(table.gridarray.RowCount(), 1);
    ClickRow(grid, 2);
    Key(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(table.gridarray.RowCount(), 2);
    EXPECT_EQ(Cells(table, 2, columns), typed);
}

// In every table window that copies rows, a row cut and pasted holds the cells it held, kind
// and all, as the document gave them.
TEST_F(FirstUse, EveryTablesPastedRowHoldsTheCopiedCells) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf", "ALL.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    const int16_t tables[] = {
        CGroupTable::kTableIndex,   CFixtureTable::kTableIndex,   CConnectorTable::kTableIndex,
        CColorTable::kTableIndex,   CWireTable::kTableIndex,      CPinTable::kTableIndex,
        CSpliceTable::kTableIndex,  CComponentTable::kTableIndex, CMessageTable::kTableIndex,
        CReverseTable::kTableIndex,
    };
    for (int16_t index : tables) {
        SCOPED_TRACE(index);
        TableEditorWindow* window = ShowTable(index);
        ASSERT_NE(window, nullptr);
        TableGrid* grid = window->Grid();
        CTable& table = *window->ParentTable();
        ASSERT_GE(table.gridarray.RowCount(), 1);
        // The document's wire W1 has a pin, a splice and a component: a splice or component row
        // goes back only while the other leaves the wire free.
        CNetList& main = *State().MainNetlist();
        CTable* other = index == CSpliceTable::kTableIndex
                            ? static_cast<CTable*>(main.ComponentTable.get())
                        : index == CComponentTable::kTableIndex ? main.SpliceTable.get()
                                                                : nullptr;
        const RecordArray kept = other ? other->gridarray : RecordArray();
        if (other) other->ReDimGrid(0, other->gridColumns);
        const int last = table.gridarray.RowCount();
        // The document's diode has a parameter no diode takes: it gets a voltage, as typed.
        if (index == CComponentTable::kTableIndex) {
            table.gridarray.Set(last, CComponentTable::colParameter,
                                Variant(QStringLiteral("0.7")));
        }
        const QStringList copied = Cells(table, last, EveryColumn(table));
        SCOPED_TRACE(copied.join(u',').toStdString());

        // Cut, then pasted on the new-row line: the row as it was.
        ClickSelector(grid, last);
        Key(grid, Qt::Key_X, Qt::ControlModifier);
        ASSERT_EQ(table.gridarray.RowCount(), last - 1);
        ClickRow(grid, last);
        Key(grid, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(table.gridarray.RowCount(), last);
        EXPECT_EQ(Cells(table, last, EveryColumn(table)), copied);
        if (other) other->gridarray = kept;
        W().Windows().mnuHideAll_Click();
    }
}

// A value the table refuses stays in its cell selected: what the user types next replaces it.
TEST_F(FirstUse, AValueTypedAfterARefusalReplacesTheRefusedOne) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "REFUSED.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    CNetList& main = *State().MainNetlist();
    main.ConnectorTable->ReDimGrid(1, main.ConnectorTable->gridColumns);
    main.ConnectorTable->AddRecord_v1(1, "J1", 8, 0, 0, 0, QString(), 0, 0);
    main.WireTable->ReDimGrid(1, main.WireTable->gridColumns);
    main.WireTable->AddRecord_v1(1, "W6", QString(), 0, 0, QString());
    const struct {
        int16_t table;
        const char* taken;
        const char* next;
    } cases[] = {
        {CConnectorTable::kTableIndex, "J1", "J5"},
        {CWireTable::kTableIndex, "W6", "W11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        TableEditorWindow* window = ShowTable(c.table);
        ASSERT_NE(window, nullptr);
        TableGrid* grid = window->Grid();
        Key(grid, Qt::Key_End, Qt::ControlModifier);
        Type(grid, c.taken);
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, "Value already Exists!");
            Key(grid, Qt::Key_Tab);
        }
        Type(grid, c.next);
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Editor()->text(), c.next);
        Key(grid, Qt::Key_Escape);
        Key(grid, Qt::Key_Escape);
        W().Windows().mnuHideAll_Click();
    }
}

// Download is offered, in the menu as on the toolbar, only once the document has a program.
TEST_F(FirstUse, DownloadIsOfferedOnlyWithAProgram) {
    const QString target = TestEnv::NewTempDir() + "/HARNESS.qvf";
    {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(Paths::TemplatesDir().Join("New.qvt")).ExpectSave(target);
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
        QTest::keyClick(&W(), Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_TRUE(OpenState());
    ASSERT_FALSE(QFileInfo::exists(StripExtension(target) + ".bin"));
    // As the user sees the Tools menu: opened from the menu bar.
    QMenu* tools = Item("mnuTools")->menu();
    QMenuBar* bar = W().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Item("mnuTools")).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }, 2000));
    EXPECT_FALSE(Item("mnuDownload")->isEnabled());
    EXPECT_FALSE(Button("Download")->isEnabled());
    QTest::keyClick(tools, Qt::Key_Escape);
}

// Hide All takes the Sequence window away too, and its menu item offers to show it again.
TEST_F(FirstUse, HideAllHidesTheSequenceWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "HIDE.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    const std::function<void()> hideAll[] = {
        [this] { QTest::keyClick(&W(), Qt::Key_F2, Qt::ShiftModifier); },
        [this] { W().Windows().tablesToolBar_ButtonClick("Hide All"); },
    };
    for (const auto& hide : hideAll) {
        QTest::keyClick(&W(), Qt::Key_F12, Qt::ControlModifier);  // Sequence > Show
        ITableForm* sequence = MainSequenceWindow(OpenState());
        ASSERT_NE(sequence, nullptr);
        ASSERT_TRUE(sequence->IsVisible());
        EXPECT_EQ(Item("mnuShowHide")->text(), "Hide");
        QTest::keyClick(&W(), Qt::Key_F3, Qt::ShiftModifier);  // Connectors
        ASSERT_TRUE(W().ActiveTableForm() != nullptr);
        hide();
        Settle();
        EXPECT_FALSE(sequence->IsVisible());
        EXPECT_FALSE(W().HasActiveChild());
        EXPECT_EQ(Item("mnuShowHide")->text(), "Show");
    }
}

// Hide All hides every window whichever is active, the Sequence window as well; the status bar
// keeps no record count of a window no longer shown.
TEST_F(FirstUse, HideAllFromTheSequenceWindowHidesEveryWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("all_records.qvf", "HIDESEQ.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    const std::function<void()> hideAll[] = {
        [this] { QTest::keyClick(&W(), Qt::Key_F2, Qt::ShiftModifier); },
        [this] { W().Windows().tablesToolBar_ButtonClick("Hide All"); },
    };
    const auto shownWindows = [this] {
        QStringList shown;
        for (QMdiSubWindow* child : W().MdiArea()->subWindowList()) {
            if (child->isVisible()) shown << child->windowTitle();
        }
        return shown;
    };
    for (const auto& hide : hideAll) {
        QTest::keyClick(&W(), Qt::Key_F1, Qt::ShiftModifier);     // View All
        QTest::keyClick(&W(), Qt::Key_F12, Qt::ControlModifier);  // Sequence > Show
        ITableForm* sequence = MainSequenceWindow(OpenState());
        ASSERT_NE(sequence, nullptr);
        ASSERT_TRUE(sequence->IsVisible());
        ASSERT_GT(shownWindows().size(), 2);
        // The Sequence window is the one in use, its record count in the status bar.
        auto* grid = dynamic_cast<TableGrid*>(sequence->Grid());
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        Settle();
        ASSERT_EQ(W().ActiveTableForm(), sequence);
        Key(grid, Qt::Key_Down);
        ASSERT_TRUE(PanelText(W(), 3).endsWith(" Records")) << PanelText(W(), 3).toStdString();

        hide();
        Settle();
        EXPECT_EQ(shownWindows(), QStringList());
        EXPECT_FALSE(W().HasActiveChild());
        EXPECT_EQ(Item("mnuShowHide")->text(), "Show");
        EXPECT_FALSE(PanelText(W(), 3).endsWith(" Records")) << PanelText(W(), 3).toStdString();
    }
}

// A Wires row cut and pasted comes back whole: its stripe colour too, which the copied text
// does not carry.
TEST_F(FirstUse, ACutWiresRowComesBackWithItsStripe) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "STRIPE.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    TableEditorWindow* window = ShowTable(CWireTable::kTableIndex);
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    const CTable& table = *window->ParentTable();
    Key(grid, Qt::Key_End, Qt::ControlModifier);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Add 'RD' as a New Color?")
            .ExpectMessage(MsgResult::OK, "Add 'BK' as a New Color?");
        for (const char* text : {"W1", "RD", "BK"}) {
            Type(grid, text);
            Key(grid, Qt::Key_Tab);
        }
        Key(grid, Qt::Key_Return);
    }
    ASSERT_EQ(table.gridarray.RowCount(), 1);
    const QStringList typed = Cells(table, 1, EveryColumn(table));
    ASSERT_EQ(table.gridarray.At(1, CWireTable::colStripeColor).ToString(), "BK");

    ClickSelector(grid, 1);
    Key(grid, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(table.gridarray.RowCount(), 0);
    ClickRow(grid, 1);
    Key(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(table.gridarray.RowCount(), 1);
    EXPECT_EQ(Cells(table, 1, EveryColumn(table)), typed);
}

// Rows pasted from outside the program leave the columns the window hides (by the document's
// options) empty, as typing leaves them: the compile finds nothing the user cannot see.
TEST_F(FirstUse, APastedRowLeavesTheHiddenColumnsEmpty) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "HIDDEN.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    State().ParamList().SetVal(QStringLiteral("Switches"), Variant(int16_t(0)));
    TableEditorWindow* window = ShowTable(CConnectorTable::kTableIndex);
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    const CTable& table = *window->ParentTable();
    ASSERT_TRUE(grid->isColumnHidden(CConnectorTable::colSwitches));
    Clipboard::Current().SetText(QStringLiteral("$CopyData~3~6~P7~3~2~1~5~AB~~"));
    ClickRow(grid, 1);
    Key(grid, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(table.gridarray.RowCount(), 1);
    const QStringList texts = {"P7", "3", "2", "1", "5", "AB"};
    const QList<int> columns = window->Description().copiedColumns;
    ASSERT_EQ(columns.size(), texts.size());
    for (int j = 0; j < columns.size(); ++j) {
        SCOPED_TRACE(columns.at(j));
        const Variant& cell = table.gridarray.At(1, columns.at(j));
        if (grid->isColumnHidden(columns.at(j))) {
            EXPECT_TRUE(cell.IsEmpty());
        } else {
            EXPECT_EQ(cell.ToString(), texts.at(j));
        }
    }
    EXPECT_TRUE(table.gridarray.At(1, CConnectorTable::colSwitches).IsEmpty());
}

// Wires rows copied and pasted back into their own table, by keys and clicks: the first pasted
// row names a wire already there. It stays as the row being typed, with the cursor on its name
// for the user to mend, the rows after it are not pasted, and the paste is a change to save.
TEST_F(FirstUse, APasteStopsAtItsFirstRefusedRowWhichStays) {
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "PASTED.qvf"));
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    TableEditorWindow* window = ShowTable(CWireTable::kTableIndex);
    ASSERT_NE(window, nullptr);
    TableGrid* grid = window->Grid();
    const CTable& table = *window->ParentTable();
    const auto names = [&table] {
        QStringList names;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
            names << table.gridarray.At(r, CWireTable::colWire).ToString();
        }
        return names;
    };
    Key(grid, Qt::Key_End, Qt::ControlModifier);
    for (const char* name : {"W10", "W11", "W12"}) {
        Type(grid, name);
        Key(grid, Qt::Key_Down);
    }
    ASSERT_EQ(names(), QStringList({"W10", "W11", "W12"}));
    Item("mnuSave")->trigger();
    ASSERT_FALSE(IsModified());

    ClickSelector(grid, 2);
    ClickSelector(grid, 3, Qt::ControlModifier);
    Key(grid, Qt::Key_C, Qt::ControlModifier);
    ClickRow(grid, 4);
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Value already Exists!", std::nullopt,
                              "VORN Error - 11");
        Key(grid, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(names(), QStringList({"W10", "W11", "W12", ""}));
    EXPECT_EQ(grid->RowTexts(4).first(), "W11");
    EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
    EXPECT_EQ(grid->Bookmark(), 4);
    EXPECT_EQ(grid->Col(), 0);
    ASSERT_NE(grid->Editor(), nullptr);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    EXPECT_TRUE(IsModified());

    // Typed over, the kept row is taken like any row.
    Type(grid, "W13");
    Key(grid, Qt::Key_Down);
    EXPECT_EQ(names(), QStringList({"W10", "W11", "W12", "W13"}));
}

}  // namespace
