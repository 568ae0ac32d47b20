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

QString BesideFile(const QString& documentPath) {
    return StripExtension(documentPath) + QStringLiteral(".bin");
}

// The folder of the cached programs in the program's cache folder `cacheFolder`.
QString CacheFolder(const QString& cacheFolder) {
    return cacheFolder + QStringLiteral("/programs");
}

// One copy per document and copy of the program: documents of the same name in different folders
// do not share it, and the name says which copy keeps it, so that the next copy to start can
// tell one whose copy ended. None without a cache folder.
QString CachedFile(const QString& cacheFolder, const QString& documentPath) {
    if (cacheFolder.isEmpty()) return QString();
    const SystemPath document = SystemPath(documentPath).Absolute();
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(document.Parent().Native(), QCryptographicHash::Sha1)
            .toHex()
            .left(12));
    return CacheFolder(cacheFolder) + u'/' + document.BaseName() + u'-' + tag + u'-' +
           ThisCopysTag() + QStringLiteral(".bin");
}

QString Reason(const UserFileRefusal& refusal, const QString& path) {
    if (!refusal.kind.isEmpty()) {
        return QStringLiteral("%1 there is %2, which was left alone")
            .arg(ShownName(SystemPath(path).FileName()), refusal.kind);
    }
    return FileAccess::Reason(refusal.error, FileAccess::Mode::Write);
}

}  // namespace

QString ProgramFile(const QString& cacheFolder, const QString& documentPath) {
    const QString beside = BesideFile(documentPath);
    if (IsOwnFile(beside)) return beside;
    const QString cached = CachedFile(cacheFolder, documentPath);
    return !cached.isEmpty() && IsOwnFile(cached) ? cached : beside;
}

RegularFileReader ProgramFileReader() {
    return RegularFileReader(kMaxProgramBytes, RegularFileReader::Links::Refuse);
}

bool IsKeptInAFile(const KnownProgram& program) { return !program.Path().isEmpty(); }

bool IsWholeProgram(QByteArrayView program) {
    return ProgramIsWhole(reinterpret_cast<const uint8_t*>(program.data()), size_t(program.size()));
}

QString StoreProgram(const FileAccess& access, const QString& cacheFolder,
                     const QString& documentPath, QByteArrayView program, MessageReport& told) {
    const QString beside = BesideFile(documentPath);
    const UserFileRefusal besideRefusal = WriteUserFile(access, beside, program);
    if (!besideRefusal.Refused()) return beside;

    const QString cached = CachedFile(cacheFolder, documentPath);
    UserFileRefusal cacheRefusal{};
    if (cached.isEmpty()) {
        cacheRefusal.error = ENOENT;
    } else {
        MakeFolderPath(SystemPath(cached).Absolute().Parent().Text());
        cacheRefusal = WriteUserFile(access, cached, program);
    }
    const QString shown = ShownName(beside);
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
            .arg(SystemPath(documentPath).Absolute().Parent().Shown(),
                 Reason(besideRefusal, beside), Reason(cacheRefusal, cached)),
        MsgIcon::Exclamation, QStringLiteral("Download Unavailable"));
    return QString();
}

QList<FileLeft> DeleteProgramFiles(const FileAccess& access, const QString& cacheFolder,
                                   const QString& documentPath, const OwnFiles& own) {
    const QString base = StripExtension(documentPath);
    QList<FileLeft> left;
    // The program writes only regular files of its own: a link someone put in their place was
    // left alone when the document was opened, and stays, as does what it leads to.
    for (const QString& file : {base + QStringLiteral(".bin"), base + QStringLiteral(".dgn")}) {
        if (!IsOwnFile(file) || !own.Holds(file)) continue;
        int error =
            access.Denied(SystemPath(file).Absolute().Parent().Text(), FileAccess::Mode::Write);
        errno = 0;
        if (!error && !DeleteFileIfExists(file) && errno != ENOENT) error = errno;
        if (error) left.append({file, error});
    }
    DeleteCachedProgram(cacheFolder, documentPath);
    return left;
}

void DeleteProgramFilesOfOldName(const FileAccess& access, const QString& cacheFolder,
                                 const QString& oldPath, const QString& newPath,
                                 const OwnFiles& own) {
    if (oldPath.isEmpty()) return;
    // Saved as a template beside itself (JOB.qvf as JOB.qvt), the document keeps its files.
    const auto same = [](const QString& a, const QString& b) {
        return SystemPath(a).Absolute() == SystemPath(b).Absolute();
    };
    if (same(BesideFile(oldPath), BesideFile(newPath))) return;
    DeleteProgramFiles(access, cacheFolder, oldPath, own);
}

void DeleteCachedProgram(const QString& cacheFolder, const QString& documentPath) {
    const QString cached = CachedFile(cacheFolder, documentPath);
    if (!cached.isEmpty()) DeleteFileIfExists(cached);
}

void DeleteCachedProgramsOfEndedCopies(const QString& cacheFolder) {
    if (cacheFolder.isEmpty()) return;
    // Any document name, whatever it holds, before the tags CachedFile adds.
    const QRegularExpression kept(
        QStringLiteral("^.*-[0-9a-f]{12}-%1\\.bin$").arg(CopyTagPattern()),
        QRegularExpression::DotMatchesEverythingOption);
    RemoveFilesOfEndedCopies(CacheFolder(cacheFolder), kept);
}
