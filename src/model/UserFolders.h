#pragma once

#include <QString>
#include <array>

#include "platform/SettingsStore.h"

// The folders of the user's files ("User Settings" in the settings store): the session's,
// whatever document is open. Until Load they are the default folders below the data folder.
class UserFolders {
public:
    // Settings-store section (of SettingsStore::kApplication).
    static inline const QString kSection = QStringLiteral("User Settings");

    // In the order VORN Settings lists them.
    enum Folder { Programs, Templates, BackupFiles, Labels, Pid };
    static constexpr int kCount = 5;

    // The folder's key in the section ("ProgramsDirectory", ...).
    static QString Key(Folder folder);
    static QString DefaultPath(Folder folder);

    UserFolders();

    QString Path(Folder folder) const { return paths_[folder]; }
    void SetPath(Folder folder, const QString& path) { paths_[folder] = path; }

    // Reads every folder from the section (the default where it has none) and makes the
    // folders that are missing.
    void Load();
    // Writes every folder to the section. False when the settings file could not be written.
    SettingsStore::Outcome Save() const;

private:
    std::array<QString, kCount> paths_;
};
