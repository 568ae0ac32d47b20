/*
 * Builds the workload of a whole compile run against the compiler control, and counts what the run
 * reports. PrepareFolder writes the label job into `folder` and must run before Run, which
 * compiles it. Run sets up one control: the host properties, Reset, the options, 1024 messages,
 * the label job and the run tables (AddRunTables). It then compiles each extra netlist from the
 * highest down, and MAIN last. Before each compile it clears the netlist with ResetNetList and
 * refills it through AddNetlistTables. The status and label handlers count events, and in the
 * sequential build the circuits handed back after each compile are counted too.
 */
#include "CompilerWorkload.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/CWVCompCtrl.h"

using wvcomp::CWVCompCtrl;

namespace {

// Per-netlist sizes: every netlist, MAIN included, gets the same connectors, fixture, wiring and
// groups, with only its wire names changing.
constexpr int kConnectors = 64;
constexpr int kPinsPerConnector = 32;
constexpr int kSwitchConnectors = 8;  // the last eight: 29 pins, COM and two switches
constexpr int kReversiblePairs = 20;
constexpr int kDevices = 200;
constexpr int kSplices = 200;
constexpr int kWiresPerSplice = 4;
constexpr int kSimpleNets = 300;
constexpr int kDoubleChains = 10;
constexpr int kGroups = 40;
constexpr int kColors = 128;
constexpr int kMacros = 10;

// A name made of a prefix, a number and a suffix.
std::string Name(std::string_view prefix, long number, std::string_view suffix = {}) {
    // For example, Name("N", 3, "_") gives "N3_" and Name("S", 12, "_") gives "S12_".
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

std::string Block(int c) { return Name("J", c + 1); }
std::string Color(int i) { return Name("C", i % kColors); }
std::string NetlistName(int netlist) { return netlist == 0 ? "MAIN" : Name("NET", netlist); }

struct Cavity {
    std::string block;
    std::string pin;
};

// Hands out the ordinary cavities of the netlist in fixture order.
class Cavities {
public:
    // 56 connectors of 32 pins and 8 of 29 give 2024 ordinary cavities; the switch pins COM, DS1
    // and DS2 are never handed out.
    Cavities() {
        for (int c = 0; c < kConnectors; ++c) {
            const int pins =
                c >= kConnectors - kSwitchConnectors ? kPinsPerConnector - 3 : kPinsPerConnector;
            for (int p = 1; p <= pins; ++p) list_.push_back({Block(c), std::to_string(p)});
        }
    }
    // Handing out past the end throws std::out_of_range through at(), so the sections below must
    // not use more than 2024 cavities.
    const Cavity& Next() { return list_.at(next_++); }

private:
    std::vector<Cavity> list_;
    std::size_t next_ = 0;
};

}  // namespace

// Fills one netlist's tables in a fixed order. The order matters because each section takes the
// next cavities from one shared Cavities list, so which pins a section wires depends on the
// sections before it.
void CompilerWorkload::AddNetlistTables(CWVCompCtrl& ctrl, int netlist) {
    auto& t = ctrl.Tables();
    // The tag prefixes every wire name with the netlist number, e.g. "N3_R0A", so wires from
    // different netlists never share a name.
    const std::string tag = Name("N", netlist, "_");
    int wireCount = 0;
    auto wire = [&](const std::string& name) {
        // The first color cycles through the 128 colors. A second color is given only when
        // wireCount % 3 is not 0: wire 0 gets C0 alone, and wire 20 gets C20 and C12, since 140 %
        // 128 = 12.
        t.AddCircuit(name, Color(wireCount), wireCount % 3 ? Color(wireCount * 7) : "", 0);
        ++wireCount;
    };

    // Connectors and the fixture: 2048 test points.
    int point = 0;
    // The test points run on from one connector to the next: 56 × 32 + 8 × (29 + 3) = 2048, so
    // point / 128 gives boards 0-15 and point % 128 the place on the board.
    for (int c = 0; c < kConnectors; ++c) {
        const bool switches = c >= kConnectors - kSwitchConnectors;
        const int pins = switches ? kPinsPerConnector - 3 : kPinsPerConnector;
        t.AddBlock(Block(c), pins, switches ? 2 : 0, 0, 0, Name("A", c));
        for (int p = 1; p <= pins; ++p, ++point) {
            t.AddAssignment(point / 128, point % 128, Block(c), std::to_string(p));
        }
        if (switches) {
            for (const char* pin : {"COM", "DS1", "DS2"}) {
                t.AddAssignment(point / 128, point % 128, Block(c), pin);
                ++point;
            }
            t.AddSwitch(Block(c), "DS1", "COM", 1);
            t.AddSwitch(Block(c), "DS2", "COM", 2);
        }
    }

    // The sections take 80 + 400 + 800 + 30 + 600 + 80 = 1990 of the 2024 cavities, which leaves
    // 34 unwired.
    Cavities cavities;
    // Reversible pairs: two pins, each wired to a pin of its own.
    for (int r = 0; r < kReversiblePairs; ++r) {
        const Cavity p1 = cavities.Next(), a = cavities.Next();
        const Cavity p2 = cavities.Next(), b = cavities.Next();
        const std::string w1 = tag + Name("R", r, "A");
        const std::string w2 = tag + Name("R", r, "B");
        t.AddEndpoint(p1.block, p1.pin, w1);
        t.AddEndpoint(a.block, a.pin, w1);
        t.AddEndpoint(p2.block, p2.pin, w2);
        t.AddEndpoint(b.block, b.pin, w2);
        wire(w1);
        wire(w2);
        t.AddReversible(70 + r, p1.block, p1.pin, p2.block, p2.pin);
    }
    // Components: each side circuit runs to one pin.
    static const char* const kTypes[] = {"DIO", "RES", "CAP", "LED"};
    for (int d = 0; d < kDevices; ++d) {
        const std::string s1 = tag + Name("D", d, "A");
        const std::string s2 = tag + Name("D", d, "K");
        const Cavity c1 = cavities.Next(), c2 = cavities.Next();
        t.AddEndpoint(c1.block, c1.pin, s1);
        t.AddEndpoint(c2.block, c2.pin, s2);
        wire(s1);
        wire(s2);
        // The last argument cycles 1 to 16 with the component number, and the type cycles through
        // the four device types registered in AddRunTables.
        t.AddDevice(kTypes[d % 4], d + 1, s1, s2, 1 + d % 16);
    }
    // Splices of four wires, every two of them joined by a wire of their own.
    for (int s = 0; s < kSplices; ++s) {
        for (int w = 0; w < kWiresPerSplice; ++w) {
            const std::string name = tag + Name("S", s, "_") + std::to_string(w);
            const Cavity c = cavities.Next();
            t.AddEndpoint(c.block, c.pin, name);
            // The splices are numbered 1 to 200: splice s + 1 holds the four wires made in round
            // s.
            t.AddSplice(s + 1, name);
            wire(name);
        }
        // On odd rounds a link wire joins splices s and s + 1, e.g. s = 1 joins splices 1 and 2
        // and s = 3 joins 3 and 4, which makes 100 links.
        if (s % 2 == 1) {
            const std::string link = tag + Name("L", s);
            t.AddSplice(s, link);
            t.AddSplice(s + 1, link);
            wire(link);
        }
    }
    // Double chains: one cavity with two wires to two single cavities.
    for (int k = 0; k < kDoubleChains; ++k) {
        const Cavity x = cavities.Next(), y = cavities.Next(), z = cavities.Next();
        const std::string w1 = tag + Name("X", k, "A");
        const std::string w2 = tag + Name("X", k, "B");
        t.AddEndpoint(x.block, x.pin, w1);
        // Cavity x takes two endpoints, one for each wire; this is what makes the chain double.
        t.AddEndpoint(x.block, x.pin, w2);
        t.AddEndpoint(y.block, y.pin, w1);
        t.AddEndpoint(z.block, z.pin, w2);
        wire(w1);
        wire(w2);
    }
    // Simple nets.
    for (int k = 0; k < kSimpleNets; ++k) {
        const std::string name = tag + Name("W", k);
        const Cavity a = cavities.Next(), b = cavities.Next();
        t.AddEndpoint(a.block, a.pin, name);
        t.AddEndpoint(b.block, b.pin, name);
        wire(name);
    }
    // Connector groups bridging two unwired cavities each.
    for (int g = 0; g < kGroups; ++g) {
        // Groups are named "100" to "139", and each takes two cavities that no wire uses.
        const std::string group = std::to_string(100 + g);
        for (int m = 0; m < 2; ++m) {
            const Cavity c = cavities.Next();
            t.AddGroup(group, c.block, c.pin, Color(g), "");
        }
    }
    // What is left of the cavities is unconnected: UNC steps.
}

// Fills the tables shared by every netlist of the run: device types matching kTypes, sequence
// instructions, the 1024-row sequence, macros, colors and 16 parameter rows. Run calls it once,
// before any netlist compile.
void CompilerWorkload::AddRunTables(CWVCompCtrl& ctrl, int extraNetlists) {
    auto& t = ctrl.Tables();
    t.AddDeviceType("DIO", "", "Anode Circuit", "Cathode Circuit");
    t.AddDeviceType("RES", "", "Side 1", "Side 2");
    t.AddDeviceType("CAP", "", "Side 1", "Side 2");
    t.AddDeviceType("LED", "", "Anode Circuit", "Cathode Circuit");

    struct Instruction {
        const char* name;
        int type;
    };
    static const Instruction kInstructions[] = {
        {"TEST", 2},  {"AUTO", 5}, {"GOTO", 3}, {"MESSAGE", 4}, {"DELAYT", 0},
        {"KWAIT", 0}, {"BEEP", 0}, {"END", 0},  {"REPORT", 0},  {"CLEAR", 0},
    };
    // The macros are registered here as instructions of type 6, so that the sequence rows and
    // macro bodies below can name them.
    for (const Instruction& i : kInstructions) t.AddSeqInstruction(i.name, i.type, 0, 2047, "");
    for (int m = 1; m <= kMacros; ++m) t.AddSeqInstruction(Name("MAC", m), 6, 0, 0, "");

    // 1024 rows: an AUTO row, 300 macro calls among plain rows, END last.
    t.AddSequence("AUTO", NetlistName(extraNetlists / 2));
    // Rows whose number ends in 0, 1 or 2 would be 308 of rows 1-1022, so the cap of 300 keeps the
    // macro calls at 300. With the AUTO row and END, the sequence has 1024 rows.
    int calls = 0;
    for (int row = 1; row < 1023; ++row) {
        if (row % 10 < 3 && calls < 300) {
            t.AddSequence(Name("MAC", 1 + calls % kMacros), "");
            ++calls;
            continue;
        }
        // For example, row 15 is TEST of NET4 (15 % 11 = 4) with ten extra netlists, and row 22 is
        // GOTO 23. MESSAGE numbers stay in 1-79, which are among the messages Run adds.
        switch (row % 5) {
            case 0:
                t.AddSequence("TEST", NetlistName(row % (extraNetlists + 1)));
                break;
            case 1:
                t.AddSequence("MESSAGE", std::to_string(1 + row % 79));
                break;
            case 2:
                t.AddSequence("GOTO", std::to_string(1 + row % 1000));
                break;
            case 3:
                t.AddSequence("KWAIT", "");
                break;
            default:
                t.AddSequence("DELAYT", "5");
                break;
        }
    }
    t.AddSequence("END", "");
    // Each macro has four rows; with ten extra netlists, MAC10 tests NET10 and MAC11 would test
    // MAIN.
    for (int m = 1; m <= kMacros; ++m) {
        const std::string name = Name("MAC", m);
        t.AddMacro(name, "TEST", NetlistName(m % (extraNetlists + 1)));
        t.AddMacro(name, "DELAYT", "5");
        t.AddMacro(name, "GOTO", "1");
        t.AddMacro(name, "MESSAGE", std::to_string(m));
    }

    for (int c = 0; c < kColors; ++c) t.AddColor(Color(c));
    for (int p = 0; p < 16; ++p) t.AddParameter(5.0f, 3.68f, 1.04f, 0.12f);
}

// Forty CRLF lines, A0 to A39, each with a quoted serial, the $DS $TS fields and a message
// $M1-$M79. The stream closes when the function returns, so the file is complete before Run reads
// it.
void CompilerWorkload::PrepareFolder() const {
    std::ofstream job(folder + "/LABEL1.EJF", std::ios::binary);
    job << "FONT 1\r\n\r\n";
    for (int i = 0; i < 40; ++i) {
        job << "A" << i << ",10,0,3,1,1,N,$\\\"SERIAL" << i << "\\\" $DS $TS $M" << (1 + i % 79)
            << " \"" << i << "\" c:\\lbl\r\n";
    }
}

// Each call builds a fresh control, so repeated runs share nothing but the folder and its label
// file.
CompilerWorkload::Result CompilerWorkload::Run() const {
    Result result;
    CWVCompCtrl ctrl;
    ctrl.SetStatusHandler([&result](int16_t, int16_t, const std::string&) { ++result.events; });
    ctrl.SetLabelHandler([&result](int32_t, const std::string&) { ++result.events; });

    // The host's properties, Reset, then the options Reset clears.
    ctrl.Props().ProgramName = "FULL";
    ctrl.Props().ProgramPath = folder;
    ctrl.Props().ProgramLabel = "FULL BENCH";
    ctrl.Messages().EventsMask = 0x39CE0;
    ctrl.Messages().DiagFile1Mask = -1;
    ctrl.Reset();
    ctrl.Props().DwellTime = 5.0f;
    ctrl.Props().SwitchCommons = 2;
    ctrl.SetSequentialBuild(sequentialBuild ? 1 : 0);

    // The document's messages (80-119 belong to the label texts), then the label job.
    auto& t = ctrl.Tables();
    // Numbers 80-119 are skipped, so the 1024 messages are 1-79 and 120-1064.
    for (int n = 1, added = 0; added < 1024; ++n) {
        if (n >= 80 && n < 120) continue;
        t.AddMessage(std::to_string(n), Name("Message text ", n, " $SC"));
        ++added;
    }
    ctrl.DoCLabel(1, folder + "/LABEL1.EJF");

    AddRunTables(ctrl, extraNetlists);

    // The circuits are read only in the sequential build: GetCircuit(0) starts the list,
    // GetCircuit(1) steps through it, and an empty name ends it. This must run after each compile,
    // before ResetNetList clears the netlist.
    auto readCircuits = [&]() {
        if (!ctrl.GetSequentialBuild()) return;
        for (std::string c = ctrl.GetCircuit(0); !c.empty(); c = ctrl.GetCircuit(1)) {
            ++result.circuitsRead;
        }
    };
    // MAIN is compiled last with DoCompile, after the extra netlists from NET10 down to NET1 with
    // the default count.
    for (int n = extraNetlists; n >= 1; --n) {
        ctrl.ResetNetList();
        AddNetlistTables(ctrl, n);
        ctrl.DoCompileNetlist(NetlistName(n));
        readCircuits();
    }
    ctrl.ResetNetList();
    AddNetlistTables(ctrl, 0);
    // Only MAIN's DoCompile gives the result, while the warning and error totals are read from the
    // control's message counts after the whole run.
    result.compileResult = ctrl.DoCompile();
    readCircuits();
    result.warnings = ctrl.Messages().TotalWarnings;
    result.errors = ctrl.Messages().TotalErrors;
    return result;
}
