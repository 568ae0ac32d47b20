#pragma once

// Setup shared by the harnesses that drive the data model: the program folder with the support
// files (read once for the run), a fresh open document for each input (FreshState), one Qt
// application object and the session, which holds the harness's document (TestSessionDocument.h).

#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "TestSessionDocument.h"
#include "document/SupportFileCache.h"
#include "document/SupportFiles.h"
#include "document/modSupportLoaders.h"
#include "model/CParamList.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "platform/SessionServices.h"
#include "platform/Variant.h"

namespace fuzz {

inline void StartModel() {
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    KeepFilesInScratch();
    static int argc = 1;
    static char name[] = "vorn-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The session the readers work in, open for the whole run.
    static SessionServices services;
}

// The support files the harnesses hand every read and import: read and parsed once for the
// run, not at every input.
inline SupportFiles& RunSupportFiles() {
    static SupportFileCache cache;
    static SupportFiles files;
    files.cache = &cache;
    return files;
}

// A fresh open document for the next input, in place of the last one.
inline void FreshState() {
    DropDocument();
    MakeDocument();
}

// Where an old-archive import runs: the archive's folder and the backup folder emptied, a fresh
// open document, and the user's folders handed to the import with the backups in the scratch
// folder. The archive itself is not written yet.
struct ArchiveImportScratch {
    QString sourceFolder;
    QString archive;        // JOB.vor in sourceFolder
    std::string temporary;  // the folder every import must leave empty
    UserFolders folders;
};

inline ArchiveImportScratch StartArchiveImport() {
    const std::string source = ScratchSub("jobs");
    const std::string backups = ScratchSub("backups");
    EmptyFolder(source);
    EmptyFolder(backups);
    FreshState();
    const QString folder = QString::fromStdString(source);
    ArchiveImportScratch scratch{
        folder, folder + QStringLiteral("/JOB.vor"), ScratchSub("tmp"), {}};
    scratch.folders.SetPath(UserFolders::BackupFiles,
                            SystemPath::FromNative(QByteArray::fromStdString(backups)));
    return scratch;
}

}  // namespace fuzz
