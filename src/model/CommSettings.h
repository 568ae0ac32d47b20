#pragma once

#include <QString>
#include <array>

#include "platform/SettingsStore.h"
#include "platform/Variant.h"

// The serial line of the download ("Comm Settings" in the settings store): the session's,
// whatever document is open. Until Load each holds its default.
class CommSettings {
public:
    // Settings-store section (of SettingsStore::kApplication).
    static inline const QString kSection = QStringLiteral("Comm Settings");

    enum Setting { Baud, CommPort, DataBits, Parity, StopBits };
    static constexpr int kCount = 5;

    // The setting's key in the section ("Baud", ...).
    static QString Key(Setting setting);
    // 9600 (32 bits: 38400 needs them), COM 1, 8, "NONE", 1.
    static Variant Default(Setting setting);

    CommSettings();

    // The text read by Load, or the value as set.
    const Variant& Value(Setting setting) const { return values_[setting]; }
    void SetValue(Setting setting, const Variant& value) { values_[setting] = value; }

    // Reads every setting from the section as text (the default written out where it has
    // none).
    void Load();
    // Writes every setting to the section, as text. False when the settings file could not be
    // written.
    SettingsStore::Outcome Save() const;

private:
    std::array<Variant, kCount> values_;
};
