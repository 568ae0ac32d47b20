/*
 * Moves the session's folder and serial-line settings between their models and the application
 * settings file, one entry per index from 0 to kCount - 1 of UserFolders and of CommSettings.
 * Loading folders also vets each path and creates the folders that are missing, returning a
 * paragraph for each unusable one instead of stopping. Each save gathers all its entries into one
 * list and hands them to SettingsStore::SaveSettings in a single call, whose outcome it answers.
 * Serial-line values pass as text both ways, through NullToString.
 */
#include "shell/modUserSettings.h"

#include "model/CommSettings.h"
#include "model/UserFolders.h"
#include "model/modValidation.h"
#include "platform/NativeFiles.h"
#include "platform/SystemPath.h"

QStringList LoadUserFolders(UserFolders& folders) {
    QStringList unusable;
    for (int i = 0; i < UserFolders::kCount; ++i) {
        const auto folder = UserFolders::Folder(i);
        // The setting's value is the folder's path, kept as text.
        const QString text = SettingsStore::GetSetting(
            SettingsStore::kApplication, UserFolders::kSection, UserFolders::Key(folder),
            UserFolders::DefaultPath(folder).Text());
        const SystemPath path(text);
        // Set before any check, so an unusable path stays in the model as read and a later save
        // writes it back unchanged.
        folders.SetPath(folder, path);
        // An empty setting makes no folder and no message.
        if (path.IsEmpty()) continue;
        // A path from elsewhere (another program, a hand edit) that would make a folder wherever
        // the program was started, or under a shorter name, makes none.
        QString cause;
        if (text.contains(QChar(u'\0'))) {
            cause = QStringLiteral("it holds a NUL character, which no folder's name holds");
        } else if (!path.IsAbsolute()) {
            cause = QStringLiteral("it is no full path (one that begins with \"/\")");
        }
        if (!cause.isEmpty()) {
            QString shown = text;
            // Each NUL is shown as the two characters \0 so the message prints what the setting
            // holds.
            shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
            unusable << QStringLiteral(
                            "The folder setting %1 in %2 is \"%3\", which names no "
                            "folder the program can use: %4. It is kept as it is, and "
                            "no folder is made for it. Choose the folder in Tools > "
                            "VORN Settings.")
                            .arg(UserFolders::Key(folder),
                                 SettingsStore::FilePath(SettingsStore::kApplication).Shown(),
                                 shown, cause);
            continue;
        }
        // A folder that cannot be made is left missing; the program goes on.
        if (!PathExists(path)) MakeFolderPath(path);
    }
    return unusable;
}

SettingsStore::Outcome SaveUserFolders(const UserFolders& folders) {
    QList<SettingsStore::Setting> values;
    for (int i = 0; i < UserFolders::kCount; ++i) {
        const auto folder = UserFolders::Folder(i);
        values.append(
            {UserFolders::kSection, UserFolders::Key(folder), folders.Path(folder).Text()});
    }
    // One call for the whole list: the outcome covers every folder at once.
    return SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}

void LoadCommSettings(CommSettings& comm) {
    for (int i = 0; i < CommSettings::kCount; ++i) {
        const auto setting = CommSettings::Setting(i);
        // The setting is read back as text; a default is first made text by NullToString.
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
