#pragma once

#include <QString>
#include <array>

#include "platform/Variant.h"

// The serial line of the download: the session's, whatever document is open. Made with each
// setting's default; the shell reads and writes them in the settings store ("Comm Settings",
// shell/modUserSettings.h).
class CommSettings {
public:
    // Their settings-store section (of SettingsStore::kApplication).
    static inline const QString kSection = QStringLiteral("Comm Settings");

    enum Setting { Baud, CommPort, DataBits, Parity, StopBits };
    static constexpr int kCount = 5;

    // The setting's key in the section ("Baud", ...).
    static QString Key(Setting setting);
    // 9600 (32 bits: 38400 needs them), COM 1, 8, "NONE", 1.
    static Variant Default(Setting setting);

    CommSettings();

    // The value as set (the shell sets the text it read from the settings store).
    const Variant& Value(Setting setting) const { return values_[setting]; }
    void SetValue(Setting setting, const Variant& value) { values_[setting] = value; }

private:
    std::array<Variant, kCount> values_;
};
