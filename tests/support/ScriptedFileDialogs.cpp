#include "ScriptedFileDialogs.h"

namespace {

QString KindName(ScriptedFileDialogs::Kind kind) {
    return kind == ScriptedFileDialogs::Kind::Open ? QStringLiteral("open")
                                                   : QStringLiteral("save");
}

}  // namespace

ScriptedFileDialogs& ScriptedFileDialogs::ExpectOpen(std::optional<QString> path) {
    script_.emplace_back(Kind::Open, std::move(path));
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectSave(std::optional<QString> path) {
    script_.emplace_back(Kind::Save, std::move(path));
    return *this;
}

namespace {

// The script's answer is the path kept as text (SystemPath::Text), as a test names it.
std::optional<SystemPath> AsPath(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    return SystemPath(*answer);
}

}  // namespace

std::optional<SystemPath> ScriptedFileDialogs::ShowOpen(const FileDialogRequest& request) {
    return AsPath(Answer(Kind::Open, request));
}

std::optional<SystemPath> ScriptedFileDialogs::ShowSave(const FileDialogRequest& request) {
    return AsPath(Answer(Kind::Save, request));
}

std::optional<QString> ScriptedFileDialogs::Answer(Kind kind, const FileDialogRequest& request) {
    if (script_.empty() || script_.front().first != kind) {
        shown_.push_back({kind, request, std::nullopt, false});
        Fail(QStringLiteral("Unexpected %1 dialog \"%2\"").arg(KindName(kind), request.title));
        return std::nullopt;
    }
    std::optional<QString> answer = script_.front().second;
    script_.pop_front();
    shown_.push_back({kind, request, answer, true});
    return answer;
}

QStringList ScriptedFileDialogs::Finish() {
    while (!script_.empty()) {
        const auto step = script_.front();
        script_.pop_front();
        Fail(QStringLiteral("Scripted %1 dialog answer \"%2\" was never used")
                 .arg(KindName(step.first), step.second.value_or(QStringLiteral("(cancel)"))));
    }
    return failures_.List();
}
