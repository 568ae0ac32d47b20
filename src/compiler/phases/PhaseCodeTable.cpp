// The "Manual Netlist Table" phase: every code-table row becomes one step line of the
// netlist, with its own label in SQB and CLF. The writer encodes (and judges) the command.

#include "compiler/CCompileContext.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"

namespace wvcomp {

int WriteCodeTable(CCompileContext& ctx) {
    ctx.msg.ReportStatus(2,
                         CMessageReporter::FormatResource(IDS_PROCESSING, "Manual Netlist Table"));
    const auto& codes = ctx.tables.Codes;
    const int n = codes.Count();
    for (int i = 0; i < n; ++i) {
        const CodeRecord& c = codes[i];
        ctx.msg.ReportDebug(4, StrFormat("Net %d of %d", i + 1, n));
        const std::string step = c.Command + " " + c.Parameters;
        ctx.CurrentStepList().push_back(step);
        const int32_t label = ctx.NextLabel();
        ctx.state.SQB.push_back(StrFormat("0 @%d ", label) + step);
        ctx.state.CLF.push_back(StrFormat("@%d", label));
        ctx.msg.ReportDebug(2, step);
    }
    return 1;
}

}  // namespace wvcomp
