/*
 * Builds and shows the box for settings that could not be written, working out a reason from file
 * access when the caller gives none.
 */
#include "shell/modSettingsNotKept.h"

#include "platform/FileAccess.h"
#include "platform/NativeName.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"

void TellSettingsNotKept(const QString& app, const QString& cause) {
    const SystemPath path(SettingsStore::FilePath(app));
    const SystemPath folder = path.Absolute().Parent();
    const FileAccess& access = FileAccess::Current();
    QString reason = cause;
    // Without a cause, the folder is tested before the file, so a folder that refuses writing is
    // named even when the file would refuse too. When neither refuses, a general reason is used.
    if (reason.isEmpty()) {
        if (const int error = access.Denied(folder, FileAccess::Mode::Write)) {
            reason = FileAccess::FolderReason(error, FileAccess::Mode::Write);
        } else if (const int fileError = access.Denied(path, FileAccess::Mode::Write)) {
            reason = FileAccess::Reason(fileError, FileAccess::Mode::Write);
        } else {
            reason = QStringLiteral("the system refused the write");
        }
    }
    // The message names both the settings file and the folder that holds it.
    MsgBox(QStringLiteral("The settings could not be written to %1: %2. They are used only until "
                          "the program ends. Make %3 writable for you (or free space on its "
                          "disk) and choose them again to have them kept.")
               .arg(path.Shown(), reason, folder.Shown()),
           MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Settings Not Kept"));
}
