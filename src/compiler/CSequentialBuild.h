#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wvcomp {

// Orders one netlist's steps for a harness built wire by wire: every labelled step line (SQB)
// and every traced wire (CLF) gets a step group, the wires of one group are gathered in the
// Wires table, and the step list is rewritten group by group in the new wire order.
// Works on copies: the caller applies WireOrder(), WireGroups() and TakeStepLines() on success.
class CSequentialBuild {
public:
    // Rows of either table; more lines fail the build.
    static constexpr int kMaxRows = 4096;

    struct SqbRow {
        int32_t number = 0;    // first token (0 as the phases write it)
        int32_t group = 0;     // step group, 0 = none
        std::string token2;    // a label "@n", a wire name, "-" or "?"
        std::string token3;    // the step mnemonic
        std::string rest;      // the line after token 3, with its leading blank
        int flag = 0;          // the step belongs to a wire-ordered group
        bool written = false;  // already written to the new step list
    };
    struct WireListRow {
        int32_t group = 0;
        std::string name;  // a label "@n" or a circuit name
        int flag = 0;
    };

    // (type, level, text) of every message, for the control's report routine.
    using Reporter = std::function<void(int16_t type, int16_t level, const std::string& text)>;

    explicit CSequentialBuild(Reporter report);

    // 1 done, -1 failed (reported; nothing of the caller's data is to be changed).
    // wireNames are the circuits of the Wires table in table order.
    int OrderSequentialBuild(const std::vector<std::string>& sqbLines,
                             const std::vector<std::string>& clfLines,
                             const std::vector<std::string>& wireNames);

    // For each new position, the index of the Wires record that goes there.
    const std::vector<int>& WireOrder() const { return m_order; }
    // For each new position, the record's new group number.
    const std::vector<uint16_t>& WireGroups() const { return m_newGroups; }
    // The netlist's new step list, handed over (the build keeps none).
    std::vector<std::string> TakeStepLines() { return std::move(m_steps); }

    // Reads "%d %s %s" and the rest after the third word; false when a word is missing.
    static bool ParseSqbLine(std::string_view line, SqbRow& row);

private:
    bool LoadSqbRows(const std::vector<std::string>& lines);
    bool LoadWireList(const std::vector<std::string>& lines);
    void AssignStepGroups();
    bool AssignWireListGroups();
    void ReorderWires(const std::vector<std::string>& wireNames);
    void WriteSteps(const std::vector<std::string>& wireNames);
    void AssignSequentialGroups(const std::vector<std::string>& wireNames);
    void Write(SqbRow& row);
    void Release();

    Reporter m_report;
    std::vector<SqbRow> m_rows;
    std::vector<WireListRow> m_wires;
    std::vector<int32_t> m_recordGroups;  // nominal group of each Wires record (original index)
    std::vector<int> m_order;
    std::vector<uint16_t> m_newGroups;
    std::vector<std::string> m_steps;
};

}  // namespace wvcomp
