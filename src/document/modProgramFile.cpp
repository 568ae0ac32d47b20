#include "document/modProgramFile.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <cerrno>

#include "document/modUserFiles.h"
#include "model/KnownProgram.h"
#include "platform/EndedCopies.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/OwnFiles.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "stdfile/ProgramChecksum.h"

namespace {

// The file named after the document, beside it, with `extension` in place of its own.
SystemPath NamedAfter(const SystemPath& documentPath, const char* extension) {
    return documentPath.Parent().Join(documentPath.BaseName() + QLatin1String(extension));
}

// The folder of the cached programs in the program's cache folder `cacheFolder`.
SystemPath CacheFolder(const SystemPath& cacheFolder) {
    return cacheFolder.Join(QStringLiteral("programs"));
}

// One copy per document and copy of the program: documents of the same name in different folders
// do not share it, and the name says which copy keeps it, so that the next copy to start can
// tell one whose copy ended. None without a cache folder.
SystemPath CachedFile(const SystemPath& cacheFolder, const SystemPath& documentPath) {
    if (cacheFolder.IsEmpty()) return SystemPath();
    const SystemPath document = documentPath.Absolute();
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(document.Parent().Native(), QCryptographicHash::Sha1)
            .toHex()
            .left(12));
    return CacheFolder(cacheFolder)
        .Join(document.BaseName() + u'-' + tag + u'-' + ThisCopysTag() + QStringLiteral(".bin"));
}

QString Reason(const UserFileRefusal& refusal, const SystemPath& path) {
    if (!refusal.kind.isEmpty()) {
        return QStringLiteral("%1 there is %2, which was left alone")
            .arg(ShownName(path.FileName()), refusal.kind);
    }
    return FileAccess::Reason(refusal.error, FileAccess::Mode::Write);
}

}  // namespace

SystemPath ProgramBeside(const SystemPath& documentPath) {
    return NamedAfter(documentPath, ".bin");
}

SystemPath DiagnosticsBeside(const SystemPath& path) { return NamedAfter(path, ".dgn"); }

SystemPath ProgramFile(const SystemPath& cacheFolder, const SystemPath& documentPath) {
    const SystemPath beside = ProgramBeside(documentPath);
    if (IsOwnFile(beside)) return beside;
    const SystemPath cached = CachedFile(cacheFolder, documentPath);
    return !cached.IsEmpty() && IsOwnFile(cached) ? cached : beside;
}

RegularFileReader ProgramFileReader() {
    return RegularFileReader(kMaxProgramBytes, RegularFileReader::Links::Refuse);
}

bool IsKeptInAFile(const KnownProgram& program) { return !program.Path().IsEmpty(); }

bool IsWholeProgram(QByteArrayView program) {
    return ProgramIsWhole(reinterpret_cast<const uint8_t*>(program.data()), size_t(program.size()));
}

SystemPath StoreProgram(const FileAccess& access, const SystemPath& cacheFolder,
                        const SystemPath& documentPath, QByteArrayView program,
                        MessageReport& told) {
    const SystemPath beside = ProgramBeside(documentPath);
    const UserFileRefusal besideRefusal = WriteUserFile(access, beside, program);
    if (!besideRefusal.Refused()) return beside;

    const SystemPath cached = CachedFile(cacheFolder, documentPath);
    UserFileRefusal cacheRefusal{};
    if (cached.IsEmpty()) {
        cacheRefusal.error = ENOENT;
    } else {
        MakeFolderPath(cached.Absolute().Parent());
        cacheRefusal = WriteUserFile(access, cached, program);
    }
    const QString shown = beside.Shown();
    if (!cacheRefusal.Refused()) {
        // A folder the user may not write to keeps its program in the cache without a word;
        // something planted in the program's place is worth one.
        if (!besideRefusal.kind.isEmpty()) {
            told.Tell(QStringLiteral("%1 is %2, not a file of its own: it was left alone, and the "
                                     "program of this document is kept in your cache folder for "
                                     "Download and Save. Remove or rename %1 to have the program "
                                     "beside the document.")
                          .arg(shown, besideRefusal.kind),
                      MsgIcon::Exclamation, QStringLiteral("Analyzer Program"));
        }
        return cached;
    }
    told.Tell(
        QStringLiteral("The program compiled for this document could not be written to the folder "
                       "%1 (%2), nor to your cache folder (%3): Download is unavailable for it.")
            .arg(documentPath.Absolute().Parent().Shown(), Reason(besideRefusal, beside),
                 Reason(cacheRefusal, cached)),
        MsgIcon::Exclamation, QStringLiteral("Download Unavailable"));
    return SystemPath();
}

QList<FileLeft> DeleteProgramFiles(const FileAccess& access, const SystemPath& cacheFolder,
                                   const SystemPath& documentPath, const OwnFiles& own) {
    QList<FileLeft> left;
    // The program writes only regular files of its own: a link someone put in their place was
    // left alone when the document was opened, and stays, as does what it leads to.
    for (const SystemPath& file : {ProgramBeside(documentPath), DiagnosticsBeside(documentPath)}) {
        if (!IsOwnFile(file) || !own.Holds(file)) continue;
        int error = access.Denied(file.Absolute().Parent(), FileAccess::Mode::Write);
        errno = 0;
        if (!error && !DeleteFileIfExists(file) && errno != ENOENT) error = errno;
        if (error) left.append({file, error});
    }
    DeleteCachedProgram(cacheFolder, documentPath);
    return left;
}

void DeleteProgramFilesOfOldName(const FileAccess& access, const SystemPath& cacheFolder,
                                 const SystemPath& oldPath, const SystemPath& newPath,
                                 const OwnFiles& own) {
    if (oldPath.IsEmpty()) return;
    // Saved as a template beside itself (JOB.qvf as JOB.qvt), the document keeps its files.
    if (ProgramBeside(oldPath).Absolute() == ProgramBeside(newPath).Absolute()) return;
    DeleteProgramFiles(access, cacheFolder, oldPath, own);
}

void DeleteCachedProgram(const SystemPath& cacheFolder, const SystemPath& documentPath) {
    const SystemPath cached = CachedFile(cacheFolder, documentPath);
    if (!cached.IsEmpty()) DeleteFileIfExists(cached);
}

void DeleteCachedProgramsOfEndedCopies(const SystemPath& cacheFolder) {
    if (cacheFolder.IsEmpty()) return;
    // Any document name, whatever it holds, before the tags CachedFile adds.
    const QRegularExpression kept(
        QStringLiteral("^.*-[0-9a-f]{12}-%1\\.bin$").arg(CopyTagPattern()),
        QRegularExpression::DotMatchesEverythingOption);
    RemoveFilesOfEndedCopies(CacheFolder(cacheFolder), kept);
}
