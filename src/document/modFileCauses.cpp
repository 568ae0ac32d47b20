/*
 * Turns a failed file operation into the second line of a message: what went wrong where, in plain
 * words, and what the user can do. For writes, FindWriteFault sorts the failure into one kind. It
 * checks in turn whether the folder still exists, what FileAccess denies for the file and its
 * folder, and what stands at the path, falling back to the error number the failed call left.
 * SaveCause, WriteFailureCause and ProgramCause each word that kind for their own command, sharing
 * DiskFullCause and SizeLimitCause. For opens, the code looks instead at what stands at the path,
 * at read access, or at the file's first bytes. The functions keep no state between calls.
 */
#include "document/modFileCauses.h"

#include <sys/stat.h>

#include <cerrno>

#include "document/DocumentFormatError.h"
#include "document/modPidFormat.h"
#include "document/modUserFiles.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/KindInTheWay.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"
#include "platform/WrappedName.h"
#include "stdfile/FileSizeLimit.h"

namespace {

// Errors that reject the name itself rather than the access to it.
bool NameRefused(int error) { return error == ENAMETOOLONG || error == EILSEQ || error == EINVAL; }
// A used-up quota (EDQUOT) is told the same way as a full disk.
bool DiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// Whether the bytes begin as a document does: its version text, "VORN" and the edition, as
// far as the file goes.
bool BeginsAsDocument(QByteArrayView bytes) {
    // Fewer than two bytes cannot be judged, so they count as a document's start and the file is
    // reported as damaged rather than foreign.
    if (bytes.size() < 2) return true;
    // A 16-bit little-endian length of the version text; for example, first bytes 0x10 0x00 give
    // 16.
    const int length = quint8(bytes[0]) | (quint8(bytes[1]) << 8);
    const QByteArrayView mark("VORN");
    // A length too short to hold "VORN" or above 64 is not taken as a version text.
    if (length < mark.size() || length > 64) return false;
    // Only the bytes that are present are compared, at most four. A file cut off after "VO" still
    // begins as a document, because "VORN" starts with "VO".
    const QByteArrayView text = bytes.sliced(2, std::min<qsizetype>(mark.size(), bytes.size() - 2));
    return mark.startsWith(text);
}

// Whether the bytes are a PID text file: one of its section headers on a line of its own
// among the first lines.
bool IsPidText(QByteArrayView bytes) {
    // Only the first 64 KiB is decoded, so a large binary file is never decoded whole.
    constexpr qsizetype kLooked = 64 * 1024;
    const QStringList lines =
        SplitPidLines(Cp1252::Decode(bytes.first(std::min(kLooked, bytes.size()))));
    for (const QString& line : lines) {
        if (PidSectionOf(line.trimmed()) != PidSection::Unrecognised) return true;
    }
    return false;
}

// What stands in the way of writing a file, as the system tells it.
struct WriteFault {
    // None means nothing was found; the callers then return an empty text.
    enum class Kind { None, Name, DiskFull, SizeLimit, FolderGone, Folder, File, Other };
    Kind kind = Kind::None;
    QString folder;  // shown as the user knows it
    QString file;
    QString reason;  // the system's reason in plain words
};

WriteFault FindWriteFault(const FileAccess& access, const SystemPath& path, int error) {
    using Mode = FileAccess::Mode;
    using Kind = WriteFault::Kind;
    const SystemPath file = path.Absolute();
    const SystemPath folder = file.Parent();
    WriteFault fault;
    fault.folder = folder.Shown();
    fault.file = file.Shown();
    // A folder deleted after it was chosen: what the folders above it allow says nothing.
    if (!PathExists(folder)) {
        fault.kind = Kind::FolderGone;
        return fault;
    }
    // Denied gives an error number, and 0 when the access is allowed.
    const int pathDenied = access.Denied(path, Mode::Write);
    const int folderDenied = access.Denied(folder, Mode::Write);
    // The file's own denial counts only when a file is there to be replaced.
    const int fileDenied = PathExists(path) ? pathDenied : 0;

    // The failed call's error is read as a refused name only when neither the file nor its folder
    // is denied. An EINVAL that sits beside a permission problem is therefore not blamed on the
    // name. The message then shows only the file name.
    if (NameRefused(pathDenied) || (!pathDenied && !folderDenied && NameRefused(error))) {
        fault.kind = Kind::Name;
        fault.file = ShownName(file.FileName());
        return fault;
    }
    // Something other than a file in its place is named for what it is, and left alone.
    if (const QString kind = KindInTheWay(path); !kind.isEmpty()) {
        fault.kind = Kind::File;
        fault.reason = QStringLiteral("it is ") + kind;
        return fault;
    }
    // Precedence is the folder's denial, then the file's, then the call's error. For example,
    // folder EACCES with error ENOSPC gives EACCES and so Kind::Folder.
    const int denied = folderDenied ? folderDenied : fileDenied ? fileDenied : error;
    // The disk checks come before the folder and file checks, because the denial picked above may
    // itself be ENOSPC or EFBIG.
    if (DiskFull(denied)) {
        fault.kind = Kind::DiskFull;
    } else if (denied == EFBIG) {
        fault.kind = Kind::SizeLimit;
    } else if (folderDenied) {
        fault.kind = Kind::Folder;
    } else if (fileDenied) {
        fault.kind = Kind::File;
    } else if (error) {
        fault.kind = Kind::Other;
    }
    fault.reason = FileAccess::Reason(denied, Mode::Write);
    return fault;
}

// The line for a full disk, the same for every file the user keeps.
QString DiskFullCause(const QString& folder, const QString& otherDisk) {
    const QString full = QStringLiteral("The disk that holds the folder %1 is full. ").arg(folder);
    if (otherDisk.isEmpty()) return full + QStringLiteral("Free some space on it and try again.");
    return full + QStringLiteral("Free some space on it, or %1.").arg(otherDisk);
}

// A file larger than the writer may make: the limit the program runs under (which holds in
// every folder), else the disk's own largest file.
QString SizeLimitCause(const WriteFault& fault, const QString& otherDisk) {
    const QString refused =
        QStringLiteral("The file %1 could not be written: %2. ").arg(fault.file, fault.reason);
    // When the program runs under a file size limit, that limit is told instead of the disk's,
    // since it holds in every folder.
    if (const std::string limit = FileSizeLimitText(); !limit.empty()) {
        return refused + QString::fromStdString(limit) +
               QStringLiteral(
                   " Start the program without that limit to write the file; until then what is "
                   "open stays as it is here.");
    }
    const QString disk =
        QStringLiteral("The disk that holds the folder %1 takes no file that large.")
            .arg(fault.folder);
    // The other-disk advice is added after a space only when it is given.
    return refused + disk + (otherDisk.isEmpty() ? QString() : u' ' + otherDisk);
}

}  // namespace

// Every piece of advice points to Save As, since the document is still open and can be saved
// elsewhere.
QString SaveCause(const FileAccess& access, const SystemPath& path, int error) {
    const WriteFault fault = FindWriteFault(access, path, error);
    switch (fault.kind) {
        case WriteFault::Kind::None:
            break;
        case WriteFault::Kind::Name:
            return QStringLiteral(
                       "The name \"%1\" is not allowed in the folder %2. Use Save As to "
                       "choose another name.")
                .arg(fault.file, fault.folder);
        case WriteFault::Kind::DiskFull:
            return DiskFullCause(
                fault.folder, QStringLiteral("use Save As to save the document on another disk"));
        case WriteFault::Kind::SizeLimit:
            return SizeLimitCause(
                fault, QStringLiteral("Use Save As to save the document on another disk."));
        case WriteFault::Kind::FolderGone:
            return QStringLiteral(
                       "The folder %1 no longer exists. Use Save As to save the document in "
                       "another folder.")
                .arg(fault.folder);
        case WriteFault::Kind::Folder:
            return QStringLiteral(
                       "The folder %1 cannot be written to: %2. Use Save As to save the "
                       "document in another folder.")
                .arg(fault.folder, fault.reason);
        case WriteFault::Kind::File:
            return QStringLiteral(
                       "The file %1 cannot be replaced: %2. Use Save As to save the "
                       "document under another name or in another folder.")
                .arg(fault.file, fault.reason);
        case WriteFault::Kind::Other:
            return QStringLiteral(
                       "The file %1 could not be written: %2. Use Save As to save the "
                       "document in another folder.")
                .arg(fault.file, fault.reason);
    }
    // Kind::None: the system gave no reason, so the text is empty.
    return QString();
}

QString WriteFailureCause(const FileAccess& access, const SystemPath& path,
                          const UserFileRefusal& refusal, const QString& otherDisk) {
    // Something other than a file at the path is told before any access check, and the write left
    // it alone.
    if (!refusal.kind.isEmpty()) {
        return QStringLiteral(
                   "%1 is %2, not a file of its own, and was left alone. Remove or rename it, "
                   "then try again.")
            .arg(path.Absolute().Shown(), refusal.kind);
    }
    // The error the write refusal carries is the fallback when access checks find nothing.
    const WriteFault fault = FindWriteFault(access, path, refusal.error);
    switch (fault.kind) {
        case WriteFault::Kind::None:
            break;
        case WriteFault::Kind::Name:
            return QStringLiteral("The name \"%1\" is not allowed in the folder %2.")
                .arg(fault.file, fault.folder);
        case WriteFault::Kind::DiskFull:
            return DiskFullCause(fault.folder, otherDisk);
        case WriteFault::Kind::SizeLimit:
            // No other-disk advice is passed, so the text ends with the limit or the disk's own
            // limit.
            return SizeLimitCause(fault, QString());
        case WriteFault::Kind::FolderGone:
            return QStringLiteral("The folder %1 no longer exists.").arg(fault.folder);
        case WriteFault::Kind::Folder:
            return QStringLiteral("The folder %1 cannot be written to: %2.")
                .arg(fault.folder, fault.reason);
        case WriteFault::Kind::File:
            return QStringLiteral("The file %1 cannot be replaced: %2.")
                .arg(fault.file, fault.reason);
        case WriteFault::Kind::Other:
            return QStringLiteral("The file %1 could not be written: %2.")
                .arg(fault.file, fault.reason);
    }
    return QString();
}

QString ProgramCause(const FileAccess& access, const SystemPath& path) {
    // A folder standing where the program file goes gets its own advice before any access check.
    if (IsFolderAt(path)) {
        return QStringLiteral(
                   "The program file %1 cannot be written: a folder of that name is in its "
                   "place. Move or rename that folder, then compile again.")
            .arg(path.Shown());
    }
    // The compile gives no error number, so only access and what stands at the path decide.
    WriteFault fault = FindWriteFault(access, path, 0);
    // The system tells a full disk only to the writer: ask the disk itself.
    if (fault.kind == WriteFault::Kind::None && FreeBytesAt(path.Absolute().Parent()) == 0) {
        fault.kind = WriteFault::Kind::DiskFull;
    }
    const QString besides = QStringLiteral(
        "The program is made beside the document: use Save As to save the document in a folder "
        "of your own, then compile again.");
    switch (fault.kind) {
        case WriteFault::Kind::DiskFull:
            return QStringLiteral(
                       "The disk that holds the folder %1 is full. Free some space on it and "
                       "compile again, or use Save As to save the document on another disk and "
                       "compile it there.")
                .arg(fault.folder);
        case WriteFault::Kind::Folder:
            return QStringLiteral("The folder %1 cannot be written to: %2. ")
                       .arg(fault.folder, fault.reason) +
                   besides;
        // Every other kind, None included, gets the general text naming the file and its folder.
        default:
            return QStringLiteral("The program file %1 could not be made in the folder %2. ")
                       .arg(ShownName(path.FileName()), fault.folder) +
                   besides;
    }
}

namespace {
// A literal: nothing for the program's end to destroy.
constexpr QLatin1String kLinkToNothing("a link to nothing");
}  // namespace

// A link to nothing counts as nothing there; DocumentNotFoundText tells that case itself.
QString MissingDocumentCause(const SystemPath& path) {
    const QString kind = KindInTheWay(path);
    if (kind.isEmpty() || kind == kLinkToNothing) return QString();
    return QStringLiteral("%1 is %2, not a document. Open a document file (.qvf) with File > Open.")
        .arg(path.Shown(), kind);
}

QString DocumentNotFoundText(const SystemPath& path) {
    // A name the system refuses is not missing: its reason is said, the name wrapped.
    struct stat info {};
    // lstat looks at the path itself without following a link. Only a too-long name takes this
    // branch, and the path is shortened with CutForBox before it is wrapped.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENAMETOOLONG) {
        return QStringLiteral(
                   "%1\ncould not be opened: %2 (the system takes no path that long, or no "
                   "file or folder name that long in it). Move or rename the document or its "
                   "folders, then open it by its shorter name.")
            .arg(WrappedName(CutForBox(path.Text(), 600)), qt_error_string(ENAMETOOLONG));
    }
    const QString notFound = path.Shown() + QStringLiteral(" not found");
    // A dangling link is still "not found", with a second line saying what it was.
    if (KindInTheWay(path) == kLinkToNothing) {
        return notFound + u'\n' +
               QStringLiteral("%1 is a link to nothing: what it led to is gone.").arg(path.Shown());
    }
    const QString cause = MissingDocumentCause(path);
    // With nothing standing at the path, the plain "not found" text is used.
    return cause.isEmpty() ? notFound : cause;
}

QString OpenCause(const FileAccess& access, const SystemPath& path, int error) {
    using Mode = FileAccess::Mode;
    const SystemPath file = path.Absolute();
    // An unreadable folder is told first, since the file inside it cannot then be judged.
    if (const int denied = access.Denied(file.Parent(), Mode::Read)) {
        return QStringLiteral(
                   "The folder %1 cannot be read: %2. Ask for access to it, or copy "
                   "the document into a folder of your own.")
            .arg(file.Parent().Shown(), FileAccess::Reason(denied, Mode::Read));
    }
    const int denied = access.Denied(path, Mode::Read);
    // The access denial is preferred over the call's error when both are set.
    if (denied || error) {
        return QStringLiteral("The file %1 cannot be read: %2.")
            .arg(file.Shown(), FileAccess::Reason(denied ? denied : error, Mode::Read));
    }
    return QString();
}

QString DamagedDocumentCause(const SystemPath& path, QByteArrayView bytes,
                             const DocumentFormatError& error) {
    const QString file = path.Absolute().Shown();
    // An empty file is told before the header check, which would take it as a document's start.
    if (bytes.isEmpty()) {
        return QStringLiteral(
                   "The file %1 is empty: it holds no document. Open a backup copy of the "
                   "document instead.")
            .arg(file);
    }
    if (!BeginsAsDocument(bytes)) {
        // A PID text file is pointed to the import command rather than called foreign.
        if (IsPidText(bytes)) {
            return QStringLiteral(
                       "The file %1 is a PID text file, not a VORN-QEX document. Bring it in "
                       "with File > Import PID.")
                .arg(file);
        }
        return QStringLiteral(
                   "The file %1 is not a VORN-QEX document. Open a document (.qvf) or a "
                   "template (.qvt) that VORN-QEX saved.")
            .arg(file);
    }
    // The damage text fills the predicate of "The file %1 %2"; without one, "is damaged" stands
    // in.
    const QString damage = error.Damage().isEmpty() ? QStringLiteral("is damaged") : error.Damage();
    return QStringLiteral("The file %1 %2. Open a backup copy of the document.").arg(file, damage);
}

QString TooLargeDocumentCause(const SystemPath& path) {
    // No check is made here; the caller has already seen memory run out.
    return QStringLiteral(
               "The document %1 is too large to open: there is not enough free memory for what "
               "it holds. Close other programs, then open it again.")
        .arg(path.Absolute().Shown());
}
