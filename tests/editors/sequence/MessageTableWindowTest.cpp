/*
 * Tests the Messages window over MAIN's message table. Before each test, the fixture loads three
 * rows and opens the window. Each test drives the grid with EditCell, Key and Type, and scripts
 * the expected boxes and beeps with PromptScript. It then reads the stored rows back as
 * "number|text" strings. Loop cases reload the same three rows with SetRows, so each case starts
 * from an identical table.
 */
#include <QAbstractItemModelTester>
#include <QRegularExpression>

#include "TableWindowFixture.h"
#include "editors/common/TableWindowState.h"
#include "editors/sequence/TestTableForms.h"
#include "editors/sequence/frmMessageTable.h"
#include "model/CMessageTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// The Messages window over MAIN's messages 1, 2 and 5.
class MessageTableWindowTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterTestWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        // Rows 1, 2 and 5 are the baseline that later checks compare against, for example the
        // "2|PRESS BUTTON" left by a refused edit.
        SetRows(Messages(), {"1|START", "2|PRESS BUTTON", "5|DONE"});
        window_ = Open<frmMessageTable>(Messages());
        ASSERT_NE(window_, nullptr);
    }
    CMessageTable& Messages() { return *main_->MessageTable; }
    // Renders only the first two grid columns of each row, joined by "|".
    QStringList MessageRows() { return Rows(Messages().gridarray, 2); }

    frmMessageTable* window_ = nullptr;
};

TEST_F(MessageTableWindowTest, ShowsItsColumnsAndPassesTheModelTester) {
    EXPECT_EQ(window_->Caption(), "Messages");
    EXPECT_EQ(window_->TableIndex(), 9);
    EXPECT_EQ(grid_->model()->headerData(0, Qt::Horizontal).toString(), "Number  ");
    EXPECT_EQ(grid_->model()->headerData(1, Qt::Horizontal).toString(), "Message          ");
    // Only the Number and Message columns are shown; the two after them stay hidden.
    EXPECT_TRUE(grid_->isColumnHidden(2));
    EXPECT_TRUE(grid_->isColumnHidden(3));
    // A message of a usual length is read whole.
    EXPECT_GE(grid_->columnWidth(1),
              grid_->fontMetrics().horizontalAdvance("INSERT HARNESS AND PRESS START BUTTON"));
    EXPECT_TRUE(window_->findChildren<QPushButton*>().isEmpty());
    // The tester is built before the reload below, so the switch from three rows to one is also
    // checked; Fatal stops at the first inconsistency.
    QAbstractItemModelTester tester(grid_->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    SetRows(Messages(), {"7|X"});
    // The single stored row plus the grid's add-new line makes two model rows.
    EXPECT_EQ(grid_->model()->rowCount(), 2);
}

TEST_F(MessageTableWindowTest, BlanksAndTildesGoIntoMessagesOnly) {
    PromptScript prompts;
    EditCell(1, 1, "A ~B");
    EXPECT_EQ(grid_->Editor()->text(), "A ~B");
    Key(Qt::Key_Down);
    EXPECT_EQ(MessageRows().first(), "1|A ~B");
    // The Number column drops the blank and the tilde of "1 ~3", beeping once for each, so "13"
    // remains; the message edit above beeped none.
    EditCell(2, 0, "1 ~3");
    EXPECT_EQ(grid_->Editor()->text(), "13");
    EXPECT_EQ(prompts.BeepCount(), 2);
    // Escape abandons the number edit, so row 2 keeps its stored number.
    Key(Qt::Key_Escape);
}

TEST_F(MessageTableWindowTest, CellsAreCheckedByTheTable) {
    struct Case {
        int col;
        QString typed;
        int code;  // 0: accepted
    } cases[] = {
        {0, "0", 0},
        {0, "1023", 0},
        {0, "1024", 15},
        {0, "5", 11},
        {1, QString(80, QLatin1Char('M')), 0},
    };
    // Each case edits row 2. "5" is refused because row 3 already carries that number, and 1024 is
    // refused with another code, while 0 and 1023 pass.
    for (const auto& c : cases) {
        PromptScript prompts;
        if (c.code) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                                  QStringLiteral("VORN Error - %1").arg(c.code));
        }
        EditCell(2, c.col, c.typed);
        Key(Qt::Key_Tab);
        if (c.code) {
            // A refused value keeps the cursor in the edited column until Escape restores the row.
            EXPECT_EQ(grid_->Col(), c.col) << c.code;
            Key(Qt::Key_Escape);
            EXPECT_EQ(MessageRows().at(1), "2|PRESS BUTTON");
        } else {
            // Leaving the row upward stores the accepted cell, so gridarray can be read directly.
            Key(Qt::Key_Up);
            EXPECT_EQ(Messages().gridarray.At(2, c.col).ToString(), c.typed);
        }
        SetRows(Messages(), {"1|START", "2|PRESS BUTTON", "5|DONE"});
    }
}

// A message the table refuses for its number (an old archive's 2000) is told to take a number
// from a range: its ends are numbers the window takes, and the number after it is refused there
// (no number below 0 can be typed).
TEST_F(MessageTableWindowTest, TheNumbersARefusedMessageIsToldToTakeAreTheWindows) {
    // One more row gives AddRecord_v1 a slot 4 to write into.
    Messages().ReDimGrid(4, Messages().gridColumns);
    EXPECT_FALSE(Messages().AddRecord_v1(4, 2000, QStringLiteral("X"), 0, 0));
    ASSERT_EQ(Messages().Refusals().Messages().size(), 1u);
    const QString refused = Messages().Refusals().Messages().front().text;
    // The refusal is cleared so that it cannot surface in later checks.
    Messages().Refusals().Clear();
    const QRegularExpressionMatch range =
        QRegularExpression(QStringLiteral("under a number from (\\d+) to (\\d+)")).match(refused);
    ASSERT_TRUE(range.hasMatch()) << refused.toStdString();
    SetRows(Messages(), {"1|START", "2|PRESS BUTTON", "5|DONE"});
    const int lowest = range.captured(1).toInt();
    const int highest = range.captured(2).toInt();
    const struct {
        int number;
        bool taken;
    } cases[] = {{lowest, true}, {highest, true}, {highest + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        PromptScript prompts;
        if (!c.taken) {
            prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, "VORN Error - 15");
        }
        EditCell(2, 0, QString::number(c.number));
        Key(Qt::Key_Tab);
        // An accepted number opens no box; a refused one opens exactly the scripted one.
        EXPECT_EQ(prompts.Boxes().size(), c.taken ? 0u : 1u);
        if (c.taken) {
            Key(Qt::Key_Up);
            EXPECT_EQ(Messages().gridarray.At(2, 0).ToString(), QString::number(c.number));
        } else {
            Key(Qt::Key_Escape);
            EXPECT_EQ(MessageRows().at(1), "2|PRESS BUTTON");
        }
        SetRows(Messages(), {"1|START", "2|PRESS BUTTON", "5|DONE"});
    }
}

// A blank is typed past the length rule; the cell's commit refuses the text.
TEST_F(MessageTableWindowTest, ABlankTypedIntoAFullMessageIsRefusedAtCommit) {
    PromptScript prompts;
    // 80 characters fill the message, so the typed X is refused with the single beep counted next.
    EditCell(2, 1, QString(80, QLatin1Char('M')));
    Type("X");
    EXPECT_EQ(prompts.BeepCount(), 1);
    Key(Qt::Key_Home);
    // With the cursor in mid-text, a blank gets through the key filter and makes 81 characters;
    // only the commit catches it.
    for (int i = 0; i < 40; ++i) Key(Qt::Key_Right);
    Type(" ");
    EXPECT_EQ(grid_->Editor()->text().size(), 81);
    prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                          QStringLiteral("VORN Error - 10"));
    Key(Qt::Key_Tab);
    // The refused commit leaves the cursor on the Message column.
    EXPECT_EQ(grid_->Col(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(MessageRows().at(1), "2|PRESS BUTTON");
}

TEST_F(MessageTableWindowTest, OnlyStoredRowsRaiseTheChangedFlag) {
    PromptScript prompts;
    // A new row needs its message.
    EditCell(4, 0, "7");
    Key(Qt::Key_Tab);
    // The second Tab tries to leave an empty message and is refused, so the cursor stays in column
    // 1.
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Value must be Entered!"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->Col(), 1);
    // Nothing is stored yet, so the flag stays down.
    EXPECT_FALSE(window_->m_messagesChanged);
    Type("LAST");
    Key(Qt::Key_Down);
    EXPECT_EQ(MessageRows().last(), "7|LAST");
    EXPECT_TRUE(window_->m_messagesChanged);

    // Copy, delete, paste and clear each go through window commands; none of them may raise the
    // flag again.
    window_->m_messagesChanged = false;
    ClickSelector(4);
    window_->CopyLines();
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Delete Message Records?"));
    window_->cmdDelete_Click();
    // The buffer's second field is 9, the same value as this window's TableIndex.
    TableWindowState::Current().CopyBuffer = QString("$CopyData~9~2~8~  LEADING~~").split('~');
    grid_->SetBookmark(1);
    window_->PasteLines();
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("Clear Message Table?"));
    window_->ClearTable();
    EXPECT_FALSE(window_->m_messagesChanged);
}

TEST_F(MessageTableWindowTest, CopiedRowsLoseOuterBlanksAndRefuseTildes) {
    SetRows(Messages(), {"1|  LEADING", "2|A~B", "3|C"});
    // Rows 1 and 3 are selected; row 1's leading blanks are stripped in the buffer.
    ClickSelector(1);
    ClickSelector(3, Qt::ControlModifier);
    window_->CopyLines();
    EXPECT_EQ(TableWindowState::Current().CopyBuffer.join('~'), "$CopyData~9~4~1~LEADING~3~C~~");

    PromptScript prompts;
    // Adding row 2, whose text holds a tilde, makes the copy refuse with a box quoting "~" and
    // leaves the buffer empty.
    ClickSelector(2, Qt::ControlModifier);
    prompts.ExpectMessage(MsgResult::OK, QStringLiteral("\"~\""));
    window_->CopyLines();
    EXPECT_TRUE(TableWindowState::Current().CopyBuffer.isEmpty());
}

TEST_F(MessageTableWindowTest, DeletedRowsLeaveTheCursorWhereTheGridPutsIt) {
    ClickSelector(1);
    // DeleteLines asks nothing here, unlike cmdDelete_Click above.
    window_->DeleteLines();
    EXPECT_EQ(MessageRows(), QStringList({"2|PRESS BUTTON", "5|DONE"}));
    EXPECT_EQ(grid_->AddNewState(), TableGrid::AddNew::Off);
    EXPECT_TRUE(IsModified());
}

}  // namespace
