#include "shell/modSystemFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"
#include "stdfile/ProgramFolderName.h"

SystemFolders FindSystemFolders() {
    const QString name = QLatin1String(kProgramFolderName);
    SystemFolders found;
    // The system's folders come in as text.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) found.runtime = SystemPath(runtime).Join(name);
    found.cache = SystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                      .Join(name);
    // A program folder of support files only (VORN_PROGRAM_DIR) leaves the compiler library
    // beside the executable.
    found.program = Paths::ProgramDir();
    if (!PathExists(found.program.Join(QStringLiteral("libWVComp.so"))) &&
        QCoreApplication::instance()) {
        found.program = SystemPath(QCoreApplication::applicationDirPath());
    }
    return found;
}
