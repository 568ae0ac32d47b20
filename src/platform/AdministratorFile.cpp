#include "platform/AdministratorFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#include "platform/FileAccess.h"

namespace {

// `path` and each folder above it, the root folder first.
QStringList FromRoot(const QString& path) {
    QStringList chain;
    for (QString step = QDir::cleanPath(path); !step.isEmpty();) {
        chain.prepend(step);
        const QString parent = QFileInfo(step).path();
        if (parent == step) break;
        step = parent;
    }
    return chain;
}

}  // namespace

AdministratorFile::Status AdministratorFile::Examine(const QString& path) {
    const FileAccess& access = FileAccess::Current();
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const int missing = access.OwnershipOf(file).error;
    if (missing == ENOENT || missing == ENOTDIR) return Status{};
    Status status{true, {}, {}};
    // The folders as named, then as the links lead.
    QStringList chain = FromRoot(file);
    const QString real = QFileInfo(file).canonicalFilePath();
    if (!real.isEmpty()) {
        for (const QString& step : FromRoot(real)) {
            if (!chain.contains(step)) chain.append(step);
        }
    }
    for (const QString& step : chain) {
        const bool isFile = step == file || step == real;
        // How the file stands with respect to this step of its way.
        const QString where =
            isFile ? QString()
                   : QStringLiteral("lies in the folder ") + step + QStringLiteral(", which ");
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
            status.remedy = QStringLiteral("give it to root (chown root ") + step + u')';
            return status;
        }
        const bool othersWrite = (own.mode & (S_IWGRP | S_IWOTH)) != 0;
        if (othersWrite && (isFile || !(own.mode & S_ISVTX))) {
            status.problem = isFile ? QStringLiteral("can be changed by others than root")
                                    : where + QStringLiteral("others than root can change");
            status.remedy = QStringLiteral("let only root write it (chmod go-w ") + step + u')';
            return status;
        }
    }
    if (!QFileInfo(file).isFile()) {
        status.problem = QStringLiteral("is not a file");
        status.remedy = QStringLiteral("put the settings file in its place");
    } else if (const int error = access.Denied(file, FileAccess::Mode::Read)) {
        status.problem =
            QStringLiteral("cannot be read: ") + FileAccess::Reason(error, FileAccess::Mode::Read);
        status.remedy = QStringLiteral("let every user read it (chmod a+r ") + file + u')';
    }
    return status;
}
