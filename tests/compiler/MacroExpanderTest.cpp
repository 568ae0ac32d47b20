// Sequence macro expansion, step renumbering, AUTO netlists and sequence lines.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/CMacroExpander.h"

using wvcomp::CMacroExpander;
using Row = CMacroExpander::Row;
using MacroLine = CMacroExpander::MacroLine;

namespace {

// Holds an expander whose instruction lookup uppercases the name, so type lookup ignores case. In
// these tests type 6 names a macro, type 3 (JMP) carries a step number that gets renumbered, type
// 5 is AUTO, and type 2 instructions take a netlist name. Reported errors are collected as (level,
// text).
struct Fixture {
    std::vector<std::pair<int, std::string>> errors;
    CMacroExpander expander{
        [](std::string_view instruction) {
            static const std::map<std::string, int> types = {
                {"TEST", 2}, {"CALLNET", 2}, {"JMP", 3},    {"AUTO", 5},  {"M", 6},    {"M2", 7},
                {"ONE", 6},  {"NEST", 6},    {"REPORT", 1}, {"KWAIT", 1}, {"X", 1},    {"Y", 1},
                {"NOP", 1},  {"END", 1},     {"BAD", 6},    {"BIG", 6},   {"HUGE", 6},
            };
            std::string key(instruction);
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            auto it = types.find(key);
            return it == types.end() ? CMacroExpander::kNoInstruction : it->second;
        },
        [this](int level, const std::string& text) { errors.emplace_back(level, text); }};

    std::vector<std::string> Expand(const std::vector<Row>& sequence,
                                    const std::vector<MacroLine>& macros) {
        // Any failure collapses to {"FAILED"}; otherwise each row is written as "instruction
        // parameter".
        if (!expander.ExpandSequenceMacros(sequence, macros)) return {"FAILED"};
        std::vector<std::string> out;
        for (const Row& row : expander.Rows()) out.push_back(row.instruction + " " + row.parameter);
        return out;
    }
};

// Builds Rows from (instruction, parameter) literals in order.
std::vector<Row> Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<Row> out;
    for (const auto& [instruction, parameter] : rows) out.push_back(Row{instruction, parameter});
    return out;
}

}  // namespace

TEST(MacroExpander, InsertsTheMacroAndRenumbersStepsAroundIt) {
    Fixture f;
    const std::vector<MacroLine> macros = {{"M", "X", ""}, {"M", "JMP", "1"}, {"M", "Y", ""}};
    const auto rows = f.Expand(
        Rows(
            {{"JMP", "6"}, {"JMP", "3"}, {"NOP", ""}, {"M", "ignored"}, {"JMP", "5"}, {"END", ""}}),
        macros);
    // M at row 3 becomes three rows, adding two. The macro's JMP 1 becomes 1 + 3 = 4, offset by
    // the row where the macro starts. Sequence jumps to targets past the insertion point shift by
    // the rows added: 6 becomes 8 and 5 becomes 7. JMP 3 points at the macro row itself and stays.
    // The macro row's own parameter is dropped.
    EXPECT_EQ(rows, (std::vector<std::string>{"JMP 8", "JMP 3", "NOP ", "X ", "JMP 4", "Y ",
                                              "JMP 7", "END "}));
    EXPECT_TRUE(f.errors.empty());
}

TEST(MacroExpander, MacroIsTheRunFromItsFirstToItsLastRecord) {
    Fixture f;
    const std::vector<MacroLine> macros = {{"M2", "X", ""},
                                           {"ONE", "Y", ""},
                                           {"M", "NOP", ""},
                                           {"ONE", "END", ""},
                                           {"M", "KWAIT", ""}};
    // A one-line macro is exactly its line; a macro spanning other names takes them along.
    EXPECT_EQ(f.Expand(Rows({{"M2", ""}, {"ONE", ""}}), macros),
              (std::vector<std::string>{"X ", "Y ", "NOP ", "END "}));
    // Names compare exactly: a sequence row in another case is no call of this macro.
    EXPECT_EQ(f.Expand(Rows({{"one", ""}}), macros), (std::vector<std::string>{"FAILED"}));
    EXPECT_EQ(f.errors.back().second, "The sequence macro \"one\" does not exist");
}

TEST(MacroExpander, NetlistParametersOfMacroLinesDefaultToMain) {
    Fixture f;
    const std::vector<MacroLine> macros = {{"M", "CALLNET", ""},
                                           {"M", "CALLNET", "0X"},
                                           {"M", "CALLNET", "Vorn_Def"},
                                           {"M", "CALLNET", "NET2"},
                                           {"M", "JMP", "abc"}};
    // In this test an empty parameter, 0X and Vorn_Def all become MAIN, while NET2 is kept. A JMP
    // with a non-numeric step is left unchanged.
    EXPECT_EQ(f.Expand(Rows({{"NOP", ""}, {"M", ""}}), macros),
              (std::vector<std::string>{"NOP ", "CALLNET MAIN", "CALLNET MAIN", "CALLNET MAIN",
                                        "CALLNET NET2", "JMP abc"}));
}

TEST(MacroExpander, ErrorsDropTheExpandedSequence) {
    struct Case {
        std::vector<Row> sequence;
        std::vector<MacroLine> macros;
        std::string error;
    };
    const std::vector<Case> cases = {
        {Rows({{"NOP", ""}, {"FOO", "1"}}),
         {},
         "the sequence instruction \"FOO\" does not currently exist"},
        {Rows({{"BAD", ""}}), {}, "The sequence macro \"BAD\" does not exist"},
        {Rows({{"M", ""}}),
         {{"M", "X", ""}, {"M", "WHAT", ""}},
         "The macro \"M\" sequence instruction \"WHAT\" does not exist"},
        {Rows({{"NEST", ""}}),
         {{"NEST", "X", ""}, {"NEST", "M", ""}},
         "The macro \"NEST\" contains a nested macro"},
    };
    // Every failure reports exactly one level-1 error and leaves Rows() empty rather than half
    // expanded.
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.Expand(c.sequence, c.macros), (std::vector<std::string>{"FAILED"}));
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0], std::make_pair(1, c.error));
        EXPECT_TRUE(f.expander.Rows().empty());
    }
}

TEST(MacroExpander, GrowsBy32RowsUpTo2048) {
    std::vector<Row> sequence(1999, Row{"NOP", ""});
    sequence.push_back(Row{"BIG", ""});
    std::vector<MacroLine> big(49, MacroLine{"BIG", "X", ""});
    std::vector<MacroLine> huge(50, MacroLine{"HUGE", "X", ""});
    {
        Fixture f;
        ASSERT_TRUE(f.expander.ExpandSequenceMacros(sequence, big));
        // 1999 NOPs plus the 49 BIG lines that replace the BIG row make exactly 2048. Growing in
        // steps of 32 from 2000 would pass 2048, so Room stops at the cap.
        EXPECT_EQ(f.expander.Rows().size(), 2048u);
        EXPECT_EQ(f.expander.Room(), 2048);
    }
    {
        Fixture f;
        sequence.back() = Row{"HUGE", ""};
        // With 50 macro lines the total would be 2049, one over the cap.
        EXPECT_FALSE(f.expander.ExpandSequenceMacros(sequence, huge));
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0].second, "Maximum of 2048 Temporary Sequence table entries exceeded");
    }
    {
        Fixture f;
        std::vector<Row> small(999, Row{"NOP", ""});
        small.push_back(Row{"BIG", ""});
        ASSERT_TRUE(f.expander.ExpandSequenceMacros(small, big));
        EXPECT_EQ(f.expander.Room(), 1000 + 32 * 2);  // 1048 rows need two steps of 32
    }
}

TEST(MacroExpander, AutoNetlistAndSequenceLines) {
    const std::vector<std::string> names = {"MAIN", "NET1", "NET2"};
    {
        Fixture f;
        ASSERT_TRUE(f.expander.ExpandSequenceMacros(
            Rows({{"TEST", "main"}, {"REPORT", ""}, {"KWAIT", "3"}, {"TEST", "GONE"}}), {}));
        // No AUTO row gives -1.
        EXPECT_EQ(f.expander.FindAutoNetlist(names), -1);
        // The netlist name of TEST is matched against names ignoring case: main becomes 0, and an
        // unknown name becomes 3, the count of names.
        EXPECT_EQ(f.expander.SequenceLines(names),
                  (std::vector<std::string>{"TEST 0", "REPORT ", "KWAIT 3", "TEST 3"}));
    }
    {
        Fixture f;
        ASSERT_TRUE(f.expander.ExpandSequenceMacros(
            Rows({{"AUTO", "nobody"}, {"AUTO", "net2"}, {"AUTO", "NET2"}}), {}));
        // An AUTO name that matches nothing is ignored; repeats of one name in any case agree on
        // index 2.
        EXPECT_EQ(f.expander.FindAutoNetlist(names), 2);
        EXPECT_TRUE(f.errors.empty());
    }
    {
        Fixture f;
        ASSERT_TRUE(
            f.expander.ExpandSequenceMacros(Rows({{"AUTO", "NET2"}, {"AUTO", "Net1"}}), {}));
        // Two different AUTO names give -2, report the error and clear the rows.
        EXPECT_EQ(f.expander.FindAutoNetlist(names), -2);
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0].second,
                  "More than one filename exists for AUTO type instructions in Sequence File");
        EXPECT_TRUE(f.expander.Rows().empty());
    }
}

TEST(MacroExpander, StepNumberReading) {
    long n = 0;
    // Leading spaces are skipped, reading stops at the first non-digit, and a sign is accepted.
    // Input that does not start with a number fails.
    EXPECT_TRUE(CMacroExpander::ReadStepNumber(" 12x", n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(CMacroExpander::ReadStepNumber("-3", n));
    EXPECT_EQ(n, -3);
    EXPECT_FALSE(CMacroExpander::ReadStepNumber("x12", n));
    EXPECT_FALSE(CMacroExpander::ReadStepNumber("", n));
}

namespace {

// First and last line of the macro named exactly `name`; first is -1 when there is none.
std::pair<int, int> MacroLines(const std::vector<MacroLine>& macros, const std::string& name) {
    int first = -1;
    int last = -1;
    // Scans every record, so first and last are the lowest and highest indices with that exact
    // name, even when other names lie between them.
    for (std::size_t m = 0; m < macros.size(); ++m) {
        if (macros[m].name == name) {
            if (first < 0) first = static_cast<int>(m);
            last = static_cast<int>(m);
        }
    }
    return {first, last};
}

// The expansion written out row by row, one insertion at a time, as a reference.
std::vector<std::string> ExpandOneRowAtATime(const std::vector<Row>& sequence,
                                             const std::vector<MacroLine>& macros,
                                             const std::map<std::string, int>& types) {
    // Unknown names map to -1, so only the listed macro names count as type 6.
    auto typeOf = [&types](const std::string& name) {
        auto it = types.find(name);
        return it == types.end() ? -1 : it->second;
    };
    std::vector<Row> rows = sequence;
    for (std::size_t i = 0; i < rows.size();) {
        if (typeOf(rows[i].instruction) != 6) {
            ++i;
            continue;
        }
        // Needs first >= 0: each type-6 row must name a macro with at least one line, which the
        // random test ensures with 1 + next(5) lines.
        const auto [first, last] = MacroLines(macros, rows[i].instruction);
        const std::size_t start = i;
        std::size_t p = i;
        for (int m = first; m <= last; ++m) {
            Row line{macros[m].instruction, macros[m].parameter};
            long n = 0;
            // A macro jump is relative: its step is offset by the row where the macro starts.
            if (typeOf(line.instruction) == 3 &&
                CMacroExpander::ReadStepNumber(line.parameter, n)) {
                line.parameter = std::to_string(n + static_cast<long>(start));
            }
            // The first macro line overwrites the macro row itself. Each later line is inserted at
            // p, and before that every jump outside the block placed so far whose target is past p
            // moves up by one.
            if (p != start) {
                for (std::size_t k = 0; k < rows.size(); ++k) {
                    if (k >= start && k < p) continue;
                    if (typeOf(rows[k].instruction) == 3 &&
                        CMacroExpander::ReadStepNumber(rows[k].parameter, n) &&
                        n > static_cast<long>(p)) {
                        rows[k].parameter = std::to_string(n + 1);
                    }
                }
                rows.insert(rows.begin() + static_cast<long>(p), Row{});
            }
            rows[p++] = line;
        }
        // Resumes after the inserted block, so inserted lines are not scanned again.
        i = p;
    }
    std::vector<std::string> out;
    for (const Row& row : rows) out.push_back(row.instruction + " " + row.parameter);
    return out;
}

}  // namespace

// The reference inserts one row at a time, while the expander is free to work differently; 200
// rounds compare the two outputs.
TEST(MacroExpander, MatchesTheRowByRowExpansionOnRandomSequences) {
    const std::map<std::string, int> types = {{"JMP", 3}, {"NOP", 1}, {"M1", 6},
                                              {"M2", 6},  {"M3", 6},  {"M4", 6}};
    unsigned seed = 12345;
    // A fixed seed makes every round repeatable, so a failing round number can be reproduced.
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<MacroLine> macros;
        for (const char* name : {"M1", "M2", "M3", "M4"}) {
            const unsigned lines = 1 + next(5);
            for (unsigned k = 0; k < lines; ++k) {
                // Macro jumps target steps 1..6 and sequence jumps 0..39, so some targets fall
                // past the end and must still renumber the same way.
                macros.push_back(next(2) ? MacroLine{name, "JMP", std::to_string(1 + next(6))}
                                         : MacroLine{name, "NOP", ""});
            }
        }
        std::vector<Row> sequence;
        const unsigned length = 1 + next(30);
        for (unsigned k = 0; k < length; ++k) {
            switch (next(3)) {
                case 0:
                    sequence.push_back(Row{"JMP", std::to_string(next(40))});
                    break;
                case 1:
                    sequence.push_back(Row{"NOP", ""});
                    break;
                default:
                    sequence.push_back(Row{"M" + std::to_string(1 + next(4)), ""});
                    break;
            }
        }
        CMacroExpander expander(
            [&types](std::string_view name) {
                auto it = types.find(std::string(name));
                return it == types.end() ? CMacroExpander::kNoInstruction : it->second;
            },
            [](int, const std::string& text) { ADD_FAILURE() << text; });
        ASSERT_TRUE(expander.ExpandSequenceMacros(sequence, macros));
        std::vector<std::string> got;
        for (const Row& row : expander.Rows()) got.push_back(row.instruction + " " + row.parameter);
        EXPECT_EQ(got, ExpandOneRowAtATime(sequence, macros, types)) << "round " << round;
    }
}
