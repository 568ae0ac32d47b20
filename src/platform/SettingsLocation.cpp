#include "platform/SettingsLocation.h"

#include <QStandardPaths>

#include "platform/SettingsStore.h"
#include "stdfile/ProgramFolderName.h"

namespace {

class ProgramPlaces final : public SettingsLocation {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    QString Folder() const override { return DefaultFolder(); }
    QString SystemFile() const override { return DefaultSystemFile(); }
};

}  // namespace

template <>
SettingsLocation& CurrentService<SettingsLocation>::StandIn() {
    return SessionServices::Current().Own<ProgramPlaces>();
}

QString SettingsLocation::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QLatin1String(kProgramFolderName);
}

QString SettingsLocation::DefaultSystemFile() {
    const QString chosen = QStringLiteral(VORN_SYSTEM_SETTINGS_FILE);
    if (!chosen.isEmpty()) return chosen;
    return QStringLiteral("/etc/xdg/") + QLatin1String(kProgramFolderName) + u'/' +
           SettingsStore::kApplication + QStringLiteral(".ini");
}
