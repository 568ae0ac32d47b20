/*
 * Expands the macro calls of a sequence into a working row table and renders that table as text
 * lines. ExpandSequenceMacros copies the sequence with each instruction's type and maps every
 * macro name to its first and last macro record. For each call it checks the macro's lines, makes
 * room by renumbering step parameters and inserting rows, then overwrites the call with the lines.
 * Any error goes to the error sink and empties the table. FindAutoNetlist and SequenceLines read
 * the expanded table, so they follow the expansion; UseRoom can keep the row room in shared state.
 */
#include "compiler/CMacroExpander.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <new>

#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// Position of the first name equal to the text in any case, or the number of names.
int NetlistPosition(const std::vector<std::string>& names, std::string_view text) {
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (EqualsNoCase(names[j], text)) return static_cast<int>(j);
    }
    // Returns names.size() when no name matches, and SequenceLines writes that value out as it
    // stands.
    return static_cast<int>(names.size());
}

bool IsMacroType(int type) {
    return type == CMacroExpander::kTypeMacro || type == CMacroExpander::kTypeMacro2;
}

bool IsNetlistType(int type) {
    return type == CMacroExpander::kTypeNetlist || type == CMacroExpander::kTypeAuto;
}

}  // namespace

CMacroExpander::CMacroExpander(TypeLookup lookup, ErrorSink errors)
    : m_lookup(std::move(lookup)), m_errors(std::move(errors)) {}

void CMacroExpander::Drop() {
    m_rows.clear();
    m_rows.shrink_to_fit();
}

int CMacroExpander::LookupType(std::string_view instruction) {
    // Results are cached by exact text, unknown ones included, so each spelling is looked up only
    // once.
    const std::string key(instruction);
    auto it = m_typeCache.find(key);
    if (it != m_typeCache.end()) return it->second;
    const int type = m_lookup ? m_lookup(instruction) : kNoInstruction;
    m_typeCache.emplace(key, type);
    return type;
}

bool CMacroExpander::ReadStepNumber(std::string_view text, long& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t digitsAt = i;
    if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-')) ++digitsAt;
    // A sign must be followed by a digit: " -5" reads -5, while "-x" and "" are refused.
    if (digitsAt >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digitsAt]))) {
        return false;
    }
    const std::string number(text.substr(i));
    // strtol reads from the sign and stops at the first non-digit, so "12abc" gives 12.
    value = std::strtol(number.c_str(), nullptr, 10);
    return true;
}

bool CMacroExpander::GrowTempSequence(int rows) {
    // The room grows by 32 rows at a time, never beyond the limit.
    int room = *m_room;
    while (room < rows) room = std::min(room + kGrowRows, kMaxRows);
    if (room == *m_room) return true;
    try {
        // Only capacity is reserved, and a failure leaves the room as it was.
        m_rows.reserve(static_cast<std::size_t>(room));
    } catch (const std::bad_alloc&) {
        m_errors(999, "Not enough memory available");
        return false;
    }
    *m_room = room;
    return true;
}

bool CMacroExpander::AppendTempSequence(int position, int count) {
    // Inserting one row at a time at position, position + 1, ... moves every step number
    // above position on by one per row, outside the macro's own lines; done in one pass.
    const int rows = static_cast<int>(m_rows.size());
    for (int k = 0; k < rows; ++k) {
        // position is one past the call's index, so this skips the call row.
        if (k == position - 1) continue;  // the macro's first line, already in place
        Row& row = m_rows[static_cast<std::size_t>(k)];
        if (row.type != kTypeStep) continue;
        long n = 0;
        // Example: a call at index 4 with a three-line macro gives position 5 and count 2, so a
        // step parameter of 7 becomes 9 and one of 5 stays.
        if (ReadStepNumber(row.parameter, n) && n > position) {
            row.parameter = std::to_string(n + count);
        }
    }
    if (!GrowTempSequence(rows + count)) return false;
    // Empty rows after the call row, which the caller fills right after.
    m_rows.insert(m_rows.begin() + position, static_cast<std::size_t>(count), Row{});
    return true;
}

bool CMacroExpander::ExpandSequenceMacros(const std::vector<Row>& sequence,
                                          const std::vector<MacroLine>& macros) {
    // The room starts at 1000 rows, or at the whole table when that is longer.
    *m_room = kFirstRoom;
    // Each expansion starts from an empty table and a reset room, whether the room is shared or
    // not.
    m_rows.clear();
    if (static_cast<int>(sequence.size()) > kMaxRows) {
        m_errors(1, "Maximum of " + std::to_string(kMaxRows) +
                        " Temporary Sequence table entries exceeded");
        return false;
    }
    try {
        *m_room = std::max<int>(kFirstRoom, static_cast<int>(sequence.size()));
        m_rows.reserve(static_cast<std::size_t>(*m_room));
    } catch (const std::bad_alloc&) {
        m_errors(1, "Not enough memory available for Temp Sequence Table");
        return false;
    }
    for (const Row& row : sequence) {
        // An unknown instruction is stored with kNoInstruction and reported only when the walk
        // below reaches it.
        m_rows.push_back(Row{row.instruction, row.parameter, LookupType(row.instruction)});
    }

    // First and last record of every macro name, in one pass over the macro table.
    std::unordered_map<std::string, std::pair<int, int>> spans;
    for (std::size_t m = 0; m < macros.size(); ++m) {
        // try_emplace keeps the first record index and the assignment moves the last, so every
        // record in between counts as part of the macro, whatever its name.
        auto [it, added] = spans.try_emplace(macros[m].name, static_cast<int>(m), 0);
        it->second.second = static_cast<int>(m);
    }

    std::size_t i = 0;
    while (i < m_rows.size()) {
        // Copied, since inserting rows can move the vector's storage.
        const Row call = m_rows[i];
        if (call.type == kNoInstruction) {
            m_errors(1, "the sequence instruction \"" + call.instruction +
                            "\" does not currently exist");
            Drop();
            return false;
        }
        if (!IsMacroType(call.type)) {
            ++i;
            continue;
        }
        // The macro is named by the row's instruction; its parameter is not used.
        auto span = spans.find(call.instruction);
        if (span == spans.end()) {
            m_errors(1, "The sequence macro \"" + call.instruction + "\" does not exist");
            Drop();
            return false;
        }
        // The macro's lines with their parameters, checked in order before any is placed.
        std::vector<Row> lines;
        for (int m = span->second.first; m <= span->second.second; ++m) {
            const MacroLine& line = macros[static_cast<std::size_t>(m)];
            const int type = LookupType(line.instruction);
            if (type == kNoInstruction) {
                m_errors(1, "The macro \"" + call.instruction + "\" sequence instruction \"" +
                                line.instruction + "\" does not exist");
                Drop();
                return false;
            }
            std::string parameter = line.parameter;
            if (IsNetlistType(type)) {
                // An empty parameter, one starting with '0', or "vorn_def" in any case becomes
                // "MAIN".
                if (parameter.empty() || parameter[0] == '0' ||
                    EqualsNoCase(parameter, "vorn_def")) {
                    parameter = "MAIN";
                }
            } else if (IsMacroType(type)) {
                m_errors(1, "The macro \"" + call.instruction + "\" contains a nested macro");
                Drop();
                return false;
            } else if (type == kTypeStep) {
                long n = 0;
                // Step numbers inside a macro are shifted by the call's index, so "3" called at
                // index 10 becomes "13".
                if (ReadStepNumber(parameter, n)) {
                    parameter = std::to_string(n + static_cast<long>(i));
                }
            }
            // Every line but the first makes one more row.
            if (!lines.empty() && m_rows.size() + lines.size() - 1 >= kMaxRows) {
                m_errors(1, "Maximum of " + std::to_string(kMaxRows) +
                                " Temporary Sequence table entries exceeded");
                Drop();
                return false;
            }
            lines.push_back(Row{line.instruction, std::move(parameter), type});
        }
        const int extra = static_cast<int>(lines.size()) - 1;
        // A one-line macro only replaces the call, and no rows move.
        if (extra > 0 && !AppendTempSequence(static_cast<int>(i) + 1, extra)) {
            Drop();
            return false;
        }
        // The first line takes the place of the macro call.
        for (std::size_t k = 0; k < lines.size(); ++k) m_rows[i + k] = std::move(lines[k]);
        const std::size_t p = i + lines.size();
        // The inserted lines are not expanded again.
        i = p;
    }
    return true;
}

int CMacroExpander::FindAutoNetlist(const std::vector<std::string>& netlistNames) {
    // The result is also -1 when there are no names or no rows.
    if (netlistNames.empty() || m_rows.empty()) return -1;
    int found = -1;
    for (const Row& row : m_rows) {
        if (row.type != kTypeAuto) continue;
        const int j = NetlistPosition(netlistNames, row.parameter);
        if (j >= static_cast<int>(netlistNames.size())) continue;
        // The first AUTO row naming a compiled netlist fixes the answer. A later one naming
        // another netlist is an error, while the same name in another case is accepted.
        if (found < 0) {
            found = j;
        } else if (!EqualsNoCase(netlistNames[static_cast<std::size_t>(found)], row.parameter)) {
            Drop();
            m_errors(1,
                     "More than one filename exists for AUTO type instructions in Sequence File");
            return -2;
        }
    }
    return found;
}

std::vector<std::string> CMacroExpander::SequenceLines(
    const std::vector<std::string>& netlistNames) const {
    std::vector<std::string> lines;
    lines.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        // Example: with the names MAIN and PWR, a netlist row with parameter "pwr" becomes its
        // instruction followed by " 1".
        if (IsNetlistType(row.type)) {
            lines.push_back(row.instruction + " " +
                            std::to_string(NetlistPosition(netlistNames, row.parameter)));
        } else {
            lines.push_back(row.instruction + " " + row.parameter);
        }
    }
    return lines;
}

}  // namespace wvcomp
