// The "Parameter Output" phase: builds the program header record (points, date, label, dwell
// and the sixteen parameter sets) that the program writer reads.

#include <cmath>
#include <cstdint>

#include "compiler/CCompileContext.h"
#include "compiler/CompileClock.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// Truncates toward zero into 16 bits; values beyond the 32-bit range are held at its limits.
int16_t TruncTo16(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return static_cast<int16_t>(0xFFFF);
    if (value <= -2147483648.0) return 0;
    return static_cast<int16_t>(static_cast<uint32_t>(static_cast<int32_t>(value)));
}

// value * 100 + 0.5 in single precision (the factors too), as the analyzer's values need.
float ScaleParameter(float value) {
    const float hundred = 100.0f;
    const float half = 0.5f;
    float scaled = value * hundred;
    return scaled + half;
}

}  // namespace

int BuildProgramHeader(CCompileContext& ctx) {
    CMessageReporter& msg = ctx.msg;
    msg.ReportStatus(2,
                     CMessageReporter::FormatResourceMessage(IDS_PROCESSING, IDS_PARAMETER_OUTPUT));
    ProgramHeader h;

    int32_t highest = -1;
    for (const FixtureRecord& f : ctx.tables.Fixture) {
        if (f.point > highest) highest = f.point;
    }
    h.points = static_cast<int16_t>(highest + 1);
    msg.ReportDebug(4, StrFormat("POINTS %d", int{h.points}));

    const std::tm now = LocalNow();
    h.date = StrFormat("%d/%d/%d %d:%02d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900,
                       now.tm_hour, now.tm_min);
    if (h.date.size() > 25) h.date.resize(25);
    msg.ReportDebug(4, "DATE " + h.date);

    h.label = ctx.props.ProgramLabel.substr(0, 16);
    msg.ReportDebug(4, "LABEL " + h.label);

    // The float property widened to double, times 10, truncated: 0.7 gives 6.
    h.dwell = TruncTo16(static_cast<double>(ctx.state.Options.DwellTime) * 10.0);
    msg.ReportDebug(4, StrFormat("DWELL %d", int{h.dwell}));

    const auto& params = ctx.tables.Parameters;
    for (int i = 0; i < 16; ++i) {
        ParameterRecord r;  // sets without a record stay zero
        if (i < params.Count()) r = params[i];
        float* set = h.params[i];
        set[0] = ScaleParameter(r.driveVoltage);
        set[1] = ScaleParameter(r.upperThreshold);
        set[2] = ScaleParameter(r.lowerThreshold);
        set[3] = ScaleParameter(r.sinkCurrent);
        msg.ReportDebug(
            4, StrFormat("PARAM %d %d %d %d %d", i, int{TruncTo16(set[0])}, int{TruncTo16(set[3])},
                         int{TruncTo16(set[2])}, int{TruncTo16(set[1])}));
    }
    ctx.state.Header = h;
    return 1;
}

}  // namespace wvcomp
