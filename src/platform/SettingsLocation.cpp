#include "platform/SettingsLocation.h"

#include <QStandardPaths>

#include "platform/SettingsStore.h"
#include "stdfile/ProgramFolderName.h"

namespace {

class ProgramPlaces final : public SettingsLocation {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    SystemPath Folder() const override { return DefaultFolder(); }
    SystemPath SystemFile() const override { return DefaultSystemFile(); }
};

}  // namespace

template <>
SettingsLocation& CurrentService<SettingsLocation>::StandIn() {
    // Made on first use and owned by the session at the Platform layer, so each session, a test's
    // included, gets its own.
    return SessionServices::Current().Own<ProgramPlaces>();
}

SystemPath SettingsLocation::DefaultFolder() {
    // The user's config folder comes in here, as Qt names it from the environment.
    return SystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .Join(QLatin1String(kProgramFolderName));
}

SystemPath SettingsLocation::DefaultSystemFile() {
    const QString chosen = QStringLiteral(VORN_SYSTEM_SETTINGS_FILE);
    // An empty VORN_SYSTEM_SETTINGS_FILE falls back to the application's .ini file under /etc/xdg
    // and the program folder.
    if (!chosen.isEmpty()) return SystemPath(chosen);
    return SystemPath(QStringLiteral("/etc/xdg/") + QLatin1String(kProgramFolderName) + u'/' +
                      SettingsStore::kApplication + QStringLiteral(".ini"));
}
