// Sequence output: macros expanded, the AUTO netlist moved first, netlist names
// turned into program positions, one SEQ line per row of the expanded sequence.
// MAIN only.
#include <algorithm>
#include <string>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CMacroExpander.h"
#include "compiler/CompilePhases.h"

namespace wvcomp {

int WriteSequenceOutput(CCompileContext& ctx) {
    CCompileTables& tables = ctx.tables;
    // The expander takes each instruction's parameter type from the SeqInstructions table,
    // kNoInstruction for a name not found, and reports its problems as errors at the level it
    // gives.
    CMacroExpander expander(
        [&tables](std::string_view instruction) {
            const int i = tables.FindSeqInstruction(instruction);
            return i < 0 ? CMacroExpander::kNoInstruction : tables.SeqInstructions[i].parmType;
        },
        [&ctx](int level, const std::string& text) {
            ctx.msg.ReportError(static_cast<int16_t>(level), text);
        });
    expander.UseRoom(ctx.phases.sequenceRoom);

    std::vector<CMacroExpander::Row> sequence;
    sequence.reserve(tables.Sequence.Records().size());
    // Sequence and Macros rows are copied into the expander's own row types before expansion.
    for (const SequenceRecord& r : tables.Sequence) {
        sequence.push_back(CMacroExpander::Row{r.instruction, r.parameter});
    }
    std::vector<CMacroExpander::MacroLine> macros;
    macros.reserve(tables.Macros.Records().size());
    for (const MacroRecord& r : tables.Macros) {
        macros.push_back(CMacroExpander::MacroLine{r.name, r.instruction, r.parameter});
    }
    // A failed expansion ends the phase with -1 before any netlist moves or SEQ line is written.
    if (!expander.ExpandSequenceMacros(sequence, macros)) return -1;

    std::vector<NetlistSteps>& netlists = ctx.state.Netlists;
    std::vector<std::string> names;
    names.reserve(netlists.size());
    for (const NetlistSteps& n : netlists) names.push_back(n.name);

    // The netlist of the AUTO instructions moves, with its steps, to position 0.
    const int autoAt = expander.FindAutoNetlist(names);
    // -2 ends the phase; 0 needs no move, and other negative answers leave the order as it is.
    if (autoAt == -2) return -1;
    if (autoAt > 0) {
        // rotate over [0, autoAt+1) moves one element to the front and keeps the rest in order:
        // with A,B,C,D and autoAt 2 the order becomes C,A,B,D.
        std::rotate(netlists.begin(), netlists.begin() + autoAt, netlists.begin() + autoAt + 1);
        // Names move in step, so names[i] stays the name of netlists[i] when SequenceLines turns
        // names into program positions.
        std::rotate(names.begin(), names.begin() + autoAt, names.begin() + autoAt + 1);
    }

    // Checked after the AUTO move, so an empty Sequence table returns -1 with the netlists already
    // reordered.
    if (tables.Sequence.Empty()) return -1;

    std::vector<std::string> lines = expander.SequenceLines(names);
    // Lines are appended after anything already in SEQ, moved rather than copied.
    ctx.state.SEQ.insert(ctx.state.SEQ.end(), std::make_move_iterator(lines.begin()),
                         std::make_move_iterator(lines.end()));
    expander.Drop();
    return 1;
}

}  // namespace wvcomp
