#include "document/modCutShortSaves.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentFormatError.h"
#include "document/modProgramFile.h"
#include "platform/LockFile.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace {

const QString kSaveCutShort = QStringLiteral("Save Cut Short");

// Which of the program's writers left a hidden new file in a document's folder, told by the word
// its name carries and the extension of the file it was to replace; none for a file no writer of
// the program makes there (it is left alone).
enum class Writer { Save, Import, Program, Diagnostics, Export };

std::optional<Writer> WriterOf(const RegularFileWriter::Leftover& found,
                               const SystemPath& replaced) {
    const QString ext = GetExtension(replaced.FileName()).toUpper();
    if (found.writer == RegularFileWriter::kImport) {
        return ext == QLatin1String("QVF") ? std::optional(Writer::Import) : std::nullopt;
    }
    if (found.writer == RegularFileWriter::kExport) {
        return ext == QLatin1String("PID") || ext == QLatin1String("PDF")
                   ? std::optional(Writer::Export)
                   : std::nullopt;
    }
    if (!found.writer.empty()) return std::nullopt;
    // A document, a template, a template's backup.
    if (ext == QLatin1String("QVF") || ext == QLatin1String("QVT") || ext == QLatin1String("~VT")) {
        return Writer::Save;
    }
    if (ext == QLatin1String("BIN")) return Writer::Program;
    if (ext == QLatin1String("DGN")) return Writer::Diagnostics;
    return std::nullopt;
}

// Whether the hidden file holds a whole program, as the compiler writes one.
bool HoldsWholeProgram(const std::string& path) {
    QByteArray bytes;
    return ProgramFileReader().Read(path, bytes) == RegularFileReader::Result::Done &&
           IsWholeProgram(bytes);
}

// Gives the file at `from` the name `to`, never over a file there. 0, or the system's error number
// (EEXIST when a file has that name).
int RenameNoReplace(const std::string& from, const SystemPath& target) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot rename that way: a second name, then the hidden one goes.
    if (::link(from.c_str(), target.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        const int refused = errno;
        ::unlink(target.c_str());
        return refused;
    }
    return 0;
}

// Whether a file could not be renamed or removed because this user may not (a folder that
// is read-only to them, another user's file in a folder with the sticky bit).
bool MayNot(int error) { return error == EPERM || error == EACCES || error == EROFS; }

// " by user NAME" for a leftover of another user, nothing for this user's.
QString ByUser(uid_t owner) {
    return owner == ::geteuid() ? QString()
                                : QStringLiteral(" by user %1").arg(LockFile::UserName(owner));
}

// An export is made again from its document: what one cut short left goes, named in one box.
void TellExportsRemoved(const QStringList& files, MessageReport& told) {
    if (files.isEmpty()) return;
    told.Tell(QStringLiteral("VORN-QEX ended before these exported files took their place: what "
                             "it wrote was removed.\n%1\nExport again where a file you need is "
                             "missing.")
                  .arg(files.join(u'\n')),
              MsgIcon::Exclamation, QStringLiteral("Files Cut Short"));
}

}  // namespace

void SettleCutShortSaves(const FileAccess& access, const SystemPath& path, MessageReport& told) {
    const SystemPath target = ReplacedFile(path);
    if (target.IsEmpty()) return;
    // Where a writer of the file leaves its new file.
    const SystemPath folder = target.Parent();
    const std::vector<std::string> known{target.StdString(), ProgramBeside(target).StdString(),
                                         DiagnosticsBeside(target).StdString()};
    QStringList incomplete;  // files cut short while written, which held no work
    QStringList compiled;    // whole programs a compile made that never took their place
    QStringList exported;    // exports cut short
    const auto shown = [](const std::string& native) {
        return SystemPath::FromNative(QByteArray::fromStdString(native)).Shown();
    };
    RegularFileWriter::LeftBehind(
        folder.StdString(), known, [&](const RegularFileWriter::Leftover& found) {
            const SystemPath leftover =
                SystemPath::FromNative(QByteArray::fromStdString(found.path));
            const SystemPath replaced =
                SystemPath::FromNative(QByteArray::fromStdString(found.target));
            const std::optional<Writer> writer = WriterOf(found, replaced);
            if (!writer) return;
            const QString named = shown(found.target);
            const QString hidden = shown(found.path);
            // Another user's is told as theirs, and stays where this user may not move it.
            const bool mine = found.owner == ::geteuid();
            const QString user = mine ? QString() : LockFile::UserName(found.owner);
            const QString byUser = ByUser(found.owner);
            if (*writer == Writer::Export) {
                if (RemoveFileAt(leftover)) exported << named + byUser;
                return;
            }
            if (*writer == Writer::Program || *writer == Writer::Diagnostics) {
                const bool whole = *writer == Writer::Program && HoldsWholeProgram(found.path);
                if (!RemoveFileAt(leftover)) return;
                (whole ? compiled : incomplete) << named + (mine ? QString() : byUser);
                return;
            }
            if (*writer == Writer::Import) {
                if (!RemoveFileAt(leftover)) return;
                told.Tell(QStringLiteral("An import of an archive%1 was cut short before the "
                                         "document it made took the place of %2: what it wrote "
                                         "was removed.\n%3")
                              .arg(byUser, named,
                                   PathExists(replaced)
                                       ? QStringLiteral("%1 is as it was before.").arg(named)
                                       : QStringLiteral("%1 was not made; import the archive "
                                                        "again to make it.")
                                             .arg(named)),
                          MsgIcon::Exclamation, QStringLiteral("Import Cut Short"));
                return;
            }
            // Cut short while it was written: no document, and nothing to open.
            if (!CheckedDocumentFile::Read(access, leftover)) {
                const QString lastSaved =
                    PathExists(replaced)
                        ? QStringLiteral(
                              "%1 is as it was last saved; changes made after that "
                              "save are not in it.")
                              .arg(named)
                        : QStringLiteral("%1 was not made.").arg(named);
                if (!RemoveFileAt(leftover)) {
                    if (mine) return;
                    told.Tell(QStringLiteral("A save of %1%2 was cut short while its new file was "
                                             "being written: what it wrote is incomplete, and "
                                             "stays in the hidden file %3 of user %4, which you "
                                             "may not remove.\n%5 User %4 or the owner of the "
                                             "folder can remove %3.")
                                  .arg(named, byUser, hidden, user, lastSaved),
                              MsgIcon::Exclamation, kSaveCutShort);
                    return;
                }
                told.Tell(QStringLiteral("A save of %1%2 was cut short while its new file was "
                                         "being written: what it wrote was incomplete, and was "
                                         "removed.\n%3")
                              .arg(named, byUser, lastSaved),
                          MsgIcon::Exclamation, kSaveCutShort);
                return;
            }
            // Whole, it may hold changes the document lacks, even when the document was saved
            // after it: that later save may have been made by a copy that was never told of it.
            // It is kept under a name the user sees, one no file has yet.
            const std::optional<FileFacts> facts = FactsAt(leftover);
            const std::optional<FileFacts> document = FactsAt(replaced);
            const bool older = facts && document && facts->modified < document->modified;
            const QString stem = replaced.BaseName() + QStringLiteral(" (save cut short");
            const QString extension = QStringLiteral(").") + GetExtension(replaced.FileName());
            SystemPath kept;
            int refused = 0;
            for (int n = 1; n < 1000 && kept.IsEmpty(); ++n) {
                const SystemPath candidate = replaced.Parent().Join(
                    stem + (n == 1 ? QString() : QStringLiteral(" %1").arg(n)) + extension);
                refused = RenameNoReplace(found.path, candidate);
                if (refused == 0) {
                    kept = candidate;
                } else if (refused != EEXIST) {
                    break;
                }
            }
            if (kept.IsEmpty()) {
                // Where no name takes it, it stays as it is, for a later open or save to settle;
                // one this user may not move is said, with whose it is and where.
                if (!MayNot(refused)) return;
                told.Tell(
                    QStringLiteral("A save of %1%2 was cut short before the new file took its "
                                   "place: what that save wrote is in the hidden file %3%4, "
                                   "which you may not rename or remove.\nOpen %3 to see whether "
                                   "it holds changes that %1 does not. %5")
                        .arg(named, byUser, hidden,
                             mine ? QString() : QStringLiteral(" of user %1").arg(user),
                             mine ? QStringLiteral("Once you may change its folder, open %1 "
                                                   "again to have it kept under a name you see.")
                                        .arg(named)
                                  : QStringLiteral("User %1 or the owner of the folder can keep "
                                                   "it under another name or remove it.")
                                        .arg(user)),
                    MsgIcon::Exclamation, kSaveCutShort);
                return;
            }
            const QString keptShown = kept.Shown();
            if (older) {
                told.Tell(QStringLiteral("A save of %1%2 was cut short before its new file took "
                                         "its place, and %1 was saved again after it: what the "
                                         "save cut short wrote is kept as %3.\n%1 holds the later "
                                         "save, which may have been made without the changes in "
                                         "%3: open %3 to see, and remove it when you no longer "
                                         "need it.")
                              .arg(named, byUser, keptShown),
                          MsgIcon::Exclamation, kSaveCutShort);
                return;
            }
            told.Tell(QStringLiteral("A save of %1%2 was cut short before the new file took its "
                                     "place: what that save wrote is kept as %3.\nOpen %3 to see "
                                     "whether it holds your last changes; remove it when you no "
                                     "longer need it.")
                          .arg(named, byUser, keptShown),
                      MsgIcon::Exclamation, kSaveCutShort);
        });
    // Files that held no work of the user's: each kind named in one box.
    const auto tellRemoved = [&told](const QStringList& files, const QString& text) {
        if (files.isEmpty()) return;
        told.Tell(text.arg(files.join(u'\n')), MsgIcon::Exclamation,
                  QStringLiteral("Files Cut Short"));
    };
    // Nothing is said of the files under those names: a compile removes the earlier program as
    // it begins, so after a compile cut short there may be none.
    tellRemoved(compiled, QStringLiteral("VORN-QEX ended after it compiled these programs, before "
                                         "they took their place: they were removed.\n%1\nCompile "
                                         "the document again to make its program."));
    tellRemoved(incomplete,
                QStringLiteral("VORN-QEX ended while it was writing these files, and what it "
                               "wrote was incomplete: it was removed.\n%1\nCompile the document "
                               "again where its program or diagnostic file is missing."));
    TellExportsRemoved(exported, told);
}

void SettleCutShortExports(const SystemPath& path, MessageReport& told) {
    QStringList exported;
    RegularFileWriter::LeftBehind(
        path.Parent().StdString(), {}, [&](const RegularFileWriter::Leftover& found) {
            const SystemPath replaced =
                SystemPath::FromNative(QByteArray::fromStdString(found.target));
            if (WriterOf(found, replaced) != Writer::Export) return;
            if (!RemoveFileAt(SystemPath::FromNative(QByteArray::fromStdString(found.path)))) {
                return;
            }
            exported << replaced.Shown() + ByUser(found.owner);
        });
    TellExportsRemoved(exported, told);
}

void TellOtherNamesNotSearched(const SystemPath& path, MessageReport& told) {
    const SystemPath target = ReplacedFile(path);
    if (target.IsEmpty()) return;
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink < 2) {
        return;
    }
    // Its names in its own folder were looked through with it.
    const SystemPath folder = target.Parent();
    nlink_t here = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            struct stat name {};
            if (entry->d_ino == file.st_ino &&
                ::fstatat(::dirfd(dir), entry->d_name, &name, AT_SYMLINK_NOFOLLOW) == 0 &&
                name.st_ino == file.st_ino && name.st_dev == file.st_dev) {
                ++here;
            }
        }
        ::closedir(dir);
    }
    if (here == 0 || file.st_nlink <= here) return;
    const nlink_t elsewhere = file.st_nlink - here;
    const QString shown = path.Shown();
    told.Tell(
        QStringLiteral("%1 also has %2 in other folders, which VORN-QEX cannot find: "
                       "saves of it cut short were looked for only in %3, not beside those "
                       "names.\nOpen the document under its other names to have saves cut "
                       "short looked for there.")
            .arg(shown,
                 elsewhere == 1
                     ? QStringLiteral("another name (a hard link)")
                     : QStringLiteral("%1 other names (hard links)").arg(qulonglong(elsewhere)),
                 folder.Shown()),
        MsgIcon::Information, QStringLiteral("Other Names of the Document"));
}
