// Rows pasted with Edit > Paste into the table windows of the real main window that their table
// refuses: the rows before the refused one stay, and the refused one is kept as the row being
// typed, to be mended, unless it holds a text no document can store; the rest are not pasted.
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "compile/CompileSource.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmConnectorDetail.h"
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
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

using namespace GridKeys;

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

// A block refused half way: the rows before the refused one are kept, and the refused row is
// kept as the row being typed, with the cursor on its failing column; the rows after it are not
// pasted. The refusal box is the one the table gives.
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
        for (int r = 0; r < 2; ++r) {
            EXPECT_TRUE(after[before.size() + r].startsWith(c.rows[r][0] + ",")) << c.table;
        }
        TableGrid* grid = window->Grid();
        const int held = int(before.size()) + 3;
        EXPECT_FALSE(after[held - 1].startsWith(c.rows[2][0] + ",")) << c.table;
        EXPECT_EQ(grid->RowTexts(held).first(), c.rows[2][0]) << c.table;
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess) << c.table;
        EXPECT_EQ(grid->Bookmark(), held) << c.table;
        EXPECT_EQ(grid->Col(), c.failingColumn) << c.table;
        Key(grid, Qt::Key_Escape);
        EXPECT_EQ(Rows(table).size(), before.size() + 2) << c.table;
    }
}

// A pasted row its table refuses, copied with the row selectors and Ctrl+C and pasted with
// Ctrl+V, is no row of the table: it is kept as the row being typed, its values in the grid and
// the cursor on the value refused. Leaving the row checks it again, Esc takes it out, and closing
// its window or the document asks about it as about a typed row; neither the saved file nor a
// compile holds it.
TEST_F(PasteRefusal, TheRefusedRowIsKeptAsTheRowBeingTyped) {
    const std::function<void(CNetList&, CNetList&)> harness = [](CNetList& main, CNetList& v1) {
        // MAIN: J1 of 12 pins with its pins 1 to 12, wires W10 to W12. V1: J1 of 16 pins with
        // its pin 13, and J9 with its pin 1.
        main.ConnectorTable->ReDimGrid(1, main.ConnectorTable->gridColumns);
        main.ConnectorTable->AddRecord_v1(1, "J1", 12, 0, 0, 0, QString(), 0, 0);
        main.PinTable->ReDimGrid(12, main.PinTable->gridColumns);
        for (int16_t pin = 1; pin <= 12; ++pin) {
            main.PinTable->AddRecord_v1(pin, "J1", QString::number(pin), "(none)", 0, 0);
        }
        main.WireTable->ReDimGrid(3, main.WireTable->gridColumns);
        for (int16_t w = 1; w <= 3; ++w) {
            main.WireTable->AddRecord_v1(w, "W1" + QString::number(w - 1), "(none)", 0, 0,
                                         "(none)");
        }
        v1.ConnectorTable->ReDimGrid(2, v1.ConnectorTable->gridColumns);
        v1.ConnectorTable->AddRecord_v1(1, "J1", 16, 0, 0, 0, QString(), 0, 0);
        v1.ConnectorTable->AddRecord_v1(2, "J9", 4, 0, 0, 0, QString(), 0, 0);
        v1.PinTable->ReDimGrid(2, v1.PinTable->gridColumns);
        v1.PinTable->AddRecord_v1(1, "J1", "13", "(none)", 0, 0);
        v1.PinTable->AddRecord_v1(2, "J9", "1", "(none)", 0, 0);
    };
    struct Case {
        const char* what;
        int16_t table;
        bool fromV1;        // copied in V1's window, else in MAIN's
        QList<int> copied;  // the rows chosen with the selectors
        int pasteAt;        // the row clicked before the paste (past the last: appended)
        QString refused;    // the refused row's first value, held at pasteAt
        int failingColumn;
        const char* box;  // the refusal, at the paste and at each check after it
        const char* title;
        bool asksToAddConnector;  // leaving the row offers to add its connector instead
    };
    const Case cases[] = {
        {"a wire name the table holds",
         CWireTable::kTableIndex,
         false,
         {2, 3},
         3,
         "W11",
         CWireTable::colWire,
         "Value already Exists!",
         "VORN Error - 11",
         false},
        {"a 13th pin of a 12-pin connector",
         CPinTable::kTableIndex,
         true,
         {1},
         13,
         "J1",
         CPinTable::colPin,
         "This Pin Exceeds the Maximum Number of Pins",
         "VORN Error - 20",
         false},
        {"a connector that does not exist",
         CPinTable::kTableIndex,
         true,
         {2},
         13,
         "J9",
         CPinTable::colConnector,
         "Connector Name Does Not Exist!",
         "VORN Error - 30",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSession();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "HELD.qvf"));
        const QString path = State().DocumentPath().Text();
        QString name = "V1";
        ASSERT_TRUE(AddNetlist(name));
        const std::shared_ptr<CNetList> v1 = State().CurrentNetlist();
        harness(*State().MainNetlist(), *v1);
        Item("mnuSave")->trigger();
        ASSERT_FALSE(IsModified());
        ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
        const auto tab = [this](int index) {
            QTest::mouseClick(W().TabStrip(), Qt::LeftButton, {},
                              W().TabStrip()->tabRect(index).center());
            Settle();
        };
        const auto shown = [this](const std::shared_ptr<CNetList>& netlist, int16_t index) {
            auto* window = dynamic_cast<TableEditorWindow*>(TableFormOf(netlist->GetTable(index)));
            if (window) {
                window->Show();
                window->SetFocus();
                Settle();
            }
            return window;
        };

        // Copy.
        tab(c.fromV1 ? 1 : 0);
        TableEditorWindow* source = shown(c.fromV1 ? v1 : State().MainNetlist(), c.table);
        ASSERT_NE(source, nullptr);
        for (int row : c.copied) {
            ClickSelector(source->Grid(), row,
                          row == c.copied.first() ? Qt::NoModifier : Qt::ControlModifier);
        }
        ASSERT_EQ(source->Grid()->SelBookmarks(), c.copied);
        Key(source->Grid(), Qt::Key_C, Qt::ControlModifier);

        // Paste into MAIN: refused, and kept as the row being typed.
        tab(0);
        TableEditorWindow* window = shown(State().MainNetlist(), c.table);
        ASSERT_NE(window, nullptr);
        TableGrid* grid = window->Grid();
        const CTable& table = *window->ParentTable();
        const QStringList before = Rows(table);
        const auto clickPasteRow = [&] {
            const QModelIndex at = grid->model()->index(c.pasteAt - 1, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            Settle();
        };
        const auto expectRefusal = [&c](PromptScript& prompts) {
            prompts.ExpectMessage(MsgResult::OK, QString::fromLatin1(c.box), std::nullopt,
                                  QString::fromLatin1(c.title));
        };
        // The row's check when it is left: its refusal, or the add-new dialog, cancelled.
        int dialogs = 0;
        const auto answerTheCheck = [&](PromptScript& prompts) -> QPointer<QTimer> {
            if (!c.asksToAddConnector) {
                expectRefusal(prompts);
                return nullptr;
            }
            return OnDialog<frmConnectorDetail>([&dialogs](frmConnectorDetail& d) {
                ++dialogs;
                static_cast<QDialog&>(d).reject();
            });
        };
        // The dialog came when it was to come; its wait goes either way.
        const auto checkAnswered = [&](const QPointer<QTimer>& dialog) {
            EXPECT_EQ(dialogs, c.asksToAddConnector ? 1 : 0);
            dialogs = 0;
            delete dialog.data();
        };
        const auto pasteRefused = [&] {
            clickPasteRow();
            PromptScript prompts;
            expectRefusal(prompts);
            Key(grid, Qt::Key_V, Qt::ControlModifier);
        };
        // The table as it is and as a compile reads it hold the row Ins would insert there,
        // blank: the refused values are only in the grid, being typed.
        const auto refusedRowNowhere = [&] {
            QStringList rows = Rows(table);
            ASSERT_EQ(rows.size(), before.size() + 1);
            rows.removeAt(c.pasteAt - 1);
            EXPECT_EQ(rows.join('|').toStdString(), before.join('|').toStdString());
            const CompileSource compile = CompileSource::Program(State());
            const RecordArray& compiled = compile.Rows(table);
            for (int col : window->Description().copiedColumns) {
                EXPECT_TRUE(compiled.At(c.pasteAt, col).IsEmpty()) << col;
            }
        };
        const auto heldHere = [&] {
            EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
            EXPECT_EQ(grid->Bookmark(), c.pasteAt);
            EXPECT_EQ(grid->Col(), c.failingColumn);
            EXPECT_EQ(grid->RowTexts(c.pasteAt).first(), c.refused);
            EXPECT_TRUE(grid->DataChanged());
            EXPECT_FALSE(Button("Compile")->isEnabled());
            EXPECT_FALSE(Item("mnuFile")->isEnabled());
            refusedRowNowhere();
        };
        pasteRefused();
        {
            SCOPED_TRACE("pasted");
            heldHere();
        }
        // The value refused is in its cell's editor, selected, as a refused typed value is.
        ASSERT_NE(grid->Editor(), nullptr);
        EXPECT_TRUE(grid->Editor()->hasFocus());
        EXPECT_EQ(grid->Editor()->selectedText(), grid->RowTexts(c.pasteAt).at(c.failingColumn));
        EXPECT_FALSE(grid->Editor()->selectedText().isEmpty());

        // Leaving the row checks it again: it stays, the cursor on it.
        {
            PromptScript prompts;
            const QPointer<QTimer> dialog = answerTheCheck(prompts);
            Key(grid, Qt::Key_Up);
            checkAnswered(dialog);
        }
        {
            SCOPED_TRACE("left");
            heldHere();
        }

        // Esc takes it out.
        Key(grid, Qt::Key_Escape);
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
        EXPECT_EQ(Rows(table).join('|').toStdString(), before.join('|').toStdString());

        // Closing the window with it open asks as for a typed row; OK takes it out, where a
        // blank row Ins inserted would stay.
        pasteRefused();
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, "New data will be lost.", MsgIcon::None,
                                  "Editing in Process");
            EXPECT_TRUE(window->SubWindow()->close());
        }
        EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
        EXPECT_EQ(Rows(table).join('|').toStdString(), before.join('|').toStdString());
        ASSERT_EQ(shown(State().MainNetlist(), c.table), window);

        // File > Close with it open: the row's check and "New data will be lost." come
        // first, then the save question; the saved file does not hold it.
        pasteRefused();
        {
            SCOPED_TRACE("pasted again");
            heldHere();
        }
        {
            PromptScript prompts;
            const QPointer<QTimer> dialog = answerTheCheck(prompts);
            prompts.ExpectMessage(MsgResult::OK, "New data will be lost.", MsgIcon::None,
                                  "Editing in Process");
            prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''HELD'' ?");
            W().Documents().mnuClose_Click();
            checkAnswered(dialog);
        }
        StartSession();
        QString reopened = path;
        ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(reopened), false));
        EXPECT_EQ(Rows(*State().MainNetlist()->GetTable(c.table)).join('|').toStdString(),
                  before.join('|').toStdString());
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
