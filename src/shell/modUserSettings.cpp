#include "shell/modUserSettings.h"

#include "model/CommSettings.h"
#include "model/UserFolders.h"
#include "model/modValidation.h"
#include "platform/NativeFiles.h"

void LoadUserFolders(UserFolders& folders) {
    for (int i = 0; i < UserFolders::kCount; ++i) {
        const auto folder = UserFolders::Folder(i);
        const QString path =
            SettingsStore::GetSetting(SettingsStore::kApplication, UserFolders::kSection,
                                      UserFolders::Key(folder), UserFolders::DefaultPath(folder));
        folders.SetPath(folder, path);
        // A folder that cannot be made is left missing; the program goes on.
        if (!path.isEmpty() && !PathExists(path)) MakeFolderPath(path);
    }
}

SettingsStore::Outcome SaveUserFolders(const UserFolders& folders) {
    QList<SettingsStore::Setting> values;
    for (int i = 0; i < UserFolders::kCount; ++i) {
        const auto folder = UserFolders::Folder(i);
        values.append({UserFolders::kSection, UserFolders::Key(folder), folders.Path(folder)});
    }
    return SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}

void LoadCommSettings(CommSettings& comm) {
    for (int i = 0; i < CommSettings::kCount; ++i) {
        const auto setting = CommSettings::Setting(i);
        comm.SetValue(setting, Variant(SettingsStore::GetSetting(
                                   SettingsStore::kApplication, CommSettings::kSection,
                                   CommSettings::Key(setting),
                                   NullToString(CommSettings::Default(setting)))));
    }
}

SettingsStore::Outcome SaveCommSettings(const CommSettings& comm) {
    QList<SettingsStore::Setting> values;
    for (int i = 0; i < CommSettings::kCount; ++i) {
        const auto setting = CommSettings::Setting(i);
        values.append({CommSettings::kSection, CommSettings::Key(setting),
                       NullToString(comm.Value(setting))});
    }
    return SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}
