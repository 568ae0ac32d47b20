// Old program archives: the whole import with the real unzip, from the listing of the archive
// through the unpacking, the member readers and the save, in the harness's scratch folder.
// Every import must remove its temporary folder, whatever the archive holds.
#include <QFile>
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "document/HeadlessDocumentShell.h"
#include "legacy/modOldVorn.h"
#include "model/CParamList.h"
#include "model/SharedState.h"
#include "platform/Variant.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source = fuzz::ScratchSub("jobs");
    const std::string backups = fuzz::ScratchSub("backups");
    const std::string temporary = fuzz::ScratchSub("tmp");
    fuzz::EmptyFolder(source);
    fuzz::EmptyFolder(backups);
    QString archive = QString::fromStdString(source) + QStringLiteral("/JOB.vor");
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    fuzz::FreshState();
    HeadlessDocumentShell::Instance() = HeadlessDocumentShell();
    State().ParamList().LoadDirectoryParameters();
    State().ParamList().SetVal(QStringLiteral("BackupFilesDirectory"),
                               Variant(QString::fromStdString(backups)));
    (void)ImportOldArchive(archive);
    ResetSharedState();
    fuzz::ExpectEmptyFolder(temporary);
    return 0;
}
