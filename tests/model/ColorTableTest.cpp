/*
 * Tests the current netlist's colour table: its five-column grid and the 128-row limit on each way
 * of adding a row. It also covers the numeric field-check codes, refusal boxes that are queued for
 * the caller rather than shown, smallest-free-number ids, lookups by id, and the sorted distinct
 * name list. Only FillComboItems rebuilds that sorted list, and FindClosest and ProcessKeyPress
 * complete typed text from it, so every type-ahead test fills the combo first. The TypeAhead
 * helper replays one key as the window and grid would: KeyPress filters the key, the grid splices
 * it into the selection, then ProcessKeyPress completes.
 */
#include "ConnTestSupport.h"
#include "PromptScript.h"
#include "model/CColorTable.h"
#include "model/modValidation.h"

namespace {

class ColorTableTest : public ConnTest {
protected:
    // The table belongs to the current netlist, so every test works on whichever netlist the
    // fixture's document has selected.
    CColorTable& Colors() { return *Net().ColorTable; }

    // n colours numbered 1..n, named C1..Cn.
    void FillColors(int n) {
        // AddRecord_v1 only stores into rows that already exist, so the grid is resized first,
        // keeping its column count.
        Colors().ReDimGrid(int16_t(n), Colors().gridColumns);
        for (int i = 1; i <= n; ++i) {
            // Arguments are row, id, name, sequence and netlist, so row i gets id i, name Ci,
            // sequence i and netlist 0; FillColors(127) leaves exactly one slot below the limit.
            Colors().AddRecord_v1(int16_t(i), int16_t(i), QStringLiteral("C%1").arg(i), i, 0);
        }
    }
    // The name the type-ahead completes `typed` to from the sorted list as last rebuilt, or
    // "" when it completes nothing.
    QString Completed(const QString& typed) {
        QString text = typed;
        // FindClosest sets start to the length of the typed part on a match and to 0 on no match,
        // as the GR case below shows, so only a positive start counts as a completion.
        int32_t start = -1;
        Colors().FindClosest(text, start);
        return start > 0 ? text : QString();
    }
};

TEST_F(ColorTableTest, NewTableHasFiveColumnsNoRowsAndNoSortedColours) {
    EXPECT_EQ(Colors().gridColumns, 5);
    EXPECT_EQ(Colors().gridarray.RowCount(), 0);
    EXPECT_EQ(Colors().gridarray.ColumnCount(), 5);
    // No sorted list has been built yet, so nothing completes.
    EXPECT_EQ(Completed(QStringLiteral("C")), QString());
    EXPECT_EQ(Colors().SequenceColumn(), 2);
    EXPECT_EQ(Colors().NetlistColumn(), 3);
}

TEST_F(ColorTableTest, AddRecordStoresUpTo128RowsAndRefusesBeyond) {
    // Room for 130 rows, so that row 129 exists and its refusal can only come from the 128 limit.
    Colors().ReDimGrid(130, Colors().gridColumns);
    // Row 128 is the last one allowed; the padded name shows that names are trimmed on the way in,
    // and the sequence lands in column 2 as a Long.
    EXPECT_TRUE(Colors().AddRecord_v1(128, 7, QStringLiteral("  RED "), 55, 2));
    EXPECT_EQ(Cell(Colors(), 128, 0), "7");
    EXPECT_EQ(Cell(Colors(), 128, 1), "RED");
    EXPECT_EQ(Colors().gridarray.At(128, 2).type(), Variant::Type::Long);
    EXPECT_EQ(Cell(Colors(), 128, 3), "2");
    EXPECT_TRUE(Colors().gridarray.At(128, 4).IsEmpty());

    PromptScript prompts;
    // AddRecord_v1 only queues the refusal: the expected box appears when Refusals().Show() runs
    // below, and row 129 stays empty.
    prompts.ExpectMessage(MsgResult::OK,
                          QStringLiteral("Record:129 not added.\nMaximum number of colors is 128."),
                          MsgIcon::None, QStringLiteral("VORN-QEX"));
    EXPECT_FALSE(Colors().AddRecord_v1(129, 8, QStringLiteral("BLUE"), 56, 2));
    Colors().Refusals().Show();  // as the caller shows them
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(Colors().gridarray.At(129, c).IsEmpty());
}

TEST_F(ColorTableTest, FieldCheckCodes) {
    Fill(Colors(), {{int16_t(1), "RED"}, {int16_t(2), "BLUE"}});
    // Each case is column, typed value, the row being edited (empty for a new row) and the
    // expected code. For the id column, 1000 gives 15, 0 gives 14, empty or "x" gives 13, and a
    // taken id gives 11 unless it is that row's own. Names allow up to 12 characters, must not be
    // empty and are unique by exact case. Columns 2 to 4 are not checked.
    const RowFieldCase cases[] = {
        {0, "1000", {}, 15}, {0, "0", {}, 14},          {0, "", {}, 13},
        {0, "x", {}, 13},    {0, "2", {}, 11},          {0, "2", int16_t(2), 0},
        {0, "3", {}, 0},     {1, "", {}, 12},           {1, "ABCDEFGHIJKLM", {}, 10},
        {1, "RED", {}, 11},  {1, "RED", int16_t(1), 0}, {1, "red", {}, 0},
        {2, "RED", {}, 0},   {3, "anything", {}, 0},    {4, "", {}, 0},
    };
    ExpectFieldCodes(Colors(), cases);
}

TEST_F(ColorTableTest, FieldCheckShowsItsBoxWhenAskedTo) {
    Fill(Colors(), {{int16_t(1), "RED"}});
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value already Exists!"), MsgIcon::None,
                          QStringLiteral("VORN Error - 11"));
    // Options 0 asks for the box, which is queued with the title VORN Error - 11 and shown only by
    // the Show() that follows.
    EXPECT_EQ(Colors().CheckField(1, Variant("RED"), 0), 11);
    Colors().Refusals().Show();  // as the window that asked shows them
}

// The check itself shows nothing (the strict prompter fails on any box): the refusal comes back
// with its box for the window that asked, and the next check starts afresh.
TEST_F(ColorTableTest, ARefusalComesBackWithItsBoxAndTheCheckShowsNone) {
    Fill(Colors(), {{int16_t(1), "RED"}});
    PromptScript prompts;
    EXPECT_EQ(Colors().CheckField(1, Variant("RED"), 0), 11);
    ASSERT_EQ(Colors().Refusals().Messages().size(), 1u);
    const MessageBoxRequest box = Colors().Refusals().Messages()[0];
    EXPECT_EQ(box.text, "Value already Exists! Enter a unique value.");
    EXPECT_EQ(box.title, "VORN Error - 11");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::OKOnly);

    int32_t errCol = -1;
    EditRow({"3", "RED", "", "", ""});
    // The record check leaves its own single box in the queue; the field check's box is not
    // carried over.
    EXPECT_EQ(Colors().CheckRecord(edited_, errCol, 0, Variant()), 11);
    ASSERT_EQ(Colors().Refusals().Messages().size(), 1u);
    EXPECT_EQ(Colors().Refusals().Messages()[0].title, "VORN Error - 11");
    // A passing check leaves the queue empty as well.
    EXPECT_EQ(Colors().CheckField(1, Variant("BLUE"), 0), 0);
    EXPECT_TRUE(Colors().Refusals().IsEmpty());
    // With the window's option the check leaves no box at all.
    EXPECT_EQ(Colors().CheckField(1, Variant("RED"), CellCheckOptions::WindowShowsRefusal), 11);
    EXPECT_TRUE(Colors().Refusals().IsEmpty());
}

TEST_F(ColorTableTest, RecordCheckStopsAtTheFirstFailingColumn) {
    Fill(Colors(), {{int16_t(1), "RED"}, {int16_t(2), "BLUE"}});
    int32_t errCol = -1;
    EditRow({"3", "RED", "", "", ""});
    // Row is new and RED is held by row 1, so column 1 fails with 11 and errCol names that column.
    EXPECT_EQ(Colors().CheckRecord(edited_, errCol, 1, Variant()), 11);
    EXPECT_EQ(errCol, 1);
    errCol = -1;
    EditRow({"2", "BLUE", "", "", ""});
    // Row 2 checked with its own id and name passes, because a row's own values are not counted as
    // duplicates; errCol is left untouched when nothing fails.
    EXPECT_EQ(Colors().CheckRecord(edited_, errCol, 1, Variant(int16_t(2))), 0);
    EXPECT_EQ(errCol, -1);
    EditRow({"", "", "", "", ""});
    EXPECT_EQ(Colors().CheckRecord(edited_, errCol, 3, Variant()), 0) << "bit 1 skips the columns";
}

TEST_F(ColorTableTest, NextColorIdIsTheSmallestFreeNumber) {
    EXPECT_EQ(Colors().GetNextColorID(), 1);
    Fill(Colors(), {{int16_t(1), "A"}, {int16_t(2), "B"}, {int16_t(4), "C"}});
    EXPECT_EQ(Colors().GetNextColorID(), 3);
    // Fill replaces the earlier rows; if it appended, id 4 would already be taken and the answer
    // would be 5.
    Fill(Colors(), {{int16_t(1), "A"}, {int16_t(2), "B"}, {"3", "C"}});
    EXPECT_EQ(Colors().GetNextColorID(), 4) << "a number held as text counts as taken";
}

TEST_F(ColorTableTest, AddNewColorTakesTheNextNumber) {
    Fill(Colors(), {{int16_t(1), "RED"}, {int16_t(2), "GRN"}});
    // The netlist index is set to 0 before the add, and the new row's column 3 then holds 0.
    main_->SetNetlistIndex(0);
    // The new row takes 3, the next free id, as both its id and its sequence, and the name is
    // trimmed.
    EXPECT_TRUE(Colors().AddNewColor(QStringLiteral(" BLUE ")));
    ASSERT_EQ(Colors().gridarray.RowCount(), 3);
    EXPECT_EQ(Cell(Colors(), 3, 0), "3");
    EXPECT_EQ(Cell(Colors(), 3, 1), "BLUE");
    EXPECT_EQ(Cell(Colors(), 3, 2), "3");
    EXPECT_EQ(Cell(Colors(), 3, 3), "0");
    EXPECT_TRUE(Colors().gridarray.At(3, 4).IsEmpty());
}

TEST_F(ColorTableTest, TheLimitOf128HoldsOnEveryPath) {
    FillColors(127);
    // 127 rows leave room for exactly one more, so this add reaches 128.
    EXPECT_TRUE(Colors().AddNewColor(QStringLiteral("LAST")));
    EXPECT_EQ(Colors().gridarray.RowCount(), 128);

    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum number of colors is 128."));
    EXPECT_FALSE(Colors().AddNewColor(QStringLiteral("ONEMORE")));
    Colors().Refusals().Show();  // as the caller shows them
    EXPECT_EQ(Colors().gridarray.RowCount(), 128);

    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Maximum number of colors is 128."));
    // AddSpecialRecord returns nothing, so its refusal shows only through the queued box and the
    // unchanged grid.
    Colors().AddSpecialRecord(QStringLiteral("NEWBASE"), QStringLiteral("C5"));
    Colors().Refusals().Show();  // as the caller shows them
    EXPECT_EQ(Colors().gridarray.RowCount(), 128);
    EXPECT_FALSE(Column(Colors(), 1).contains(QStringLiteral("NEWBASE")));

    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Record:129 not added."));
    // Resizing to 129 rows makes row 129 exist, so only the limit can refuse it.
    Colors().ReDimGrid(129, Colors().gridColumns);
    EXPECT_FALSE(Colors().AddRecord_v1(129, 129, QStringLiteral("X"), 0, 0));
    Colors().Refusals().Show();  // as the caller shows them
}

TEST_F(ColorTableTest, AddSpecialRecordAddsOnlyNewRealNames) {
    Fill(Colors(), {{int16_t(1), "RED"}});
    struct Case {
        QString base, stripe;
        QStringList names;  // the colour column afterwards
    };
    // Each case is a base and a stripe name, then the whole colour column afterwards. Names
    // already present, empty names and (none) are skipped, names are trimmed, equal base and
    // stripe are added once, and the match is exact: red is added although RED exists.
    const Case cases[] = {
        {"BLUE", "WHT", {"RED", "BLUE", "WHT"}},
        {"RED", "", {"RED", "BLUE", "WHT"}},
        {"(none)", " GRN ", {"RED", "BLUE", "WHT", "GRN"}},
        {"", "(none)", {"RED", "BLUE", "WHT", "GRN"}},
        {"YEL", "YEL", {"RED", "BLUE", "WHT", "GRN", "YEL"}},
        {"red", "RED", {"RED", "BLUE", "WHT", "GRN", "YEL", "red"}},
    };
    for (const Case& c : cases) {
        Colors().AddSpecialRecord(c.base, c.stripe);
        EXPECT_EQ(Column(Colors(), 1), c.names)
            << c.base.toStdString() << "/" << c.stripe.toStdString();
    }
    // Each added name took the next free id, so the ids run from 1 to 6 with no gap.
    EXPECT_EQ(Column(Colors(), 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ColorTableTest, LookUpsByNameAndNumber) {
    Fill(Colors(), {{int16_t(4), "BLUE"}, {int16_t(3), " RED "}, {int16_t(9), "RED"}});
    struct Case {
        Variant id;
        QString colors;
    };
    // Ids match by number, whether given as text or as a 16-bit integer, and surrounding spaces
    // are ignored; 0, non-numbers, unknown ids and the empty string give an empty result.
    const Case cases[] = {
        {"3", "RED"}, {"4", "BLUE"}, {" 9 ", "RED"}, {"0", ""},
        {"x", ""},    {"77", ""},    {"", ""},       {int16_t(4), "BLUE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Colors().GetColors(c.id), c.colors) << c.id.ToString().toStdString();
    }
}

TEST_F(ColorTableTest, ColourTextRules) {
    EXPECT_FALSE(Colors().IsColorText(QStringLiteral("(none)")));
    EXPECT_FALSE(Colors().IsColorText(QString()));
    // Membership in the table is not checked: any text except (none) and empty counts.
    EXPECT_TRUE(Colors().IsColorText(QStringLiteral("NOT IN TABLE")));
}

TEST_F(ColorTableTest, SortedListIsDistinctAscendingByCharacterCode) {
    Fill(Colors(), {{int16_t(1), "RED"},
                    {int16_t(2), "BLUE"},
                    {int16_t(3), "RED"},
                    {int16_t(4), ""},
                    {int16_t(5), "blue"},
                    {int16_t(6), "Zed"},
                    {int16_t(7), "zzzzzzzzzzzzzz"},
                    {int16_t(8), "{"}});
    QStringList combo{"stale"};
    Colors().FillComboItems(combo);
    // The stale entry is cleared and (none) comes first. Repeats, the empty name, the long z name
    // and the brace are left out, and capitals sort before lowercase because the order is by
    // character code.
    EXPECT_EQ(combo, (QStringList{"(none)", "BLUE", "RED", "Zed", "blue"}));
    // The type-ahead completes from the same list: the first match ascending, never a name
    // left out.
    EXPECT_EQ(Completed(QStringLiteral("b")), "BLUE");
    EXPECT_EQ(Completed(QStringLiteral("z")), "Zed");
    // "zz" matches nothing because the long z name never entered the list.
    EXPECT_EQ(Completed(QStringLiteral("zz")), QString());
    EXPECT_EQ(Completed(QStringLiteral("{")), QString());

    // FillValueItems replaces its contents too; the (none) item carries the integer 0, while each
    // name item carries the name as its value.
    QList<CColorTable::ValueItem> items{{Variant("stale"), "stale"}};
    Colors().FillValueItems(items);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].DisplayValue, "(none)");
    EXPECT_EQ(items[0].Value.type(), Variant::Type::Integer);
    EXPECT_EQ(items[0].Value.ToLong(), 0);
    EXPECT_EQ(items[1].Value.ToString(), "BLUE");
    EXPECT_EQ(items[1].DisplayValue, "BLUE");
    EXPECT_EQ(items[4].DisplayValue, "blue");
}

TEST_F(ColorTableTest, SortOrderFollowsTheCodePageBytes) {
    // U+0160 is byte 0x8A, which sorts before U+00C9 (0xC9) in the code page.
    const QString s = QStringLiteral("A") + QChar(0x0160);
    const QString e = QStringLiteral("A") + QChar(0x00C9);
    // The rows are stored in the reverse of the expected order, so the result proves sorting
    // rather than insertion order.
    Fill(Colors(), {{int16_t(1), Variant(e)}, {int16_t(2), Variant(s)}});
    QStringList combo;
    Colors().FillComboItems(combo);
    EXPECT_EQ(combo, (QStringList{"(none)", s, e}));
}

// One typed key: the window's KeyPress, the grid applying the key, then ProcessKeyPress.
struct TypeAhead {
    // The table whose KeyPress and ProcessKeyPress handle each replayed key.
    CColorTable& table;
    // An active edit with empty text and the caret at 0; a test may start from other text and
    // another selection.
    CColorTable::CellEdit cell{true, QString(), 0, 0};

    void Key(QChar key) {
        // KeyPress returns the character the grid should insert, or 0 when it swallows the key, as
        // it does for slash and backspace.
        const int16_t ascii = table.KeyPress(int16_t(key.unicode())).key;
        if (ascii != 0) {
            // The grid replaces the selection with the typed character.
            cell.Text = cell.Text.left(cell.SelStart) + QChar(ascii) +
                        cell.Text.mid(cell.SelStart + cell.SelLength);
            cell.SelStart += 1;
            cell.SelLength = 0;
        }
        // ProcessKeyPress then completes the text from the sorted list and selects the completed
        // tail, or applies a swallowed key.
        table.ProcessKeyPress(cell);
    }
    void Backspace() {
        // KeyPress swallows backspace, and ProcessKeyPress makes the deletion.
        EXPECT_EQ(table.KeyPress(8).key, 0);
        table.ProcessKeyPress(cell);
    }
    // The completed tail the user has not typed.
    QString Selected() const { return cell.Text.mid(cell.SelStart, cell.SelLength); }
};

TEST_F(ColorTableTest, TypeAheadCompletesStepByStep) {
    Fill(Colors(), {{int16_t(1), "BROWN"}, {int16_t(2), "BLUE"}, {int16_t(3), "BLACK"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    TypeAhead t{Colors()};

    struct Step {
        QChar key;  // 0 = Backspace
        QString text, selected;
    };
    // B completes to BLACK, the first ascending match. U turns BL into BLU, which only BLUE
    // matches. Backspace removes the selected E and the U, and BL completes to BLACK again. R
    // replaces the selection, giving BLR, which matches nothing, so it stays as typed with nothing
    // selected.
    const Step steps[] = {
        {'B', "BLACK", "LACK"},     {'L', "BLACK", "ACK"}, {'U', "BLUE", "E"},
        {QChar(0), "BLACK", "ACK"}, {'R', "BLR", ""},
    };
    for (const Step& s : steps) {
        if (s.key.isNull()) {
            t.Backspace();
        } else {
            t.Key(s.key);
        }
        EXPECT_EQ(t.cell.Text, s.text);
        EXPECT_EQ(t.Selected(), s.selected);
    }
}

TEST_F(ColorTableTest, TypeAheadIgnoresCaseAndTakesTheFirstMatch) {
    Fill(Colors(), {{int16_t(1), "BLUE"}, {int16_t(2), "BLACK"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    QString text = QStringLiteral("bl");
    int32_t start = -1;
    // FindClosest replaces the text with the stored name and sets start to 2, the typed length; it
    // returns 1 with or without a match, so success shows only in start.
    EXPECT_EQ(Colors().FindClosest(text, start), 1);
    EXPECT_EQ(text, "BLACK");
    EXPECT_EQ(start, 2);
    text = QStringLiteral("GR");
    EXPECT_EQ(Colors().FindClosest(text, start), 1);
    EXPECT_EQ(text, "GR");
    EXPECT_EQ(start, 0);
}

TEST_F(ColorTableTest, SlashAcceptsTheCompletionOrCutsAfterTheFirstSlash) {
    Fill(Colors(), {{int16_t(1), "BLUE"}, {int16_t(2), "RED"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    struct Case {
        QString before;
        int selStart, selLength;
        QString after;
    };
    // Slash accepts a completion and appends itself, and it cuts the text after its first slash.
    // Text that is no completion, such as a bare B with nothing selected, is cleared.
    const Case cases[] = {
        {"BLUE", 3, 1, "BLUE/"},  // BLU typed, E completed
        {"BLUE/RED", 8, 0, "BLUE/"},
        {"B", 1, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        TypeAhead t{Colors(), {true, c.before, c.selStart, c.selLength}};
        t.Key('/');
        EXPECT_EQ(t.cell.Text, c.after) << c.before.toStdString();
        EXPECT_EQ(t.cell.SelLength, 0);
    }
}

TEST_F(ColorTableTest, BackspaceAtTheStartBeepsAndRemovesNothing) {
    Fill(Colors(), {{int16_t(1), "BLUE"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    PromptScript prompts;
    TypeAhead t{Colors(), {true, "BLU", 0, 0}};
    // Nothing lies before the caret, so nothing is removed.
    t.Backspace();
    EXPECT_TRUE(t.cell.Beep);           // for the window to beep
    EXPECT_EQ(prompts.BeepCount(), 0);  // the table beeps nothing itself
    EXPECT_EQ(t.cell.Text, "BLUE") << "completed as after any other key";
    EXPECT_EQ(t.Selected(), "E");
}

TEST_F(ColorTableTest, ProcessKeyPressDoesNothingOutsideAnEdit) {
    Fill(Colors(), {{int16_t(1), "BLUE"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    CColorTable::CellEdit cell{false, "B", 1, 0};
    // KeyPress swallows the slash and keeps it pending, while ProcessKeyPress leaves the cell
    // alone because no edit is active.
    EXPECT_EQ(Colors().KeyPress('/').key, 0);
    Colors().ProcessKeyPress(cell);
    EXPECT_EQ(cell.Text, "B");
    // The slash stays pending until an edit takes it.
    cell.EditActive = true;
    cell.Text = "BLUE";
    cell.SelStart = 4;
    // Once an edit is active the pending slash is applied, and BLUE, with the caret at its end,
    // gains it.
    Colors().ProcessKeyPress(cell);
    EXPECT_EQ(cell.Text, "BLUE/");
    // Other keys pass through unchanged, and the slash is no longer pending.
    EXPECT_EQ(Colors().KeyPress('x').key, 'x');
}

TEST_F(ColorTableTest, DestroyEmptiesTheSortedList) {
    Fill(Colors(), {{int16_t(1), "BLUE"}});
    QStringList combo;
    Colors().FillComboItems(combo);
    ASSERT_EQ(Completed(QStringLiteral("B")), "BLUE");
    // Destroy clears the sorted list, so nothing completes afterwards, and it also empties the
    // field definitions.
    Colors().Destroy();
    EXPECT_EQ(Completed(QStringLiteral("B")), QString());
    EXPECT_EQ(Colors().FieldDefs.Count(), 0);
}

}  // namespace
