#include "compile/DownloadableProgram.h"

#include <QDir>

#include "document/modProgramFile.h"
#include "model/Document.h"
#include "platform/KindInTheWay.h"
#include "platform/NativeFiles.h"

std::optional<DownloadableProgram::Missing> DownloadableProgram::WhyNone(const Document& document) {
    const QString path = ProgramFile(document.DocumentPath());
    if (ProgramFileExists(document.DocumentPath())) return std::nullopt;
    if (IsLinkAt(path) || PathExists(path)) {
        // What a link leads to is never opened: the link is named.
        return Missing{NotCompiled(path),
                       NotAProgramFile(path, IsLinkAt(path) ? QStringLiteral("a symbolic link")
                                                            : KindInTheWay(path))};
    }
    // A compile that wrote the program leaves the tables compiled: its file went since, outside
    // the program.
    if (document.LastCompileDate() != 0 && !document.ChangedSinceCompile()) {
        return Missing{
            QStringLiteral("The program file '%1' is missing.").arg(QDir::toNativeSeparators(path)),
            QStringLiteral("It was deleted or moved outside the program after the compile. "
                           "Compile the document again (Tools > Compile), then download.")};
    }
    return Missing{NotCompiled(path), QString()};
}

QString DownloadableProgram::NotCompiled(const QString& programPath) {
    return u'\'' + programPath + QStringLiteral("' Has Not Been Successfully Compiled!");
}

QString DownloadableProgram::NotAProgramFile(const QString& programPath, const QString& kind) {
    return QStringLiteral(
               "%1 is %2, not a program file: nothing was sent. Move or rename it, "
               "then compile the document again.")
        .arg(QDir::toNativeSeparators(programPath), kind);
}
