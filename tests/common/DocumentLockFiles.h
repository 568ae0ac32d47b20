#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "document/DocumentLock.h"
#include "model/SystemFolders.h"
#include "platform/FileAccess.h"
#include "platform/SystemPath.h"
#include "stdfile/ProgramFolderName.h"

// The lock files that stand for the document at `path`, the one beside it first, then the
// runtime folder's: the files a copy makes when it takes the lock, found as they appear and go
// again. The lock is taken for a file that shares the document's name (what every file named
// after the document shares), so no lock of the document's own file is among them. Only while
// no copy holds the document's lock, and no lock file of it is left: a stale one would be taken
// over and removed.
inline QStringList DocumentLockFiles(const QString& path) {
    SystemFolders system;
    system.runtime = SystemPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                                u'/' + QLatin1String(kProgramFolderName));
    const QString runtime = system.runtime.Text();
    // The folder as the lock names it: its whole path, links followed.
    const SystemPath document(path);
    const SystemPath folder = document.Absolute().Parent().Canonical();
    const QStringList folders = {folder.Text(), runtime};
    const auto listing = [&folders] {
        QList<QStringList> names;
        for (const QString& folder : folders) {
            names << QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
        }
        return names;
    };
    const QList<QStringList> before = listing();
    DocumentLock none;
    DocumentLock::Outcome outcome{};
    DocumentLock lock =
        DocumentLock::Take(FileAccess::Current(), system,
                           folder.Join(document.BaseName() + ".lockprobe"), &outcome, none);
    const QList<QStringList> after = listing();
    lock.Release(FileAccess::Current());
    QStringList made;
    for (int i = 0; i < folders.size(); ++i) {
        for (const QString& name : after[i]) {
            if (!before.value(i).contains(name)) made << folders[i] + '/' + name;
        }
    }
    return made;
}
