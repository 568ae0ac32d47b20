#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// What the scripted test doubles (ScriptedPrompter, ScriptedFileDialogs) do with a failure:
// keep it, and pass it to the handler when one is set (tests route it to their framework).
class ScriptFailures {
public:
    using Handler = std::function<void(const QString& message)>;

    explicit ScriptFailures(Handler onFailure = {}) : onFailure_(std::move(onFailure)) {}

    void Fail(const QString& message) {
        failures_.append(message);
        if (onFailure_) onFailure_(message);
    }
    const QStringList& List() const { return failures_; }
    void SetHandler(Handler onFailure) { onFailure_ = std::move(onFailure); }

private:
    Handler onFailure_;
    QStringList failures_;
};
