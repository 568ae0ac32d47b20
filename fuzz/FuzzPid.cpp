// PID files: the import into a fresh document.
#include <QCoreApplication>
#include <QString>
#include <cstdlib>

#include "FuzzInput.h"
#include "document/modPidImport.h"
#include "model/FormFactories.h"
#include "model/SharedState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    FormFactories::UseHeadlessForms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_pid";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const std::string path = fuzz::WriteScratch("in.pid", data, size);
    ResetSharedState();
    (void)ReadPidFile(QString::fromStdString(path));
    ResetSharedState();
    return 0;
}
