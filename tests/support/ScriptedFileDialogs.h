#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "ScriptFailures.h"
#include "platform/FileDialogs.h"
#include "platform/SystemPath.h"

// Test double: answers dialogs from a script, in order; records every request. An unexpected
// dialog or an answer left unused at Finish() is a failure (as in ScriptedPrompter).
class ScriptedFileDialogs : public FileDialogs {
public:
    using FailureHandler = ScriptFailures::Handler;
    enum class Kind { Open, Save };
    struct Shown {
        Kind kind;
        FileDialogRequest request;
        std::optional<SystemPath> answer;
        bool expected;
    };

    explicit ScriptedFileDialogs(FailureHandler onFailure = {}) : failures_(std::move(onFailure)) {}

    // The answer as text (SystemPath::Text), as a test names it; nullopt = cancel.
    ScriptedFileDialogs& ExpectOpen(std::optional<QString> path);
    ScriptedFileDialogs& ExpectSave(std::optional<QString> path);
    ScriptedFileDialogs& ExpectOpen(const SystemPath& path);
    ScriptedFileDialogs& ExpectSave(const SystemPath& path);

    const std::vector<Shown>& Dialogs() const { return shown_; }
    int PendingAnswers() const { return int(script_.size()); }
    QStringList Failures() const { return failures_.List(); }
    QStringList Finish();
    void SetFailureHandler(FailureHandler onFailure) { failures_.SetHandler(std::move(onFailure)); }

    std::optional<SystemPath> ShowOpen(const FileDialogRequest& request) override;
    std::optional<SystemPath> ShowSave(const FileDialogRequest& request) override;

private:
    ScriptedFileDialogs& Expect(Kind kind, std::optional<SystemPath> path);
    std::optional<SystemPath> Answer(Kind kind, const FileDialogRequest& request);
    void Fail(const QString& message) { failures_.Fail(message); }

    ScriptFailures failures_;
    std::deque<std::pair<Kind, std::optional<SystemPath>>> script_;
    std::vector<Shown> shown_;
};
