/*
 * Ties each Folder, by its enum value, to its settings key and to the path function that gives its
 * default; a new UserFolders starts with every default.
 */
#include "model/UserFolders.h"

#include "platform/Paths.h"

namespace {

struct FolderKey {
    const char* key;
    SystemPath (*defaultPath)();
};

// Rows must stay in Folder enum order.
constexpr FolderKey kFolders[UserFolders::kCount] = {
    {"ProgramsDirectory", &Paths::DataDir},
    {"TemplatesDirectory", &Paths::TemplatesDir},
    {"BackupFilesDirectory", &Paths::BackupsDir},
    {"EJFDirectory", &Paths::LabelsDir},
    {"PIDDirectory", &Paths::PidDir},
};

}  // namespace

QString UserFolders::Key(Folder folder) { return QString::fromLatin1(kFolders[folder].key); }

SystemPath UserFolders::DefaultPath(Folder folder) { return kFolders[folder].defaultPath(); }

UserFolders::UserFolders() {
    for (int i = 0; i < kCount; ++i) paths_[i] = DefaultPath(Folder(i));
}
