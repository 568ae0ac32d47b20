#include "platform/SettingsLocation.h"

#include <QStandardPaths>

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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/VORN-QEX");
}

QString SettingsLocation::DefaultSystemFile() { return QStringLiteral(VORN_SYSTEM_SETTINGS_FILE); }
