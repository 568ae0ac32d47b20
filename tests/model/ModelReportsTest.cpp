/*
 * Checks that the model hands refusals and failures back to its caller instead of showing or
 * beeping. A table's refusal is queued in its Refusals report as one message request, and a
 * failing call returns an Expected error holding the box's words. A Gathering passed to
 * AddNewColor collects a read's refusals and says them once, as a single message. The PromptScript
 * that expects nothing stays alive across the checks, so its box list and beep count prove nothing
 * was shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModelTestFixture.h"
#include "PromptScript.h"
#include "model/CColorTable.h"
#include "model/CMessageTable.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"
#include "model/RowLimitRefusals.h"
#include "model/modNetlists.h"
#include "model/modTableRows.h"
#include "platform/MessageReport.h"

namespace {

class ModelReportsTest : public TableTest {};

// Each refusal of the model comes back with its box, for the command that called to show; the
// model itself shows none and beeps none (the scripted prompter fails the test on any box).
TEST_F(ModelReportsTest, RefusalsComeBackWithTheirBoxesAndNoneIsShown) {
    CColorTable& colors = *main_->ColorTable;
    CMessageTable& messages = *main_->MessageTable;
    CSequenceTable& sequence = *main_->SequenceTable;
    // Filling all 128 colours makes the next AddNewColor a refusal.
    colors.ReDimGrid(int16_t(CColorTable::kMaxColors), colors.gridColumns);
    for (int r = 1; r <= CColorTable::kMaxColors; ++r) {
        colors.AddRecord_v1(int16_t(r), int16_t(r), QStringLiteral("C%1").arg(r), r, 0);
    }
    // Message row 1 exists, so that case is refused for its number, 1025. The sequence case is
    // refused for row 1025 itself.
    messages.ReDimGrid(2, messages.gridColumns);
    sequence.ReDimGrid(2, sequence.gridColumns);

    struct Case {
        const char* what;
        // Fills the report with the table's queued refusal and returns whether the call succeeded.
        std::function<bool(MessageReport&)> run;  // false: refused
        const char* text;
        MsgIcon icon;
    };
    const Case cases[] = {
        {"a colour over the limit",
         [&](MessageReport& report) {
             const bool added = colors.AddNewColor(QStringLiteral("ONEMORE"));
             // Copies the queued refusal, then clears the queue so later checks start empty; the
             // colour queue must be empty again for the gathering check below.
             report = colors.Refusals();
             colors.Refusals().Clear();
             return added;
         },
         "Maximum number of colors is 128.", MsgIcon::None},
        {"a message row over the limit",
         [&](MessageReport& report) {
             const bool added = messages.AddRecord_v1(1, 1025, QStringLiteral("X"), 0, 0);
             report = messages.Refusals();
             messages.Refusals().Clear();
             return added;
         },
         "Record:1 not added.\nMaximum number of messages is 1024.\nIts message number 1025 is "
         "over the limit of 1024. Add the message under a number from 0 to 1023, the numbers "
         "the Messages window takes.",
         MsgIcon::None},
        {"a sequence row over the limit",
         [&](MessageReport& report) {
             const bool added = sequence.AddRecord_v1(1025, 1, "PAUSE", "", "", "", 0, 0);
             report = sequence.Refusals();
             sequence.Refusals().Clear();
             return added;
         },
         "Record:1025 not added.\nMaximum number of commands is 1024.", MsgIcon::None},
        {"a parameter the list lacks",
         [&](MessageReport& report) {
             CParamList& params = State().ParamList();
             // An unknown parameter reads as Empty and queues "Param Nothing Not Found".
             const bool found = !params.Val(QStringLiteral("Nothing")).IsEmpty();
             report = params.Refusals();
             params.Refusals().Clear();
             return found;
         },
         "Param Nothing Not Found", MsgIcon::None},
    };
    PromptScript prompts;  // expects nothing
    for (const Case& c : cases) {
        MessageReport report;
        EXPECT_FALSE(c.run(report)) << c.what;
        ASSERT_EQ(report.Messages().size(), 1u) << c.what;
        const MessageBoxRequest& box = report.Messages()[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(box.icon, c.icon) << c.what;
        EXPECT_EQ(box.title, Prompter::DefaultTitle()) << c.what;
        EXPECT_EQ(box.buttons, MsgButtons::OKOnly) << c.what;
    }
    EXPECT_TRUE(prompts.Boxes().empty());

    // A read's refusals are counted and said at its end, into the report the read hands over.
    RowLimitRefusals::Gathering gathering;
    // With a gathering, both refusals go into it and none into the table's own queue.
    EXPECT_FALSE(colors.AddNewColor(QStringLiteral("TWO"), &gathering));
    EXPECT_FALSE(colors.AddNewColor(QStringLiteral("THREE"), &gathering));
    EXPECT_TRUE(colors.Refusals().IsEmpty());
    MessageReport said;
    gathering.Say(said);
    ASSERT_EQ(said.Messages().size(), 1u);
    // Two refusals become one message that names the first refused record, 129, and then the
    // count.
    EXPECT_TRUE(said.Messages()[0].text.startsWith(
        QStringLiteral("Record:129 not added.\nMaximum number of colors is 128.\n2 records")));
    MessageReport again;
    // Say empties the gathering, so a second Say adds nothing.
    gathering.Say(again);
    EXPECT_TRUE(again.IsEmpty()) << "said once";

    // A refused key beeps nothing: its window beeps.
    EXPECT_TRUE(NetlistNameKeyPress(State(), int16_t(u' '), QString()).Refused());
    EXPECT_EQ(prompts.BeepCount(), 0);
}

// A failure of the model comes back with the words of its box, for the command to show.
TEST_F(ModelReportsTest, FailuresComeBackWithTheirWords) {
    RecordArray full;
    // kMaxTableRows rows (32767, per the text) leave no room, while one fewer does.
    full.ReDim(kMaxTableRows, 2);
    QString nothing = QStringLiteral("nothing");
    const QString fullText = QStringLiteral(
        "The table already holds 32767 rows, the most it can hold. No row was added.");
    const std::pair<Expected<void>, QString> cases[] = {
        {SelectNetlist(State(), nothing), QStringLiteral("Netlist Not Found!")},
        {TableHasRoom(full), fullText},
    };
    for (const auto& [failed, text] : cases) {
        ASSERT_FALSE(failed.Ok()) << text.toStdString();
        EXPECT_EQ(failed.Error().Message(), text);
    }
    RecordArray room;
    room.ReDim(kMaxTableRows - 1, 2);
    EXPECT_TRUE(TableHasRoom(room).Ok());
}

}  // namespace
