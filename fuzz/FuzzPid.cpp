// PID files: the import into a fresh document.
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "document/modPidImport.h"
#include "model/SharedState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("in.pid", data, size);
    fuzz::FreshState();
    (void)ReadPidFile(QString::fromStdString(path));
    ResetSharedState();
    return 0;
}
