#include "platform/FileDialogs.h"

namespace {

class CancellingDialogs : public FileDialogs {
public:
    std::optional<QString> ShowOpen(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> ShowSave(const FileDialogRequest&) override { return std::nullopt; }
};

QString KindName(ScriptedFileDialogs::Kind kind) {
    return kind == ScriptedFileDialogs::Kind::Open ? QStringLiteral("open")
                                                   : QStringLiteral("save");
}

}  // namespace

template <>
FileDialogs& CurrentService<FileDialogs>::StandIn() {
    return SessionServices::Current().Own<CancellingDialogs>();
}

QStringList FileDialogs::ConvertFilterList(const QString& windowsFilter) {
    QStringList out;
    const QStringList parts = windowsFilter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (!t.isEmpty()) patterns.append(t);
        }
        if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
        // Qt reads the patterns from the last "(...)": drop one the description already has.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0) description = description.left(open).trimmed();
        }
        const QString list = patterns.join(u' ');
        out.append(description.isEmpty() ? list : description + QStringLiteral(" (") + list + u')');
    }
    return out;
}

QString FileDialogs::ConvertFilter(const QString& windowsFilter) {
    return ConvertFilterList(windowsFilter).join(QStringLiteral(";;"));
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectOpen(std::optional<QString> path) {
    script_.emplace_back(Kind::Open, std::move(path));
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::ExpectSave(std::optional<QString> path) {
    script_.emplace_back(Kind::Save, std::move(path));
    return *this;
}

std::optional<QString> ScriptedFileDialogs::ShowOpen(const FileDialogRequest& request) {
    return Answer(Kind::Open, request);
}

std::optional<QString> ScriptedFileDialogs::ShowSave(const FileDialogRequest& request) {
    return Answer(Kind::Save, request);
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
