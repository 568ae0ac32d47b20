// The net phases on one netlist of P test points (2048 is a full analyzer), doubled step by
// step: connectors of 32 pins whose cavities hold simple wires, double chains, splices with
// three and ten wires, splices joined by a wire, four-member connector groups, diodes,
// two-section devices, reversible pairs and unconnected pins. The time should grow about
// linearly with P (the reported complexity).

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>

#include "compiler/CWVCompCtrl.h"

namespace {

std::string S(const char* prefix, int a) { return prefix + std::to_string(a); }
std::string S(const char* prefix, int a, int b) {
    return prefix + std::to_string(a) + "_" + std::to_string(b);
}

struct Counts {
    int wires = 0;
    int splices = 0;
    int groups = 0;
    int devices = 0;
};

// One netlist of `points` test points: points / 32 connectors.
Counts AddNetlist(wvcomp::CWVCompCtrl& ctrl, int points) {
    wvcomp::CCompileTables& t = ctrl.Tables();
    Counts n;
    const int connectors = points / 32;
    auto wire = [&](const std::string& cir) {
        t.AddCircuit(cir, n.wires % 3 ? "RED" : "BLU", n.wires % 2 ? "WHT" : "", 0);
        ++n.wires;
    };
    auto pin = [](int, int p) { return std::to_string(p); };
    for (int c = 0; c < connectors; ++c) {
        const std::string j = S("J", c);
        const std::string next = S("J", (c + 1) % connectors);
        t.AddBlock(j, 30, 2, 0, c % 128, c % 2 ? "A1" : "");
        for (int p = 1; p <= 32; ++p) {
            const int point = c * 32 + p - 1;
            t.AddAssignment(point / 128, point % 128, j, pin(c, p));
        }
        t.AddSwitch(j, "31", "32", 1);
        t.AddSwitch(j, "32", "31", 2);

        // Pins 1-6: three simple wires.
        for (int p = 1; p <= 3; ++p) {
            const std::string w = S("S", c, p);
            t.AddEndpoint(j, pin(c, p), w);
            t.AddEndpoint(j, pin(c, p + 3), w);
            wire(w);
        }
        // Pins 7-10: a double chain: cavity 7 holds wires to 8 and 9, cavity 9 one to 10.
        for (const auto& [from, to, name] :
             {std::tuple{7, 8, "Da"}, std::tuple{7, 9, "Db"}, std::tuple{9, 10, "Dc"}}) {
            const std::string w = S(name, c);
            t.AddEndpoint(j, pin(c, from), w);
            t.AddEndpoint(j, pin(c, to), w);
            wire(w);
        }
        // Pins 11-13: a three-wire splice; 14-15 a splice joined to a second one.
        for (int p = 11; p <= 13; ++p) {
            const std::string w = S("P", c, p);
            t.AddSplice(c * 4, w);
            t.AddEndpoint(j, pin(c, p), w);
            wire(w);
            ++n.splices;
        }
        t.AddSplice(c * 4 + 1, S("Q", c, 14));
        t.AddSplice(c * 4 + 1, S("QJ", c));
        t.AddSplice(c * 4 + 2, S("QJ", c));
        t.AddSplice(c * 4 + 2, S("Q", c, 15));
        n.splices += 4;
        for (int p = 14; p <= 15; ++p) {
            t.AddEndpoint(j, pin(c, p), S("Q", c, p));
            wire(S("Q", c, p));
        }
        wire(S("QJ", c));
        // Pins 16-19: a group of four, its first member wired to pin 20.
        for (int p = 16; p <= 19; ++p) {
            t.AddGroup(S("G", c), j, pin(c, p), "RED", "");
            ++n.groups;
        }
        t.AddEndpoint(j, pin(c, 16), S("GW", c));
        t.AddEndpoint(j, pin(c, 20), S("GW", c));
        wire(S("GW", c));
        // Pins 21-22: a diode; 23-25: a two-section device sharing its second side.
        t.AddDevice("DIOM", c, S("DA", c), S("DK", c), 1);
        t.AddEndpoint(j, pin(c, 21), S("DA", c));
        t.AddEndpoint(j, pin(c, 22), S("DK", c));
        t.AddDevice("RES", c, S("RA", c), S("RK", c), 2);
        t.AddDevice("RES", c, S("RB", c), S("RK", c), 2);
        t.AddEndpoint(j, pin(c, 23), S("RA", c));
        t.AddEndpoint(j, pin(c, 24), S("RB", c));
        t.AddEndpoint(j, pin(c, 25), S("RK", c));
        n.devices += 3;
        for (const char* w : {"DA", "DK", "RA", "RB", "RK"}) wire(S(w, c));
        // Pins 26-27: a reversible pair whose wires run to the next connector's pins 28-29.
        t.AddReversible(c, j, pin(c, 26), j, pin(c, 27));
        t.AddEndpoint(j, pin(c, 26), S("RV", c, 1));
        t.AddEndpoint(next, pin(c, 28), S("RV", c, 1));
        t.AddEndpoint(j, pin(c, 27), S("RV", c, 2));
        t.AddEndpoint(next, pin(c, 29), S("RV", c, 2));
        wire(S("RV", c, 1));
        wire(S("RV", c, 2));
        // Pins 1-10 also carry a second wire each, into one ten-wire splice.
        for (int p = 1; p <= 10; ++p) {
            const std::string w = S("B", c, p);
            t.AddEndpoint(j, pin(c, p), w);
            t.AddSplice(c * 4 + 3, w);
            wire(w);
            ++n.splices;
        }
        // Pin 30 is marked unconnected; 31 and 32 are switch pins.
        t.AddEndpoint(j, pin(c, 30), "*UNC*");
    }
    return n;
}

void BM_NetPhases(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    Counts counts;
    size_t steps = 0;
    int32_t errors = 0;
    for (auto _ : state) {
        wvcomp::CWVCompCtrl ctrl;
        ctrl.Props().SwitchCommons = 3;
        ctrl.Tables().AddDeviceType("DIOM", "", "Anode Circuit", "Cathode Circuit");
        ctrl.Tables().AddDeviceType("RES", "", "Side 1", "Side 2");
        ctrl.ResetNetList();
        counts = AddNetlist(ctrl, points);
        ctrl.DoCompileNetlist("N1");
        steps = ctrl.State().Netlists.front().steps.size();
        errors = ctrl.Messages().TotalErrors;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["wires"] = counts.wires;
    state.counters["splices"] = counts.splices;
    state.counters["groups"] = counts.groups;
    state.counters["devices"] = counts.devices;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["errors"] = errors;
    state.SetComplexityN(points);
}

BENCHMARK(BM_NetPhases)
    ->RangeMultiplier(2)
    ->Range(2048, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
