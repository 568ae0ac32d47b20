/*
 * Tests the Wires window of MAIN: its columns and buttons, the colour cells with their value lists
 * drawn from MAIN's colour table, completion while typing, "*" plus a number as a colour, new
 * colours added after a question, F5 numbering, the wire-name filter, copy/cut/paste with
 * duplicate-name checks, clearing, and deletion through the Delete Wire dialog. SetUp fills the
 * colour and wire record arrays directly before opening the window. Rows and ColorNames read the
 * stored data back as strings for comparison. PromptScript scopes declare the message boxes each
 * step expects. OnDeleteWire must be queued before the command that opens the modal dialog.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "OpenValueList.h"
#include "PromptScript.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmDeleteWire.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// The Wires window of MAIN in a plain MDI area, over the colours 1 BLACK, 2 BLUE, 3 BROWN,
// 4 RED, 5 RED/WHT and the wires W1 BLACK/(none), W2 (none)/(none), W3 RED/BLUE.
class WireWindowTest : public TableWindowFixture {
protected:
    // Registering the connection windows lets Open and TableFormOf create frmWireTable for a wire
    // table.
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        // Column 0 of a colour row holds its number and column 1 its name.
        SetColors({{1, "BLACK"}, {2, "BLUE"}, {3, "BROWN"}, {4, "RED"}, {5, "RED/WHT"}});
        SetWires({{"W1", "BLACK", "(none)"}, {"W2", "(none)", "(none)"}, {"W3", "RED", "BLUE"}});
        window_ = Open<frmWireTable>(*main_->WireTable);
        ASSERT_NE(window_, nullptr);
    }

    CColorTable& Colors() { return *main_->ColorTable; }
    RecordArray& Wires() { return main_->WireTable->gridarray; }
    // ReDimGrid to 0 rows empties the table first. Rows are then appended in list order, and the
    // numbers need not be contiguous, for example 1, 2 and 4.
    void SetColors(std::initializer_list<std::pair<int, const char*>> colors) {
        Colors().ReDimGrid(0, Colors().gridColumns);
        for (const auto& [number, color] : colors) {
            const int r = Colors().gridarray.AppendRow();
            Colors().gridarray.Set(r, 0, Variant(int16_t(number)));
            Colors().gridarray.Set(r, 1, Variant(QString::fromLatin1(color)));
        }
    }
    // Only the first three columns (wire, base colour, stripe colour) are written; the other
    // columns of each appended row are left as the table made them.
    void SetWires(std::initializer_list<std::array<const char*, 3>> wires) {
        main_->WireTable->ReDimGrid(0, CWireTable::kColumns);
        for (const auto& wire : wires) {
            const int r = Wires().AppendRow();
            for (int c = 0; c < 3; ++c) Wires().Set(r, c, Variant(QString::fromLatin1(wire[c])));
        }
    }
    // One string per stored row, with the first three cells joined by a blank, for example "W1
    // BLACK (none)". Record rows are counted from 1.
    QStringList Rows() {
        QStringList rows;
        for (int r = 1; r <= Wires().RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c) cells << Wires().At(r, c).ToString();
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }
    // One "number name" string per colour row, for example "3 TEAL".
    QStringList ColorNames() {
        QStringList names;
        for (int r = 1; r <= Colors().gridarray.RowCount(); ++r) {
            names << Colors().gridarray.At(r, 0).ToString() + QLatin1Char(' ') +
                         Colors().gridarray.At(r, 1).ToString();
        }
        return names;
    }
    // Opens (row, col) in edit and deletes its text, as Delete over the selected text does.
    void EmptyCell(int row, int col) {
        Goto(row, col);
        grid_->SetEditActive(true);
        // All the text is selected so that the Delete key clears the whole cell through the
        // editor, just as a user's Delete would.
        grid_->Editor()->selectAll();
        Key(Qt::Key_Delete);
    }
    // An empty string when no editor is open.
    QString Selected() { return grid_->Editor() ? grid_->Editor()->selectedText() : QString(); }

    frmWireTable* window_ = nullptr;
};

TEST_F(WireWindowTest, ShowsItsColumnsButtonsAndColourLists) {
    EXPECT_EQ(window_->Caption(), "Wires");
    EXPECT_EQ(window_->TableIndex(), 5);
    const QStringList captions = {"Wire", "Base Color", "Stripe Color", "Sequence", "Netlist"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid_->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        // Sequence and Netlist (columns 3 and 4) are hidden.
        EXPECT_EQ(grid_->isColumnHidden(c), c >= 3) << c;
    }
    QHeaderView* header = grid_->horizontalHeader();
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(3), QHeaderView::Fixed);
    ExpectButtons(*window_, {
                                {"cmdAdd", "Add", "Add new row (Ctrl+End)"},
                                {"cmdInsert", "Ins", "Insert new row (Ctrl+Insert)"},
                                {"cmdDelete", "Del", "Delete row (Ctrl+Delete)"},
                                {"cmdNext", "Next\nF5", "Next Wire name (F5)"},
                                {"cmdEdit", "Edit\nColors", "Edit Colors table"},
                            });
    // This window has no cmdSame button.
    EXPECT_EQ(window_->Button("cmdSame"), nullptr);
    const QStringList list = {"(none)", "BLACK", "BLUE", "BROWN", "RED", "RED/WHT"};
    // Both colour columns offer "(none)" followed by the colour names in table order. The
    // wire-name column has no list.
    EXPECT_EQ(grid_->ValueItems(1), list);
    EXPECT_EQ(grid_->ValueItems(2), list);
    EXPECT_FALSE(grid_->HasValueItems(0));

    // F6 numbers nothing here.
    Goto(1, 0);
    // F6 on the wire-name column adds no row and starts no edit.
    Key(Qt::Key_F6);
    EXPECT_EQ(Wires().RowCount(), 3);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    // The tester checks the grid's model for consistency and reports problems as warnings instead
    // of failing the test.
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
}

TEST_F(WireWindowTest, TypingInAColourCellCompletesTheName) {
    struct Case {
        const char* keys;  // typed over the cell; "\b" is Backspace
        const char* text;
        const char* selected;
    } cases[] = {
        {"B", "BLACK", "LACK"},
        {"BLU", "BLUE", "E"},
        {"BL\b", "BLACK", "LACK"},  // Backspace at BL|ACK: B, completed again
        {"BR", "BROWN", "OWN"},
        {"RED/", "RED/WHT", "WHT"},
        {"XY/Z/", "XY/", ""},  // a second "/" cuts after the first
        {"X", "X", ""},
    };
    for (const auto& c : cases) {
        // Each case types over W2's base colour.
        Goto(2, 1);
        for (const char* k = c.keys; *k; ++k) {
            // A "\b" in the key string becomes a Backspace keystroke; every other character is
            // typed.
            if (*k == '\b') {
                Key(Qt::Key_Backspace);
            } else {
                Type(QString(QLatin1Char(*k)));
            }
        }
        EXPECT_EQ(EditorText(), c.text) << c.keys;
        EXPECT_EQ(Selected(), c.selected) << c.keys;
        // Escape discards each case's edit, so W2 keeps "(none)" for the check at the end.
        Key(Qt::Key_Escape);
    }
    // "/" in an emptied cell leaves it empty; Backspace at the start beeps and keeps the text.
    PromptScript prompts;
    EmptyCell(2, 2);
    Type("/");
    EXPECT_EQ(EditorText(), "");
    Type("B");
    // Home puts the cursor at the start. Backspace there beeps once and leaves the completed BLACK
    // in place.
    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(EditorText(), "BLACK");
    EXPECT_EQ(prompts.BeepCount(), 1);
    Key(Qt::Key_Escape);
    // "/" on a cell not in edit changes nothing and leaves nothing pending.
    Goto(2, 1);
    Type("/");
    Type("B");
    EXPECT_EQ(EditorText(), "BLACK");
    Key(Qt::Key_Escape);
    // After all the Escapes, row 2 is stored as it was set up.
    EXPECT_EQ(Rows().at(1), "W2 (none) (none)");
}

TEST_F(WireWindowTest, StarAndANumberEntersThatColour) {
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: "Color not defined"
    } cases[] = {{"*3", "BROWN"}, {"*5", "RED/WHT"}, {"*", nullptr}, {"*9", nullptr}};
    for (const auto& c : cases) {
        PromptScript prompts;
        // The cell is emptied first so the typed text stands alone, for example "*3" and not
        // "BLACK*3".
        EmptyCell(1, 1);
        Type(c.typed);
        // "*" with no number, and "*9" where no colour 9 exists, are refused with a critical box.
        if (!c.stored) {
            prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Color not defined"),
                                  MsgIcon::Critical);
        }
        // For a defined number, Tab puts the colour name in the cell and moves to column 2. A
        // refused number keeps the cursor on column 1 with an empty editor.
        Key(Qt::Key_Tab);
        if (c.stored) {
            EXPECT_EQ(grid_->Col(), 2) << c.typed;  // the name was typed and the cell left
            EXPECT_EQ(grid_->ColumnText(1), c.stored);
        } else {
            EXPECT_EQ(grid_->Col(), 1) << c.typed;
            EXPECT_EQ(EditorText(), "") << c.typed;
        }
        // Escape abandons the row, so W1's stored base colour stays BLACK in every case.
        Key(Qt::Key_Escape);
        EXPECT_EQ(Rows().at(0), "W1 BLACK (none)");
    }
}

TEST_F(WireWindowTest, AnEmptiedColourCellStoresNoColourAndMovesOn) {
    EmptyCell(1, 1);
    // Down from the emptied cell stores "(none)", commits the row and moves to row 2 in the same
    // column.
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(0), "W1 (none) (none)");
    EXPECT_EQ(grid_->Bookmark(), 2);
    EXPECT_EQ(grid_->Col(), 1);
    EXPECT_FALSE(TableWindowState::Current().EditingInProcess);
    EXPECT_TRUE(IsModified());
}

TEST_F(WireWindowTest, AnEmptiedColourCellGoesOnAsItsKeyWent) {
    struct Case {
        Qt::Key key;
        int row, col;                                   // where the cursor ends
        const char* stored;                             // row 2 as stored
    } cases[] = {{Qt::Key_Tab, 2, 2, "W2 RED (none)"},  // the row stays open
                 {Qt::Key_Up, 1, 1, "W2 (none) (none)"},
                 {Qt::Key_Down, 3, 1, "W2 (none) (none)"}};
    for (const Case& c : cases) {
        // The wires are reset on each pass because Up and Down commit "(none)" into W2.
        SetWires({{"W1", "BLACK", "(none)"}, {"W2", "RED", "(none)"}, {"W3", "RED", "BLUE"}});
        EmptyCell(2, 1);
        // Tab stays in the open row: the cell shows "(none)" but W2 is still stored as RED. Up and
        // Down commit "(none)" and move to the row above or below.
        Key(c.key);
        EXPECT_EQ(grid_->Bookmark(), c.row) << c.key;
        EXPECT_EQ(grid_->Col(), c.col) << c.key;
        EXPECT_EQ(Rows().at(1), c.stored) << c.key;
        if (c.row == 2) {
            EXPECT_EQ(grid_->ColumnText(1), "(none)");
        }
        // The row left open by the Tab case is ended before the next pass resets the wires.
        window_->SendEscape();
    }
}

TEST_F(WireWindowTest, ANewColourIsAddedToMainWhenConfirmed) {
    // Colour 3 is missing, and the new colour takes that number while being appended as the last
    // row.
    SetColors({{1, "BLACK"}, {2, "BLUE"}, {4, "RED"}});
    grid_->setFocus();
    Goto(1, 1);  // focus refills the lists
    {
        PromptScript prompts;
        // A Cancel answer keeps TEAL in the editor on column 1 and adds no colour.
        prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Add 'TEAL' as a New Color?"),
                              MsgIcon::None, Prompter::DefaultTitle());
        Type("TEAL");
        Key(Qt::Key_Tab);
        EXPECT_EQ(EditorText(), "TEAL");
        EXPECT_EQ(grid_->Col(), 1);
        EXPECT_EQ(Colors().gridarray.RowCount(), 3);
        EXPECT_FALSE(PromptsUp::Any());
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Add 'TEAL' as a New Color?"));
    // A second Tab asks again. OK adds TEAL to MAIN's table and to both value lists, and the
    // cursor goes on to column 2.
    Key(Qt::Key_Tab);
    EXPECT_EQ(ColorNames(), QStringList({"1 BLACK", "2 BLUE", "4 RED", "3 TEAL"}));
    EXPECT_TRUE(grid_->ValueItems(1).contains("TEAL"));
    EXPECT_TRUE(grid_->ValueItems(2).contains("TEAL"));
    EXPECT_EQ(grid_->Col(), 2);
    EXPECT_EQ(grid_->ColumnText(1), "TEAL");
    EXPECT_FALSE(PromptsUp::Any());
    // Down commits the row, storing TEAL as W1's base colour.
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(0), "W1 TEAL (none)");
}

TEST_F(WireWindowTest, ANewColourNameIsCheckedBeforeTheQuestion) {
    // A colour added behind the lists' back, and a name too long for a colour.
    Colors().AddNewColor(QStringLiteral("TEAL"));
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"TEAL", 11}, {"ABCDEFGHIJKLM", 10}};
    for (const auto& c : cases) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                              QStringLiteral("VORN Error - %1").arg(c.code));
        Goto(2, 1);
        grid_->SetEditActive(true);
        // setText bypasses typing, so completion does not change the name before Tab.
        grid_->Editor()->setText(QString::fromLatin1(c.text));
        Key(Qt::Key_Tab);
        // Exactly one box is shown, the error box with code 11 or 10, and no "New Color" question
        // comes before it.
        EXPECT_EQ(prompts.Boxes().size(), 1u) << c.text;
        EXPECT_EQ(grid_->Col(), 1);
        // The count is six: the five colours from SetUp plus TEAL.
        EXPECT_EQ(Colors().gridarray.RowCount(), 6);
        EXPECT_FALSE(PromptsUp::Any());
        Key(Qt::Key_Escape);
    }
    // At 128 colours the table refuses with its own message; the cell stays in edit.
    for (int n = Colors().gridarray.RowCount(); n < CColorTable::kMaxColors; ++n) {
        Colors().AddNewColor(QStringLiteral("C%1").arg(n));
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Add 'ZED' as a New Color?"));
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum number of colors is 128."));
    Goto(2, 1);
    Type("ZED");
    Key(Qt::Key_Tab);
    // After both boxes, ZED is still in the editor on the same cell.
    EXPECT_EQ(EditorText(), "ZED");
    EXPECT_EQ(Colors().gridarray.RowCount(), CColorTable::kMaxColors);
    EXPECT_FALSE(PromptsUp::Any());
    Key(Qt::Key_Escape);
}

TEST_F(WireWindowTest, ListsFollowMainsColoursAtTheNextFocus) {
    // The line edit exists only to take the focus away from the grid.
    auto* other = new QLineEdit(area_.get());
    other->show();
    Colors().AddNewColor(QStringLiteral("PINK"));
    // PINK is not in the list until the grid gets the focus again.
    EXPECT_FALSE(grid_->ValueItems(1).contains("PINK"));
    other->setFocus();
    grid_->setFocus();
    EXPECT_TRUE(grid_->ValueItems(1).contains("PINK"));

    // A variant netlist's window offers MAIN's colours and adds new ones to MAIN.
    std::shared_ptr<CNetList> variant = AddNetlistData(QStringLiteral("V1"));
    ASSERT_NE(variant, nullptr);
    QString name = QStringLiteral("V1");
    SelectNetlist(name);
    // The variant's wire table holds one row, V9.
    variant->WireTable->ReDimGrid(1, CWireTable::kColumns);
    variant->WireTable->gridarray.Set(1, 0, Variant(QStringLiteral("V9")));
    auto* window = dynamic_cast<frmWireTable*>(TableFormOf(variant->WireTable));
    ASSERT_NE(window, nullptr);
    window->Show();
    // grid_ now points at the variant window's grid, so Goto, Type and Key act on it.
    grid_ = window->Grid();
    grid_->setFocus();
    EXPECT_TRUE(grid_->ValueItems(2).contains("PINK"));
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Add 'SKY' as a New Color?"));
    Goto(1, 2);
    Type("SKY");
    Key(Qt::Key_Tab);
    // SKY is numbered 7, after MAIN's five colours and PINK. It goes into MAIN's table, and the
    // variant's own colour table stays empty.
    EXPECT_EQ(ColorNames().last(), "7 SKY");
    EXPECT_EQ(variant->ColorTable->gridarray.RowCount(), 0);
    Key(Qt::Key_Escape);
}

TEST_F(WireWindowTest, TheDropDownPutsTheChosenColourInTheCell) {
    Goto(2, 1);
    // Alt+Down opens the cell's value list.
    Key(Qt::Key_Down, Qt::AltModifier);
    QTreeWidget* list = OpenValueList(grid_);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 6);
    EXPECT_TRUE(list->isHeaderHidden());  // a plain list of colours
    // One Down from the cell's "(none)" lands on BLACK, and Return picks it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Settle lets the list close and the chosen name reach the editor.
    Settle();
    EXPECT_EQ(OpenValueList(grid_), nullptr);
    EXPECT_EQ(EditorText(), "BLACK");
    EXPECT_FALSE(PromptsUp::Any());
    // Down commits the row with BLACK.
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows().at(1), "W2 BLACK (none)");
}

TEST_F(WireWindowTest, EscInTheDropDownClosesItAndKeepsTheCell) {
    Goto(2, 1);
    Key(Qt::Key_Down, Qt::AltModifier);
    const QString before = EditorText();
    QTreeWidget* list = OpenValueList(grid_);
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    // Escape closes only the list; the editor keeps its text and gets the focus back.
    QTest::keyClick(list, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(OpenValueList(grid_), nullptr);
    EXPECT_EQ(EditorText(), before);
    ASSERT_NE(grid_->Editor(), nullptr);
    EXPECT_TRUE(grid_->Editor()->hasFocus());
    // A second Escape abandons the cell, so W2 keeps "(none)".
    Key(Qt::Key_Escape);
    EXPECT_EQ(Rows().at(1), "W2 (none) (none)");
}

TEST_F(WireWindowTest, NextNumbersTheWireName) {
    struct Case {
        const char* last;  // nullptr: an empty table
        const char* filled;
    } cases[] = {{nullptr, "1"}, {"W19", "W1:"}, {"12345", "12346"}, {"AZ", "AZ"}};
    // Each case lists what F5 fills into the new row's name from the last row's name: an empty
    // table gives "1", and "12345" gives "12346".
    for (const auto& c : cases) {
        if (c.last) {
            SetWires({{"W1", "(none)", "(none)"}, {c.last, "(none)", "(none)"}});
        } else {
            SetWires({});
        }
        grid_->setFocus();
        Key(Qt::Key_F5);
        // F5 starts a new row, fills its name and puts the cursor on the base colour with editing
        // on.
        EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started) << c.filled;
        EXPECT_EQ(grid_->ColumnText(0), c.filled);
        EXPECT_EQ(grid_->Col(), 1);
        EXPECT_TRUE(TableWindowState::Current().EditingInProcess);
        // Escape drops the unfinished new row before the next case.
        Key(Qt::Key_Escape);
    }
    // A new row whose colours were never touched is stored with "(none)" in both.
    SetWires({{"W1", "BLACK", "RED"}});
    Key(Qt::Key_F5);
    // Down commits the new row without touching its colours.
    Key(Qt::Key_Down);
    EXPECT_EQ(Rows(), QStringList({"W1 BLACK RED", "W2 (none) (none)"}));
}

TEST_F(WireWindowTest, WireNamesAreFilteredAndRequired) {
    PromptScript prompts;
    EmptyCell(2, 0);
    // The blank and "~" are refused, and names are capped at 12 characters, so four keys beep.
    Type("A B~CDEFGHIJKLMN");
    EXPECT_EQ(EditorText(), "ABCDEFGHIJKL");
    EXPECT_EQ(prompts.BeepCount(), 4);  // blank, "~", and the 13th and 14th characters
    Key(Qt::Key_Escape);

    // A new row started in a colour cell cannot leave its wire name empty.
    window_->cmdAdd_Click();
    grid_->SetCol(1);
    Type("B");
    Key(Qt::Key_Tab);
    grid_->SetCol(0);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value must be Entered!"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Started);
    // A name already used is refused by the table's own box.
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"), std::nullopt,
                          QStringLiteral("VORN Error - 11"));
    Type("W1");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 0);
    Key(Qt::Key_Escape);
    // Escape drops the unfinished row, leaving the three original wires.
    EXPECT_EQ(Wires().RowCount(), 3);
}

TEST_F(WireWindowTest, CopiedRowsCarryWireAndBaseColourOnly) {
    // W3 is selected first, then W1 is added with Ctrl. The buffer lists the rows in that order,
    // each as its wire name and base colour.
    ClickSelector(3);
    ClickSelector(1, Qt::ControlModifier);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'), "$CopyData~5~4~W3~RED~W1~BLACK~~");

    // A hand-built buffer of three rows, whose last name W1 is already in the table.
    TableWindowState::Current().CopyBuffer =
        QString("$CopyData~5~6~W7~RED~W8~BLUE~W1~BLUE~~").split('~');
    window_->cmdAdd_Click();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"), std::nullopt,
                          QStringLiteral("VORN Error - 11"));
    // W7 and W8 are pasted. W1 is refused with code 11 and left as the row being typed.
    window_->PasteLines();
    // The first three shown rows are the originals. Pasted rows show an empty stripe colour.
    EXPECT_EQ(ShownRows(3).mid(3), QStringList({"W7 RED ", "W8 BLUE ", "W1 BLUE "}));
    EXPECT_EQ(Rows().last(), "  ");  // the refused row is being typed
    EXPECT_EQ(grid_->Col(), 0);
    EXPECT_TRUE(IsModified());
}

TEST_F(WireWindowTest, PastedRowsCountAgainstEachOtherAndNotAgainstCutOnes) {
    struct Case {
        const char* buffer;
        int cutRow;  // cut before the paste (0: none)
        int target;  // pasted above this row (0: on the add-new line)
        QStringList rows;
        bool refused;
    } cases[] = {
        // A key twice in the block: the paste stops at the second, which stays to be mended.
        {"$CopyData~5~8~W7~RED~W8~BLUE~W7~RED~W9~RED~~",
         0,
         0,
         {"W1 BLACK (none)", "W2 (none) (none)", "W3 RED BLUE", "W7 RED ", "W8 BLUE ", "W7 RED "},
         true},
        // Above a row that holds a pasted key: the key is counted where it stands.
        {"$CopyData~5~4~W7~RED~W2~RED~~",
         0,
         2,
         {"W1 BLACK (none)", "W7 RED ", "W2 RED ", "W2 (none) (none)", "W3 RED BLUE"},
         true},
        // Cut, then pasted back: the cut key is free again, and the row comes back whole.
        {nullptr, 1, 0, {"W2 (none) (none)", "W3 RED BLUE", "W1 BLACK (none)"}, false},
    };
    for (const Case& c : cases) {
        SetWires({{"W1", "BLACK", "(none)"}, {"W2", "(none)", "(none)"}, {"W3", "RED", "BLUE"}});
        // Either a row is cut into the buffer or the case's buffer text is split on "~".
        if (c.cutRow) {
            ClickSelector(c.cutRow);
            window_->CutLines();
        } else {
            TableWindowState::Current().CopyBuffer = QString(c.buffer).split('~');
        }
        // Pasting goes above the bookmarked row, or on a new line started by Add.
        if (c.target) {
            grid_->SetBookmark(c.target);
        } else {
            window_->cmdAdd_Click();
        }
        PromptScript prompts;
        if (c.refused) {
            prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"),
                                  std::nullopt, QStringLiteral("VORN Error - 11"));
        }
        window_->PasteLines();
        EXPECT_EQ(ShownRows(3), c.rows) << c.buffer;
        if (c.refused) {
            // Kept as the row being typed: the table holds it blank until it passes.
            EXPECT_EQ(grid_->Col(), 0);
            // The refused row is held blank in the table until its name passes.
            EXPECT_TRUE(Wires().At(grid_->Bookmark(), 0).IsEmpty());
            Key(Qt::Key_Escape);
        }
    }
}

TEST_F(WireWindowTest, ClearAsksFirst) {
    PromptScript prompts;
    // Cancel keeps all three rows; OK then empties the table.
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Clear Wires Table?"));
    window_->ClearTable();
    EXPECT_EQ(Wires().RowCount(), 3);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear Wires Table?"));
    window_->ClearTable();
    EXPECT_EQ(Wires().RowCount(), 0);
}

// Acts on the Delete Wire dialog once it is up (queued before the command that opens it).
void OnDeleteWire(std::function<void(frmDeleteWire&)> act) {
    // The call is queued to the application. It runs from the event loop of the modal dialog the
    // next command opens, because that command does not return until the dialog closes.
    QMetaObject::invokeMethod(
        qApp,
        [act] {
            auto* dialog = qobject_cast<frmDeleteWire*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->isVisible());
            act(*dialog);
        },
        Qt::QueuedConnection);
}

// The Delete Wire dialog's option ("optSingle", "optMulti") or button ("OKButton",
// "CancelButton") of that objectName; a missing one fails the test.
QRadioButton* DeleteWireOption(const frmDeleteWire& dialog, const char* name) {
    // EXPECT rather than ASSERT because the function returns a value. A missing control records a
    // failure and yields null.
    auto* option = dialog.findChild<QRadioButton*>(QString::fromLatin1(name));
    EXPECT_NE(option, nullptr) << name;
    return option;
}
QPushButton* DeleteWireButton(const frmDeleteWire& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

TEST_F(WireWindowTest, DelOfOneRowGoesThroughTheDeleteWireDialog) {
    // One row selected while the cursor stands on another: the selected row goes.
    Goto(1, 0);
    // The selected row is 3, while the cursor is moved to row 2.
    ClickSelector(3);
    grid_->SetBookmark(2);
    ASSERT_EQ(grid_->SelBookmarks(), QList<int>({3}));
    OnDeleteWire([](frmDeleteWire& d) {
        EXPECT_EQ(d.windowTitle(), "Delete Wire");
        EXPECT_EQ(DeleteWireOption(d, "optSingle")->text(), "Delete just this entry in Wires");
        EXPECT_EQ(DeleteWireOption(d, "optMulti")->text(),
                  "Delete all entries of this Wire in other Tables ");
        EXPECT_TRUE(DeleteWireOption(d, "optSingle")->isChecked());
        QTest::mouseClick(DeleteWireButton(d, "CancelButton"), Qt::LeftButton);
    });
    // Cancel in the dialog leaves all three wires.
    window_->cmdDelete_Click();
    EXPECT_EQ(Wires().RowCount(), 3);
    OnDeleteWire([](frmDeleteWire& d) {
        QTest::mouseClick(DeleteWireButton(d, "OKButton"), Qt::LeftButton);
    });
    window_->cmdDelete_Click();
    // OK deletes W3, the selected row, not W2 where the cursor stands, and gives the grid the
    // focus back.
    EXPECT_EQ(Rows(), QStringList({"W1 BLACK (none)", "W2 (none) (none)"}));
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(area_->focusWidget(), grid_);

    // Two selected rows: the question, no dialog.
    ClickSelector(1);
    ClickSelector(2, Qt::ControlModifier);
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel, QStringLiteral("Delete Wire Records?"));
    // With two selected rows Ctrl+Delete asks "Delete Wire Records?" without the dialog, and
    // Cancel keeps both rows.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Wires().RowCount(), 2);
}

TEST_F(WireWindowTest, DeleteWireReachesTheOtherTablesOfItsNetlistOnly) {
    // W1 on two pins, two splice rows, two components (once as Wire 2); "W1 " is another name.
    auto fill = [](CNetList& n) {
        CPinTable& pins = *n.PinTable;
        pins.ReDimGrid(3, pins.gridColumns);
        pins.AddRecord_v1(1, "J1", "1", "W1", 0, 0);
        pins.AddRecord_v1(2, "J1", "2", "W2", 0, 0);
        pins.AddRecord_v1(3, "J1", "3", "W1", 0, 0);
        CSpliceTable& splices = *n.SpliceTable;
        splices.ReDimGrid(3, splices.gridColumns);
        splices.AddRecord_v1(1, 1, "W1", 0, 0);
        splices.AddRecord_v1(2, 1, "W2", 0, 0);
        splices.AddRecord_v1(3, 2, "W1", 0, 0);
        CComponentTable& components = *n.ComponentTable;
        components.ReDimGrid(3, components.gridColumns);
        components.AddRecord_v1(1, "R", 1, "W1", "W2", 0, 0, 0, "", 0, 0);
        components.AddRecord_v1(2, "R", 2, "W2", "W3", 0, 0, 0, "", 0, 0);
        components.AddRecord_v1(3, "R", 3, "W3", "W1", 0, 0, 0, "", 0, 0);
        // Component 2's second wire becomes "W1 " with a trailing blank, which must not be taken
        // for W1.
        n.ComponentTable->gridarray.Set(2, CComponentTable::colWire2,
                                        Variant(QStringLiteral("W1 ")));
    };
    std::shared_ptr<CNetList> variant = AddNetlistData(QStringLiteral("V1"));
    ASSERT_NE(variant, nullptr);
    fill(*main_);
    fill(*variant);
    // The variant tab is current: the dialog still works on the window's own netlist.
    QString name = QStringLiteral("V1");
    // With V1 selected, the deletion must still act on MAIN, the netlist of window_.
    SelectNetlist(name);

    auto pinWires = [](CNetList& n) {
        QStringList wires;
        for (int r = 1; r <= n.PinTable->gridarray.RowCount(); ++r) {
            wires << n.PinTable->gridarray.At(r, CPinTable::colWire).ToString();
        }
        return wires;
    };
    Goto(1, 0);
    OnDeleteWire([](frmDeleteWire& d) {
        // optMulti is chosen and then Cancel is clicked; the next open shows the choice kept.
        QTest::mouseClick(DeleteWireOption(d, "optMulti"), Qt::LeftButton);
        QTest::mouseClick(DeleteWireButton(d, "CancelButton"), Qt::LeftButton);
    });
    window_->cmdDelete_Click();
    OnDeleteWire([](frmDeleteWire& d) {
        EXPECT_TRUE(DeleteWireOption(d, "optMulti")->isChecked());  // kept over Cancel
        QTest::mouseClick(DeleteWireButton(d, "OKButton"), Qt::LeftButton);
    });
    window_->cmdDelete_Click();
    EXPECT_EQ(Rows(), QStringList({"W2 (none) (none)", "W3 RED BLUE"}));
    // In MAIN the pins of W1 become "(none)". Splice rows on W1 go (3 to 1). Components on W1 go,
    // leaving only number 2, whose "W1 " differs. V1's tables are unchanged.
    EXPECT_EQ(pinWires(*main_), QStringList({"(none)", "W2", "(none)"}));
    EXPECT_EQ(main_->SpliceTable->gridarray.RowCount(), 1);
    ASSERT_EQ(main_->ComponentTable->gridarray.RowCount(), 1);
    EXPECT_EQ(main_->ComponentTable->gridarray.At(1, CComponentTable::colNumber).ToString(), "2");
    EXPECT_EQ(pinWires(*variant), QStringList({"W1", "W2", "W1"}));
    EXPECT_EQ(variant->SpliceTable->gridarray.RowCount(), 3);
    EXPECT_EQ(variant->ComponentTable->gridarray.RowCount(), 3);

    // OK reset the option: the first one touches nothing else.
    Goto(1, 0);
    // After OK the option is back on optSingle, so deleting W2 removes only its wire row and
    // leaves its pin.
    OnDeleteWire([](frmDeleteWire& d) {
        EXPECT_TRUE(DeleteWireOption(d, "optSingle")->isChecked());
        QTest::mouseClick(DeleteWireButton(d, "OKButton"), Qt::LeftButton);
    });
    window_->cmdDelete_Click();
    EXPECT_EQ(Rows(), QStringList({"W3 RED BLUE"}));
    EXPECT_EQ(pinWires(*main_), QStringList({"(none)", "W2", "(none)"}));
    EXPECT_EQ(main_->SpliceTable->gridarray.RowCount(), 1);
}

}  // namespace
