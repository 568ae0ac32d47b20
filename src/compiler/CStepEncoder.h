#pragma once

// Encodes step lines (NTO lists) and sequence lines (SEQ) into 16-bit analyzer words through
// the step opcode table and the sequence instruction table; reports what it cannot encode.

#include <cstdint>
#include <string>
#include <vector>

namespace wvcomp {

class CMessageReporter;

class CStepEncoder {
public:
    explicit CStepEncoder(CMessageReporter& msg) : msg_(msg) {}

    // Appends the words of one step line; a line that cannot be encoded adds nothing.
    void EncodeStepLine(const std::string& line, std::vector<uint16_t>& words);
    // Appends the word of one sequence line; an unknown keyword adds nothing.
    void EncodeSequenceLine(const std::string& line, std::vector<uint16_t>& words);

private:
    CMessageReporter& msg_;
};

}  // namespace wvcomp
