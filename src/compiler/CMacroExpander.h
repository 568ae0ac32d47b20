#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wvcomp {

// Expands the sequence macros of a test sequence into the expanded sequence, renumbering
// step-number parameters around the inserted lines, and turns the expanded sequence into
// sequence lines with netlist names replaced by program positions.
class CMacroExpander {
public:
    // Parameter types of sequence instructions that the expansion reads.
    static constexpr int kTypeNetlist = 2;
    static constexpr int kTypeStep = 3;
    static constexpr int kTypeAuto = 5;
    static constexpr int kTypeMacro = 6;
    static constexpr int kTypeMacro2 = 7;
    static constexpr int kNoInstruction = -1;

    // Room of the expanded sequence: first room, growth step and the hard limit.
    static constexpr int kFirstRoom = 1000;
    static constexpr int kGrowRows = 32;
    static constexpr int kMaxRows = 2048;

    struct Row {
        std::string instruction;
        std::string parameter;
        int type = kNoInstruction;  // parmType of the instruction, kNoInstruction when unknown
    };
    struct MacroLine {
        std::string name;
        std::string instruction;
        std::string parameter;
    };

    // parmType of the sequence instruction named by the text (any case), kNoInstruction if none.
    using TypeLookup = std::function<int(std::string_view instruction)>;
    // ERROR messages of the expansion: (level, text).
    using ErrorSink = std::function<void(int level, const std::string& text)>;

    CMacroExpander(TypeLookup lookup, ErrorSink errors);

    // Fills Rows() from the sequence and the macro table. False after a reported error
    // (the expanded sequence is then empty).
    bool ExpandSequenceMacros(const std::vector<Row>& sequence,
                              const std::vector<MacroLine>& macros);

    const std::vector<Row>& Rows() const { return m_rows; }
    void Drop();

    // Position of the netlist that AUTO rows name (first matching name, any case), -1 when no
    // AUTO row names a compiled netlist, -2 after the error for two different names.
    int FindAutoNetlist(const std::vector<std::string>& netlistNames);

    // One sequence line per row; netlist names become the position of that netlist's program.
    std::vector<std::string> SequenceLines(const std::vector<std::string>& netlistNames) const;

    // Room the expansion holds at present.
    int Room() const { return *m_room; }
    // Keeps the room in the given place (the library-wide state) instead of in this object.
    void UseRoom(int32_t& room) { m_room = &room; }

    // The decimal number a parameter begins with; false when it begins with none.
    static bool ReadStepNumber(std::string_view text, long& value);

private:
    // Makes room for count rows at position, renumbering step numbers first.
    bool AppendTempSequence(int position, int count);
    // Grows the room to hold rows (by 32 at a time, at most kMaxRows).
    bool GrowTempSequence(int rows);
    int LookupType(std::string_view instruction);

    TypeLookup m_lookup;
    ErrorSink m_errors;
    std::vector<Row> m_rows;
    int32_t m_ownRoom = kFirstRoom;
    int32_t* m_room = &m_ownRoom;
    std::unordered_map<std::string, int> m_typeCache;
};

}  // namespace wvcomp
