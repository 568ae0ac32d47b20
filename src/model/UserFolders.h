#pragma once

#include <QString>
#include <array>

#include "platform/SystemPath.h"

// The folders of the user's files: the session's, whatever document is open. Made with the default
// folders below the data folder; the shell reads and writes them in the settings store
// ("User Settings", shell/modUserSettings.h).
class UserFolders {
public:
    // Their settings-store section (of SettingsStore::kApplication).
    static inline const QString kSection = QStringLiteral("User Settings");

    // In the order VORN Settings lists them.
    enum Folder { Programs, Templates, BackupFiles, Labels, Pid };
    static constexpr int kCount = 5;

    // The folder's key in the section ("ProgramsDirectory", ...).
    static QString Key(Folder folder);
    static SystemPath DefaultPath(Folder folder);

    UserFolders();

    const SystemPath& Path(Folder folder) const { return paths_[folder]; }
    void SetPath(Folder folder, const SystemPath& path) { paths_[folder] = path; }

private:
    std::array<SystemPath, kCount> paths_;
};
