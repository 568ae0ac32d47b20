// Sequential build: the netlist's steps and Wires table reordered wire group by
// wire group.
#include <string>
#include <utility>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CSequentialBuild.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int RunSequentialBuild(CCompileContext& ctx) {
    CSequentialBuild build([&ctx](int16_t type, int16_t level, const std::string& text) {
        ctx.msg.Report(type, level, text);
    });
    std::vector<WireRecord>& wires = ctx.tables.Wires.Records();
    std::vector<std::string> names;
    names.reserve(wires.size());
    for (const WireRecord& w : wires) names.push_back(w.cirNum);

    // On failure the step list and the Wires table stay as the phases wrote them.
    if (build.OrderSequentialBuild(ctx.state.SQB, ctx.state.CLF, names) != 1) return -1;

    const std::vector<int>& order = build.WireOrder();
    const std::vector<uint16_t>& groups = build.WireGroups();
    std::vector<WireRecord> reordered;
    reordered.reserve(wires.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        reordered.push_back(std::move(wires[static_cast<std::size_t>(order[i])]));
        reordered.back().group = groups[i];
    }
    wires.swap(reordered);
    ctx.CurrentStepList() = build.TakeStepLines();
    return 1;
}

}  // namespace wvcomp
