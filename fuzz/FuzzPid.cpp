// PID files: the import into a fresh document.
#include <QDateTime>
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "ScriptedImportDecisions.h"
#include "document/modPidImport.h"
#include "model/Document.h"
#include "platform/FileAccess.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("in.pid", data, size);
    fuzz::FreshState();
    // Every decision goes on: an unknown section is read on and a file cut inside a line is
    // imported as far as it goes, so the whole reader is fed.
    ScriptedImportDecisions goOn(true);
    (void)ReadPidFile(State(), FileAccess::Current(), fuzz::RunSupportFiles(),
                      SystemPath::FromNative(QByteArray::fromStdString(path)),
                      QDateTime(QDate(2026, 1, 2), QTime(3, 4)), goOn, false);
    fuzz::FreshState();
    return 0;
}
