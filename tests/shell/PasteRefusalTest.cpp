// Rows pasted with Edit > Paste into the table windows of the real main window that their table
// refuses: the rows before the refused one stay, and the refused one stays to be mended, unless
// it holds a text no document can store; the rest are not pasted.
#include "DocumentTestAccess.h"
#include "ShellTestSupport.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CCodeTable.h"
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
#include "model/DocumentAnnouncer.h"
#include "model/modNetlists.h"
#include "platform/Clipboard.h"
#include "platform/widgets/TableGrid.h"

namespace {

class PasteRefusal : public ShellTest {
protected:
    // The window of table `tableIndex` of `netlist`, which becomes current, shown and active.
    TableEditorWindow* Show(const std::shared_ptr<CNetList>& netlist, int16_t tableIndex) {
        State().SelectNetlist(netlist);
        CTable* table = netlist->GetTable(tableIndex);
        auto* window = table ? dynamic_cast<TableEditorWindow*>(TableFormOf(table)) : nullptr;
        if (!window) return nullptr;
        window->Show();
        window->SetFocus();
        window->cmdAdd_Click();
        return window;
    }
    // Edit > Paste of `rows` (the values of the window's copied columns, row after row).
    void Paste(const TableEditorWindow& window, const QList<QStringList>& rows) {
        QStringList buffer = {"$CopyData", QString::number(window.TableIndex())};
        QStringList values;
        for (const QStringList& row : rows) values << row;
        buffer << QString::number(values.size()) << values << QString() << QString();
        Clipboard::Current().SetText(CopyDataText::Join(buffer));
        MainEditCommands(W()).mnuPaste_Click();
    }
    static QStringList Rows(const CTable& table) {
        QStringList rows;
        for (int r = 1; r <= table.gridarray.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table.gridarray.ColumnCount(); ++c) {
                cells << table.gridarray.At(r, c).ToString();
            }
            rows << cells.join(',');
        }
        return rows;
    }
};

// A block refused half way: the rows before the refused one are kept and so is the refused row,
// with the cursor on its failing column; the rows after it are not pasted. The refusal box is
// the one the table gives.
TEST_F(PasteRefusal, TheRefusedRowStaysAndTheRowsAfterItAreNotPasted) {
    struct Case {
        int16_t table;
        QList<QStringList> rows;  // the third is refused
        const char* box;
        int failingColumn;
    } cases[] = {
        // A wire name already taken by a row pasted before it.
        {CWireTable::kTableIndex,
         {{"PW1", ""}, {"PW2", ""}, {"PW1", ""}, {"PW3", ""}},
         "Value already Exists!",
         CWireTable::colWire},
        // A connector that does not exist.
        {CPinTable::kTableIndex,
         {{"PJ1", "1", "(none)", ""},
          {"PJ1", "2", "(none)", ""},
          {"NOSUCH", "1", "(none)", ""},
          {"PJ1", "3", "(none)", ""}},
         "Connector Name Does Not Exist!",
         CPinTable::colConnector},
    };
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "PASTE.qvf"));
    CNetList& main = *State().MainNetlist();
    main.ConnectorTable->ReDimGrid(1, main.ConnectorTable->gridColumns);
    main.ConnectorTable->AddRecord_v1(1, "PJ1", 8, 0, 0, 0, QString(), 0, 0);
    for (const Case& c : cases) {
        TableEditorWindow* window = Show(State().MainNetlist(), c.table);
        ASSERT_NE(window, nullptr) << c.table;
        const CTable& table = *window->ParentTable();
        const QStringList before = Rows(table);
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.box));
        Paste(*window, c.rows);
        const QStringList after = Rows(table);
        ASSERT_EQ(after.size(), before.size() + 3) << c.table;
        for (int r = 0; r < 3; ++r) {
            EXPECT_TRUE(after[before.size() + r].startsWith(c.rows[r][0] + ",")) << c.table;
        }
        EXPECT_EQ(window->Grid()->Bookmark(), before.size() + 3) << c.table;
        EXPECT_EQ(window->Grid()->Col(), c.failingColumn) << c.table;
    }
}

// A value longer than a document can store (65,535 bytes) is refused like any other bad value,
// also where one common per switch lets texts run past their column's length: the row goes,
// and the document still saves.
TEST_F(PasteRefusal, ValuesTooLongToStoreAreNotKeptInAnyTableWindow) {
    struct Case {
        int16_t table;
        int32_t longColumn;  // the copied columns before it get "1", those after it ""
    } cases[] = {
        {CGroupTable::kTableIndex, CGroupTable::colGroup},
        {CFixtureTable::kTableIndex, CFixtureTable::colTestPoint},
        {CConnectorTable::kTableIndex, CConnectorTable::colConnector},
        {CColorTable::kTableIndex, CColorTable::colColor},
        {CWireTable::kTableIndex, CWireTable::colWire},
        {CPinTable::kTableIndex, CPinTable::colConnector},
        {CSpliceTable::kTableIndex, CSpliceTable::colWire},
        {CComponentTable::kTableIndex, CComponentTable::colType},
        {CMessageTable::kTableIndex, CMessageTable::colMessage},
        {CReverseTable::kTableIndex, CReverseTable::colConnector1},
        {CCodeTable::kTableIndex, CCodeTable::colNetList},
    };
    ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "LONG.qvf"));
    State().ParamList().SetVal(QStringLiteral("SwitchType"), Variant(int16_t(3)));
    const std::shared_ptr<CNetList> manual = AddNetlistData(kManualNetlistName);
    ASSERT_TRUE(manual);
    manual->netlistType = NetlistType::Manual;
    const QString tooLong(70000, QLatin1Char('X'));
    for (const Case& c : cases) {
        TableEditorWindow* window =
            Show(c.table == CCodeTable::kTableIndex ? manual : State().MainNetlist(), c.table);
        ASSERT_NE(window, nullptr) << c.table;
        const CTable& table = *window->ParentTable();
        const QStringList before = Rows(table);
        QStringList row;
        for (int col : window->Description().copiedColumns) {
            row << (col == c.longColumn ? tooLong : col < c.longColumn ? "1" : "");
        }
        {
            PromptScript prompts;
            // The table's own refusal (a name that names nothing comes first in some tables).
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, QString());
            Paste(*window, {row, row});
        }
        EXPECT_EQ(Rows(table), before) << c.table;
        PromptScript prompts;  // a save that fails says so in a box
        Item("mnuSave")->trigger();
        EXPECT_FALSE(IsModified()) << c.table;
    }
}

}  // namespace
