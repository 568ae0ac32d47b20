#include "model/CommSettings.h"

#include "model/modValidation.h"
#include "platform/SettingsStore.h"

namespace {

const char* const kKeys[CommSettings::kCount] = {"Baud", "CommPort", "DataBits", "Parity",
                                                 "StopBits"};

}  // namespace

QString CommSettings::Key(Setting setting) { return QString::fromLatin1(kKeys[setting]); }

Variant CommSettings::Default(Setting setting) {
    switch (setting) {
        case Baud:
            return Variant(int32_t(9600));
        case CommPort:
            return Variant(int16_t(1));
        case DataBits:
            return Variant(int16_t(8));
        case Parity:
            return Variant(QStringLiteral("NONE"));
        case StopBits:
            return Variant(int16_t(1));
    }
    return Variant();
}

CommSettings::CommSettings() {
    for (int i = 0; i < kCount; ++i) values_[i] = Default(Setting(i));
}

void CommSettings::Load() {
    for (int i = 0; i < kCount; ++i) {
        const auto setting = Setting(i);
        values_[i] = Variant(SettingsStore::GetSetting(
            SettingsStore::kApplication, kSection, Key(setting), NullToString(Default(setting))));
    }
}

SettingsStore::Outcome CommSettings::Save() const {
    QList<SettingsStore::Setting> values;
    for (int i = 0; i < kCount; ++i) {
        values.append({kSection, Key(Setting(i)), NullToString(values_[i])});
    }
    return SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}
