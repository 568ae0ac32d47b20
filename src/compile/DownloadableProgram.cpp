#include "compile/DownloadableProgram.h"

#include <cerrno>
#include <optional>

#include "document/modProgramFile.h"
#include "model/Document.h"
#include "model/KnownProgram.h"
#include "platform/KindInTheWay.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

// Something other than a file of its own at `path`: "" when there is none.
QString KindAt(const SystemPath& path) {
    if (IsLinkAt(path)) return QStringLiteral("a symbolic link");
    return PathExists(path) ? KindInTheWay(path) : QString();
}

}  // namespace

bool DownloadableProgram::Offered(const Document& document) {
    if (document.Program() && IsKeptInAFile(*document.Program())) return true;
    // A copy kept in the cache is this copy's own bookkeeping: without the record it is nothing.
    return IsOwnFile(ProgramBeside(document.DocumentPath()));
}

Expected<void> DownloadableProgram::Sendable(const Document& document) {
    // A program kept in no file is none to send.
    const std::optional<KnownProgram> known =
        document.Program() && IsKeptInAFile(*document.Program()) ? document.Program()
                                                                 : std::nullopt;
    const SystemPath path(known ? known->Path()
                                : ProgramFile(document.ProgramCache(), document.DocumentPath()));
    if (const QString kind = KindAt(path); !kind.isEmpty()) {
        // What a link leads to is never opened: the link is named.
        return NotAProgramFile(path, kind);
    }
    if (!known) {
        if (PathExists(path)) {
            return NotCompiled(path).Because(
                QStringLiteral("%1 was left by an earlier compile or by another copy of "
                               "VORN-QEX: it is not the program of the document as this copy has "
                               "it, and nothing was sent. Compile the document (Tools > Compile), "
                               "then download.")
                    .arg(path.Shown()));
        }
        // A compile that wrote the program leaves the tables compiled: its file went since,
        // outside the program.
        if (document.LastCompileDate() != 0 && !document.ChangedSinceCompile()) return Gone(path);
        return NotCompiled(path);
    }
    if (!PathExists(path)) return Gone(path);
    // A size other than the program's is no need to read the file.
    if (FileSizeAt(path) != known->Size()) return Changed(path);
    QByteArray bytes;
    RegularFileReader reader = ProgramFileReader();
    switch (reader.Read(path.StdString(), bytes)) {
        case RegularFileReader::Result::Done:
            return Sendable(*known, bytes);
        case RegularFileReader::Result::TooLarge:
            return Changed(path);
        case RegularFileReader::Result::NotAFile:
            return NotAProgramFile(path, QString::fromStdString(reader.Kind()));
        case RegularFileReader::Result::CannotOpen:
            if (reader.Error() == ENOENT) return Gone(path);
            break;
    }
    // A file that cannot be read now is tried by the run, which says why it failed.
    return Success();
}

Expected<void> DownloadableProgram::Sendable(const KnownProgram& program, QByteArrayView bytes) {
    if (!program.Holds(bytes)) return Changed(program.Path());
    if (!IsWholeProgram(bytes)) return Damaged(program.Path());
    return Success();
}

Failure DownloadableProgram::NotCompiled(const SystemPath& programPath) {
    return Failure::Refused(u'\'' + programPath.Shown() +
                            QStringLiteral("' Has Not Been Successfully Compiled!"));
}

Failure DownloadableProgram::NotAProgramFile(const SystemPath& programPath, const QString& kind) {
    return NotCompiled(programPath)
        .Because(QStringLiteral("%1 is %2, not a program file: nothing was sent. Move or rename "
                                "it, then compile the document again.")
                     .arg(programPath.Shown(), kind));
}

Failure DownloadableProgram::Gone(const SystemPath& programPath) {
    return Failure::Refused(
               QStringLiteral("The program file '%1' is missing.").arg(programPath.Shown()))
        .Because(QStringLiteral("It was deleted or moved outside the program after the compile. "
                                "Compile the document again (Tools > Compile), then download."));
}

Failure DownloadableProgram::Changed(const SystemPath& programPath) {
    return Failure::Refused(
               QStringLiteral("The program file '%1' was changed outside this copy of VORN-QEX.")
                   .arg(programPath.Shown()))
        .Because(QStringLiteral(
            "Another program, or another copy of VORN-QEX, wrote over it after this copy compiled "
            "the document or read it from the document file: nothing was sent. Compile the "
            "document again (Tools > Compile), then download."));
}

Failure DownloadableProgram::Damaged(const SystemPath& programPath) {
    return Failure::Refused(
               QStringLiteral("The program file '%1' is damaged.").arg(programPath.Shown()))
        .Because(QStringLiteral("Its check sum does not hold, or it was cut short: nothing was "
                                "sent. Compile the document again (Tools > Compile), then "
                                "download."));
}
