#include "model/UserFolders.h"

#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

struct FolderKey {
    const char* key;
    QString (*defaultPath)();
};

constexpr FolderKey kFolders[UserFolders::kCount] = {
    {"ProgramsDirectory", &Paths::DataDir},
    {"TemplatesDirectory", &Paths::TemplatesDir},
    {"BackupFilesDirectory", &Paths::BackupsDir},
    {"EJFDirectory", &Paths::LabelsDir},
    {"PIDDirectory", &Paths::PidDir},
};

}  // namespace

QString UserFolders::Key(Folder folder) { return QString::fromLatin1(kFolders[folder].key); }

QString UserFolders::DefaultPath(Folder folder) { return kFolders[folder].defaultPath(); }

UserFolders::UserFolders() {
    for (int i = 0; i < kCount; ++i) paths_[i] = DefaultPath(Folder(i));
}

void UserFolders::Load() {
    for (int i = 0; i < kCount; ++i) {
        const auto folder = Folder(i);
        const QString path = SettingsStore::GetSetting(SettingsStore::kApplication, kSection,
                                                       Key(folder), DefaultPath(folder));
        paths_[i] = path;
        // A folder that cannot be made is left missing; the program goes on.
        if (!path.isEmpty() && !PathExists(path)) MakeFolderPath(path);
    }
}

SettingsStore::Outcome UserFolders::Save() const {
    QList<SettingsStore::Setting> values;
    for (int i = 0; i < kCount; ++i) values.append({kSection, Key(Folder(i)), paths_[i]});
    return SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}
