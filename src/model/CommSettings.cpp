/*
 * Keeps the download's serial-line settings, each starting at its default; kKeys gives each
 * setting's settings-store key, indexed by the Setting enum, so its order must follow the enum's.
 */
#include "model/CommSettings.h"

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
    // Reached only for a value outside the enum: an empty Variant.
    return Variant();
}

CommSettings::CommSettings() {
    for (int i = 0; i < kCount; ++i) values_[i] = Default(Setting(i));
}
