#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "platform/Failure.h"
#include "platform/SystemPath.h"

// The per-user settings store: application, section, key -> text. One INI file per
// application ("VORN-QEX", "Wizards", ...) in the folder <user config>/VORN-QEX/, read within a
// bound and written whole (a new file renamed over the old) by the program's own code; what the
// file held and a write does not change stays byte for byte. Every value is stored as text.
// Sections and keys are found without regard to case; a new entry keeps the spelling it was first
// saved with. A file is parsed once, and again only when it changed on disk. A settings file is
// written only when it is a file, a link to one (the file it leads to is written) or not there yet:
// anything else there (a named pipe, a device, a link to one, a file far larger than any settings)
// is left alone, never waited on nor read, the user is told once, and the settings written are kept
// until the program ends.
class SettingsStore {
public:
    // The program's own application, which holds every setting but the wizards'.
    static inline const QString kApplication = QStringLiteral("VORN-QEX");

    // What a write came to: saved, or the failure that says why not, its headline the reason in
    // words ("the disk is full").
    struct Outcome {
        std::optional<Failure> failure;
        operator bool() const {
            return !failure;
        }  // NOLINT: most callers only ask whether it was saved
    };

    // The value, or `defaultValue` when the application, section or key is absent.
    static QString GetSetting(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue = QString());
    // Writes the value at once. Not saved when the file cannot be written: the value is then
    // used until the program ends (one left alone keeps it so too, and counts as saved).
    static Outcome SaveSetting(const QString& app, const QString& section, const QString& key,
                               const QString& value);
    // One value to store: section, key, value.
    struct Setting {
        QString section;
        QString key;
        QString value;
    };
    // Writes all the values in one write of the file (each write of a settings file waits until
    // it is on the disk: a window's placement saved value by value took tens of such waits).
    // Nothing is written when a section or key is empty; not saved then, or when the file cannot
    // be written (the values are then used until the program ends), or when it would be larger
    // than a settings file is read.
    static Outcome SaveSettings(const QString& app, const QList<Setting>& values);
    // Deletes one key, or the whole section when `key` is empty. False when nothing was there.
    static bool DeleteSetting(const QString& app, const QString& section,
                              const QString& key = QString());

    // Removes the hidden new files that writes of settings files cut short left in the folder
    // (a copy killed while it saved its settings): this user's, whose writer is gone. What they
    // held never took its place; each file holds what was saved before. The start calls it, and
    // every write of a settings file.
    static void SettleCutShortWrites();

    // The folder holding the INI files, and the administrator's settings file: where the
    // installed SettingsLocation puts them.
    static SystemPath Folder();
    static SystemPath FilePath(const QString& app);
    static SystemPath SystemFile();
};
