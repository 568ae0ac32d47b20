/*
 * Decides whether a settings file can be trusted as the administrator's by walking the file and
 * each folder above it, first as named and then along the links to its real place, and asking
 * FileAccess for each step's owner and mode. The walk stops at the first step that cannot be
 * examined, is not owned by root, or can be written by others, and fills problem and remedy from
 * that step. Only when every step passes are the file's kind and readability checked. A path that
 * leads to nothing comes back with present false and nothing else set.
 */
#include "platform/AdministratorFile.h"

#include <sys/stat.h>

#include <QList>
#include <cerrno>
#include <utility>

#include "platform/FileAccess.h"
#include "platform/NativeFiles.h"

namespace {

// `path` and each folder above it, the root folder first.
QList<SystemPath> FromRoot(const SystemPath& path) {
    // Prepending keeps the top folder first; the loop ends on an empty path or when Parent gives
    // back the step itself, which is the top of the tree.
    QList<SystemPath> chain;
    for (SystemPath step = path.Cleaned(); !step.IsEmpty();) {
        chain.prepend(step);
        SystemPath parent = step.Parent();
        if (parent == step) break;
        step = std::move(parent);
    }
    return chain;
}

}  // namespace

AdministratorFile::Status AdministratorFile::Examine(const SystemPath& path) {
    const FileAccess& access = FileAccess::Current();
    const SystemPath file = path.Absolute();
    const int missing = access.OwnershipOf(file).error;
    // ENOENT or ENOTDIR mean nothing is there (a folder on the way is missing or is a plain file),
    // so the default Status answers; any other error goes on and is reported by the walk.
    if (missing == ENOENT || missing == ENOTDIR) return Status{};
    Status status{true, {}, {}};
    // The folders as named, then as the links lead.
    QList<SystemPath> chain = FromRoot(file);
    // Canonical follows the links; when it comes back empty only the named chain is checked. The
    // folders of the real chain are added because whoever can write a folder a link leads through
    // can replace what the file really is.
    const SystemPath real = file.Canonical();
    if (!real.IsEmpty()) {
        for (const SystemPath& step : FromRoot(real)) {
            if (!chain.contains(step)) chain.append(step);
        }
    }
    for (const SystemPath& step : chain) {
        // The named file and its resolved target are both judged as the file, not as a folder.
        const bool isFile = step == file || step == real;
        // How the file stands with respect to this step of its way.
        const QString where = isFile ? QString()
                                     : QStringLiteral("lies in the folder ") + step.Shown() +
                                           QStringLiteral(", which ");
        const FileAccess::Ownership own = access.OwnershipOf(step);
        if (own.error != 0) {
            status.problem = (isFile ? QStringLiteral("cannot be examined: ")
                                     : where + QStringLiteral("cannot be examined: ")) +
                             FileAccess::Reason(own.error, FileAccess::Mode::Read);
            status.remedy = QStringLiteral(
                "let every user look into the folders above it "
                "(chmod a+x)");
            return status;
        }
        if (own.owner != 0) {
            status.problem = (isFile ? QStringLiteral("is") : where + QStringLiteral("is")) +
                             QStringLiteral(" not owned by root");
            status.remedy = QStringLiteral("give it to root (chown root ") + step.Shown() + u')';
            return status;
        }
        const bool othersWrite = (own.mode & (S_IWGRP | S_IWOTH)) != 0;
        // A group or others write bit always fails the file itself, but a folder only when it
        // lacks the sticky bit.
        if (othersWrite && (isFile || !(own.mode & S_ISVTX))) {
            status.problem = isFile ? QStringLiteral("can be changed by others than root")
                                    : where + QStringLiteral("others than root can change");
            status.remedy =
                QStringLiteral("let only root write it (chmod go-w ") + step.Shown() + u')';
            return status;
        }
    }
    // Reached only when every step passed, so the path's kind and read access are checked last, on
    // the named file.
    if (!IsFileAt(file)) {
        status.problem = QStringLiteral("is not a file");
        status.remedy = QStringLiteral("put the settings file in its place");
    } else if (const int error = access.Denied(file, FileAccess::Mode::Read)) {
        status.problem =
            QStringLiteral("cannot be read: ") + FileAccess::Reason(error, FileAccess::Mode::Read);
        status.remedy = QStringLiteral("let every user read it (chmod a+r ") + file.Shown() + u')';
    }
    return status;
}
