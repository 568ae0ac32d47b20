// Label job files through the control's DoCLabel; the first byte gives the label number.
#include "FuzzInput.h"
#include "compiler/CWVCompCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = fuzz::WriteScratch("job.ejf", data + 1, size - 1);
    wvcomp::CWVCompCtrl ctl;
    ctl.Props().ProgramPath = fuzz::FuzzScratchFolder();
    ctl.Props().ProgramName = "JOB";
    ctl.Reset();
    (void)ctl.DoCLabel(int32_t(data[0]) - 8, path);
    return 0;
}
