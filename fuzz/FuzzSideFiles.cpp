// The side files a compile reads beside the program (.amo and .aso): a small compile with the
// input cut in two at the place the first byte gives.
#include "FuzzInput.h"
#include "compiler/CCompileTables.h"
#include "compiler/CWVCompCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t cut = std::min<size_t>(size - 1, size_t(data[0]) * (size - 1) / 255);
    fuzz::WriteScratch("JOB.amo", data + 1, cut);
    fuzz::WriteScratch("JOB.aso", data + 1 + cut, size - 1 - cut);
    wvcomp::CWVCompCtrl ctl;
    ctl.Props().ProgramPath = fuzz::FuzzScratchFolder();
    ctl.Props().ProgramName = "JOB";
    ctl.Reset();
    wvcomp::CCompileTables& t = ctl.Tables();
    t.AddSeqInstruction("END", 0, 0, 0, "END SEQUENCE");
    t.AddSequence("END", "");
    for (int i = 0; i < 16; ++i) t.AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
    t.AddColor("RED");
    ctl.ResetNetList();
    t.AddCode("GPB", "");
    t.AddCode("NET", "0-000 0-001");
    t.AddCode("GPE", "");
    (void)ctl.DoCompile();
    return 0;
}
