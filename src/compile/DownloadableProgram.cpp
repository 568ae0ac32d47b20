#include "compile/DownloadableProgram.h"

#include <cerrno>

#include "document/modProgramFile.h"
#include "model/Document.h"
#include "model/KnownProgram.h"
#include "platform/KindInTheWay.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

// Something other than a file of its own at `path`: "" when there is none.
QString KindAt(const QString& path) {
    if (IsLinkAt(path)) return QStringLiteral("a symbolic link");
    return PathExists(path) ? KindInTheWay(path) : QString();
}

}  // namespace

bool DownloadableProgram::Offered(const Document& document) {
    if (document.Program() && IsKeptInAFile(*document.Program())) return true;
    // A copy kept in the cache is this copy's own bookkeeping: without the record it is nothing.
    return IsOwnFile(StripExtension(document.DocumentPath().Text()) + QStringLiteral(".bin"));
}

std::optional<DownloadableProgram::Missing> DownloadableProgram::WhyNone(const Document& document) {
    // A program kept in no file is none to send.
    const std::optional<KnownProgram> known =
        document.Program() && IsKeptInAFile(*document.Program()) ? document.Program()
                                                                 : std::nullopt;
    const QString path = known
                             ? known->Path().Text()
                             : ProgramFile(document.ProgramCache(), document.DocumentPath()).Text();
    if (const QString kind = KindAt(path); !kind.isEmpty()) {
        // What a link leads to is never opened: the link is named.
        return Missing{NotCompiled(path), NotAProgramFile(path, kind)};
    }
    if (!known) {
        if (PathExists(path)) {
            return Missing{NotCompiled(path),
                           QStringLiteral("%1 was left by an earlier compile or by another copy "
                                          "of VORN-QEX: it is not the program of the document "
                                          "as this copy has it, and nothing was sent. Compile the "
                                          "document (Tools > Compile), then download.")
                               .arg(ShownName(path))};
        }
        // A compile that wrote the program leaves the tables compiled: its file went since,
        // outside the program.
        if (document.LastCompileDate() != 0 && !document.ChangedSinceCompile()) return Gone(path);
        return Missing{NotCompiled(path), QString()};
    }
    if (!PathExists(path)) return Gone(path);
    // A size other than the program's is no need to read the file.
    if (FileSizeAt(path) != known->Size()) return Changed(path);
    QByteArray bytes;
    RegularFileReader reader = ProgramFileReader();
    switch (reader.Read(SystemPath(path).StdString(), bytes)) {
        case RegularFileReader::Result::Done:
            return WhyNotSent(*known, bytes);
        case RegularFileReader::Result::TooLarge:
            return Changed(path);
        case RegularFileReader::Result::NotAFile:
            return Missing{NotCompiled(path),
                           NotAProgramFile(path, QString::fromStdString(reader.Kind()))};
        case RegularFileReader::Result::CannotOpen:
            if (reader.Error() == ENOENT) return Gone(path);
            break;
    }
    // A file that cannot be read now is tried by the run, which says why it failed.
    return std::nullopt;
}

std::optional<DownloadableProgram::Missing> DownloadableProgram::WhyNotSent(
    const KnownProgram& program, QByteArrayView bytes) {
    if (!program.Holds(bytes)) return Changed(program.Path().Text());
    if (!IsWholeProgram(bytes)) return Damaged(program.Path().Text());
    return std::nullopt;
}

QString DownloadableProgram::NotCompiled(const QString& programPath) {
    return u'\'' + programPath + QStringLiteral("' Has Not Been Successfully Compiled!");
}

QString DownloadableProgram::NotAProgramFile(const QString& programPath, const QString& kind) {
    return QStringLiteral(
               "%1 is %2, not a program file: nothing was sent. Move or rename it, "
               "then compile the document again.")
        .arg(ShownName(programPath), kind);
}

DownloadableProgram::Missing DownloadableProgram::Gone(const QString& programPath) {
    return Missing{QStringLiteral("The program file '%1' is missing.").arg(ShownName(programPath)),
                   QStringLiteral("It was deleted or moved outside the program after the compile. "
                                  "Compile the document again (Tools > Compile), then download.")};
}

DownloadableProgram::Missing DownloadableProgram::Changed(const QString& programPath) {
    return Missing{
        QStringLiteral("The program file '%1' was changed outside this copy of VORN-QEX.")
            .arg(ShownName(programPath)),
        QStringLiteral("Another program, or another copy of VORN-QEX, wrote over it after this "
                       "copy compiled the document or read it from the document file: nothing was "
                       "sent. Compile the document again (Tools > Compile), then download.")};
}

DownloadableProgram::Missing DownloadableProgram::Damaged(const QString& programPath) {
    return Missing{QStringLiteral("The program file '%1' is damaged.").arg(ShownName(programPath)),
                   QStringLiteral("Its check sum does not hold, or it was cut short: nothing was "
                                  "sent. Compile the document again (Tools > Compile), then "
                                  "download.")};
}
