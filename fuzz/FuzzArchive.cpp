// Old program archives: the whole import, from the reading of the archive in process (its
// members counted and bounded as they unpack) through the member readers and the save, in the
// harness's scratch folder.
// Every import must remove its temporary folder, whatever the archive holds.
#include <QFile>
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "ScriptedImportDecisions.h"
#include "legacy/LegacyMemberReaders.h"
#include "legacy/modOldVorn.h"
#include "model/Document.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ArchiveImportScratch scratch = fuzz::StartArchiveImport();
    {
        QFile file(scratch.archive);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // An earlier input's document is replaced, so that the import goes on to its members. The
    // harness is the only copy of the program: the document it writes needs no lock.
    ScriptedImportDecisions replace(true);
    LegacyMemberReaders readers;
    SystemPath archive(scratch.archive);
    (void)ImportOldArchive(State(), archive, Clock::Current(), replace, scratch.folders,
                           FileAccess::Current(), fuzz::RunSupportFiles(), readers,
                           [](const SystemPath&) { return true; });
    fuzz::FreshState();
    fuzz::ExpectEmptyFolder(scratch.temporary);
    return 0;
}
