#include "shell/modSystemFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"
#include "stdfile/ProgramFolderName.h"

SystemFolders FindSystemFolders() {
    const QString name = u'/' + QLatin1String(kProgramFolderName);
    SystemFolders found;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) found.runtime = runtime + name;
    found.cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + name;
    // A program folder of support files only (VORN_PROGRAM_DIR) leaves the compiler library
    // beside the executable.
    found.program = Paths::ProgramDir().Text();
    if (!PathExists(Paths::ProgramDir().Join(QStringLiteral("libWVComp.so"))) &&
        QCoreApplication::instance()) {
        found.program = QCoreApplication::applicationDirPath();
    }
    return found;
}
