#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ScriptFailures.h"
#include "platform/Prompter.h"

// A Prompter for tests: answers boxes from a script, in order, and records every box shown.
// A box the script did not expect, a box that does not match its scripted expectation, or an
// answer left unused at Finish() is a failure: it is added to Failures() and passed to the
// failure handler (tests route it to their framework; see tests/common/PromptScript.h).
class ScriptedPrompter : public Prompter {
public:
    using FailureHandler = ScriptFailures::Handler;

    // One box as it was shown, with the answer given.
    struct Shown {
        QString text;
        QString title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OKOnly;
        int defaultButton = 1;
        MsgResult answer = MsgResult::OK;
        bool expected = false;
        bool hourglass = false;  // the busy pointer showed while the box was up
    };

    explicit ScriptedPrompter(FailureHandler onFailure = {});
    ~ScriptedPrompter() override = default;

    // Scripts the next message box: answered with `answer`. When `textContains` is given, the
    // box's text must contain it; when `icon`/`title` are given, they must match too.
    ScriptedPrompter& ExpectMessage(MsgResult answer, const QString& textContains = QString(),
                                    std::optional<MsgIcon> icon = std::nullopt,
                                    const QString& title = QString());

    const std::vector<Shown>& Boxes() const { return shown_; }
    int BeepCount() const { return beeps_; }
    int PendingAnswers() const { return int(script_.size()); }
    QStringList Failures() const { return failures_.List(); }
    // Reports every answer left unused as a failure (once) and answers all failures.
    QStringList Finish();
    void SetFailureHandler(FailureHandler onFailure) { failures_.SetHandler(std::move(onFailure)); }

    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    void Beep() override { ++beeps_; }

private:
    struct Step {
        MsgResult answer;
        QString textContains;
        std::optional<MsgIcon> icon;
        QString title;
    };
    void Fail(const QString& message) { failures_.Fail(message); }
    static QString Describe(const Shown& box);

    ScriptFailures failures_;
    std::deque<Step> script_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
};
