/*
 * Tests for how the program puts up message boxes and file dialogs. MsgBox and the FileDialogs
 * calls go through the Prompter currently installed, which ScopedPrompter or PromptScript sets for
 * a scope and then puts back. ScriptedPrompter answers from a queue of expected boxes, records
 * each box and beep, and its Finish lists mismatched, unexpected and unanswered boxes.
 * PromptsUp::Any tells whether any box or dialog is open, nested ones included. The last test runs
 * QtPrompter on real QMessageBox dialogs, answered from a timer that fires inside the box's own
 * event loop.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "PromptScript.h"
#include "ScriptedPrompter.h"
#include "platform/FileDialogs.h"
#include "platform/PromptsUp.h"
#include "platform/widgets/QtPrompter.h"

namespace {

// A scripted prompter whose failures are collected here instead of failing the test.
struct Collected {
    QStringList failures;
    // Members are built in order: failures exists before the prompter's callback can use it, and
    // guard installs the prompter only once it is built and removes it before the prompter is
    // destroyed.
    ScriptedPrompter prompter{[this](const QString& m) { failures.append(m); }};
    ScopedPrompter guard{&prompter};
};

TEST(ScriptedPrompter, AnswersInOrderAndRecordsEveryBox) {
    Collected c;
    // An expectation gives the answer first, then optional parts of the box to check. The text
    // "Save changes" matches the longer "Save changes to x?", so a piece of the text is enough.
    c.prompter.ExpectMessage(MsgResult::No, "Save changes", MsgIcon::Question)
        .ExpectMessage(MsgResult::OK);
    EXPECT_EQ(MsgBox("Save changes to x?", MsgButtons::YesNoCancel, MsgIcon::Question),
              MsgResult::No);
    EXPECT_EQ(MsgBox("Done", MsgButtons::OKOnly, MsgIcon::Information, "Import Completed"),
              MsgResult::OK);
    // A beep needs no expectation; it is only counted.
    Beep();
    EXPECT_TRUE(c.prompter.Finish().isEmpty()) << c.prompter.Failures().join("\n").toStdString();
    const auto& boxes = c.prompter.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // A box given no title is recorded with the program's default title.
    EXPECT_EQ(boxes[0].title, "VORN-QEX");  // no title given
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[1].title, "Import Completed");
    EXPECT_EQ(c.prompter.BeepCount(), 1);
}

TEST(ScriptedPrompter, ReportsUnexpectedAndMismatchedBoxesAndUnusedAnswers) {
    struct Case {
        const char* name;
        std::function<void(ScriptedPrompter&)> script;
        std::function<void()> run;
        int failures;
    } cases[] = {
        {"unexpected box", [](ScriptedPrompter&) {},
         [] { EXPECT_EQ(MsgBox("Oops", MsgButtons::YesNoCancel), MsgResult::Cancel); }, 1},
        {"unused answer", [](ScriptedPrompter& p) { p.ExpectMessage(MsgResult::OK); }, [] {}, 1},
        {"wrong text", [](ScriptedPrompter& p) { p.ExpectMessage(MsgResult::OK, "Saved"); },
         [] { MsgBox("Failed"); }, 1},
        {"wrong icon and title",
         [](ScriptedPrompter& p) { p.ExpectMessage(MsgResult::OK, "", MsgIcon::Critical, "T"); },
         [] { MsgBox("x", MsgButtons::OKOnly, MsgIcon::Exclamation, "U"); }, 2},
        {"answer not a button", [](ScriptedPrompter& p) { p.ExpectMessage(MsgResult::Yes); },
         [] { MsgBox("x", MsgButtons::OKCancel); }, 1},
    };
    for (const auto& test : cases) {
        Collected c;
        test.script(c.prompter);
        test.run();
        // Failures count one per mismatch: a wrong icon and a wrong title give two. An unexpected
        // YesNoCancel box is answered with Cancel and reported once.
        EXPECT_EQ(c.prompter.Finish().size(), test.failures) << test.name;
    }
}

TEST(ScriptedPrompter, ButtonSets) {
    // ButtonAt counts from 1, so the second button of RetryCancel is Cancel. YesNo has no escape
    // answer, while OKOnly escapes to OK.
    EXPECT_EQ(Prompter::ButtonCount(MsgButtons::AbortRetryIgnore), 3);
    EXPECT_EQ(Prompter::ButtonAt(MsgButtons::RetryCancel, 2), MsgResult::Cancel);
    EXPECT_EQ(Prompter::EscapeAnswer(MsgButtons::OKOnly), MsgResult::OK);
    EXPECT_EQ(Prompter::EscapeAnswer(MsgButtons::YesNo), std::nullopt);
    EXPECT_EQ(int(MsgResult::Yes), 6);
    EXPECT_EQ(int(MsgResult::No), 7);
    EXPECT_EQ(int(MsgResult::Cancel), 2);
}

// Every box and file dialog counts as up while it is, whoever answers it.
TEST(PromptsUp, ABoxOrFileDialogCountsWhileItIsUp) {
    // Watching records Any before and after it opens an inner box from inside the outer one. Only
    // the first call opens that inner box, so there are four entries: outer before, inner before,
    // inner after and outer after, all of them true.
    struct Watching : ScriptedPrompter {
        std::vector<bool> up;
        MsgResult ShowMessage(const MessageBoxRequest& request) override {
            up.push_back(PromptsUp::Any());
            if (up.size() == 1) MsgBox(QStringLiteral("inner"));  // a box over a box
            up.push_back(PromptsUp::Any());
            return ScriptedPrompter::ShowMessage(request);
        }
    } watching;
    const ScopedPrompter guard(&watching);
    EXPECT_FALSE(PromptsUp::Any());
    MsgBox(QStringLiteral("outer"));
    EXPECT_EQ(watching.up, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(PromptsUp::Any());

    struct WatchingDialogs : FileDialogs {
        bool up = false;
        std::optional<SystemPath> ShowOpen(const FileDialogRequest&) override {
            up = PromptsUp::Any();
            return std::nullopt;
        }
        std::optional<SystemPath> ShowSave(const FileDialogRequest&) override {
            // Save forwards to Open, so GetSaveFileName also records whether a dialog counts as
            // up.
            return ShowOpen({});
        }
    } dialogs;
    // Install returns the dialogs it replaces, and those are put back after the check.
    FileDialogs* previous = FileDialogs::Install(&dialogs);
    FileDialogs::GetSaveFileName(FileDialogRequest{});
    EXPECT_TRUE(dialogs.up);
    FileDialogs::Install(previous);
    EXPECT_FALSE(PromptsUp::Any());
}

TEST(PromptScript, InstallsForTheScopeAndRestores) {
    Prompter* before = &Prompter::Current();
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Retry, "busy");
        EXPECT_EQ(&Prompter::Current(), &prompts);
        EXPECT_EQ(MsgBox("Port busy", MsgButtons::RetryCancel, MsgIcon::Exclamation),
                  MsgResult::Retry);
    }
    EXPECT_EQ(&Prompter::Current(), before);
}

// Every test starts with a prompter that expects nothing: a stray box fails the test.
TEST(PromptScript, AnUnscriptedBoxFailsTheTest) {
    // The failure for a stray box names its title in brackets and its text in quotes.
    EXPECT_NONFATAL_FAILURE(
        MsgBox("Stray", MsgButtons::OKOnly, MsgIcon::Critical, "Abort File Read"),
        "Unexpected message box [Abort File Read] \"Stray\"");
    EXPECT_NONFATAL_FAILURE(FileDialogs::GetOpenFileName(FileDialogRequest{}),
                            "Unexpected open dialog");
    // A PromptScript whose expectation was never used reports this when it goes out of scope.
    EXPECT_NONFATAL_FAILURE(
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, "never shown");
        },
        "never used");
}

// The program's prompter shows real Qt dialogs; answer them from a timer.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
    // MsgBox blocks in the box's own event loop, and a zero-delay timer set before the call fires
    // inside that loop, while the box is the active modal widget.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

TEST(QtPrompter, ShowsAMessageBoxAndAnswersTheButtonPressed) {
    QtPrompter prompter;
    ScopedPrompter guard(&prompter);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MsgBox("Save changes?", MsgButtons::YesNoCancel, MsgIcon::Exclamation),
              MsgResult::No);
    EXPECT_EQ(title, "VORN-QEX");
    EXPECT_EQ(text, "Save changes?");
    // MsgIcon::Exclamation shows as QMessageBox::Warning, and YesNoCancel shows as three buttons.
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 3);

    // Rejecting the box does what Escape does, and for OKCancel that gives Cancel.
    WhenShown<QMessageBox>([](QMessageBox* box) { box->reject(); });  // Escape
    EXPECT_EQ(MsgBox("Go on?", MsgButtons::OKCancel), MsgResult::Cancel);
}

}  // namespace
