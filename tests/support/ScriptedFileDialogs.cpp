/*
 * Answers open and save dialogs from a queue of scripted steps, each a kind and an optional path
 * where nullopt stands for cancel. The Expect overloads append steps and return the object for
 * chaining. ShowOpen and ShowSave both go through Answer, which takes the front step only when its
 * kind matches, and every request lands in shown_ whether it was expected or not. Finish turns
 * each leftover step into a failure and returns all failures kept so far.
 */
#include "ScriptedFileDialogs.h"

namespace {

QString KindName(ScriptedFileDialogs::Kind kind) {
    return kind == ScriptedFileDialogs::Kind::Open ? QStringLiteral("open")
                                                   : QStringLiteral("save");
}

// A script's answer named as text (SystemPath::Text).
std::optional<SystemPath> AsPath(std::optional<QString> text) {
    if (!text) return std::nullopt;
    return SystemPath(std::move(*text));
}

}  // namespace

ScriptedFileDialogs& ScriptedFileDialogs::ExpectOpen(std::optional<QString> path) {
    return Expect(Kind::Open, AsPath(std::move(path)));
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectSave(std::optional<QString> path) {
    return Expect(Kind::Save, AsPath(std::move(path)));
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectOpen(const SystemPath& path) {
    return Expect(Kind::Open, path);
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectSave(const SystemPath& path) {
    return Expect(Kind::Save, path);
}

ScriptedFileDialogs& ScriptedFileDialogs::Expect(Kind kind, std::optional<SystemPath> path) {
    script_.emplace_back(kind, std::move(path));
    return *this;
}

std::optional<SystemPath> ScriptedFileDialogs::ShowOpen(const FileDialogRequest& request) {
    return Answer(Kind::Open, request);
}

std::optional<SystemPath> ScriptedFileDialogs::ShowSave(const FileDialogRequest& request) {
    return Answer(Kind::Save, request);
}

std::optional<SystemPath> ScriptedFileDialogs::Answer(Kind kind, const FileDialogRequest& request) {
    // A wrong kind leaves the script as it is, so the front step still waits for a later dialog.
    // This dialog is answered as a cancel and recorded with expected false.
    if (script_.empty() || script_.front().first != kind) {
        shown_.push_back({kind, request, std::nullopt, false});
        Fail(QStringLiteral("Unexpected %1 dialog \"%2\"").arg(KindName(kind), request.title));
        return std::nullopt;
    }
    std::optional<SystemPath> answer = script_.front().second;
    script_.pop_front();
    shown_.push_back({kind, request, answer, true});
    return answer;
}

QStringList ScriptedFileDialogs::Finish() {
    // Each leftover step is popped as it is reported, so calling Finish again adds no failure
    // twice.
    while (!script_.empty()) {
        const auto step = script_.front();
        script_.pop_front();
        Fail(QStringLiteral("Scripted %1 dialog answer \"%2\" was never used")
                 .arg(KindName(step.first),
                      step.second ? step.second->Shown() : QStringLiteral("(cancel)")));
    }
    return failures_.List();
}
