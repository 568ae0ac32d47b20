/*
 * Supplies the dialogs used before any are installed, which cancel every request. It also turns
 * Windows-style filter strings into the name-filter list that Qt dialogs take.
 */
#include "platform/FileDialogs.h"

namespace {

class CancellingDialogs : public FileDialogs {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    std::optional<SystemPath> ShowOpen(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<SystemPath> ShowSave(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

template <>
FileDialogs& CurrentService<FileDialogs>::StandIn() {
    return SessionServices::Current().Own<CancellingDialogs>();
}

QStringList FileDialogs::ConvertFilterList(const QString& windowsFilter) {
    QStringList out;
    const QStringList parts = windowsFilter.split(u'|');
    // Parts are taken two at a time; a trailing description with no pattern part after it is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (!t.isEmpty()) patterns.append(t);
        }
        // A pair whose pattern part is empty matches every file.
        if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
        // Qt reads the patterns from the last "(...)": drop one the description already has.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            // Example: "Docs (*.qvf)|*.qvf" is cut to "Docs" here and comes out as "Docs (*.qvf)"
            // below.
            if (open >= 0) description = description.left(open).trimmed();
        }
        const QString list = patterns.join(u' ');
        out.append(description.isEmpty() ? list : description + QStringLiteral(" (") + list + u')');
    }
    return out;
}
