/*
 * Turns one text line into analyzer words by looking its keyword up in a table. A step line yields
 * several words built by OR-ing operand values into the row's opcode. A known sequence line yields
 * one word carrying an operation, a sub-operation and an optional 10-bit value. Each outcome is
 * reported, and a line that fails lookup or its operand check appends nothing.
 */
#include "compiler/CStepEncoder.h"

#include "compiler/CMessageReporter.h"
#include "compiler/CompileText.h"
#include "compiler/StepOpcodeTable.h"

namespace wvcomp {

namespace {

// The value is OR-ed in as unsigned and the result cut to 16 bits, so a negative or large value
// also sets opcode bits; Or(0x8000, 5) is 0x8005.
uint16_t Or(uint16_t opcode, int32_t value) {
    return static_cast<uint16_t>(opcode | static_cast<uint32_t>(value));
}

}  // namespace

void CStepEncoder::EncodeStepLine(const std::string& line, std::vector<uint16_t>& words) {
    const std::vector<std::string> w = SplitWords(line, 7);
    const std::string keyword = w.empty() ? std::string() : w[0];
    int row = FindStepOpcode(keyword);
    if (row < 0) {
        msg_.ReportDebug(3, "UNKNOWN SYMBOL:  " + keyword);
        return;
    }
    int count;
    const StepOpcode* table = StepOpcodes(&count);
    const int operands = static_cast<int>(w.size()) - 1;
    if (operands < table[row].operands) {
        msg_.ReportDebug(3, keyword + ":  INSUFFICIENT SPECIFICATION");
        return;
    }
    auto v = [&](int k) { return k < static_cast<int>(w.size()) ? ParsePointText(w[k]) : 0; };

    // A kind 1 row gives two words when operand 4 is 0 or absent; otherwise the next table row
    // encodes the line.
    if (table[row].kind == 1) {
        if (v(4) == 0) {
            words.push_back(Or(table[row].opcode, v(1)));
            words.push_back(Or(table[row].opcode, v(2)));
            msg_.ReportDebug(5, StrFormat("%s %d %d", keyword.c_str(), v(1), v(2)));
            return;
        }
        ++row;  // RESM
    }
    const StepOpcode& op = table[row];
    if (op.kind == 2) {
        words.push_back(Or(op.opcode, v(1)));
        words.push_back(Or(op.opcode, v(2)));
        // The third word puts operand 3 four bits above operand 4: operands 2 and 5 give opcode |
        // 0x25.
        words.push_back(static_cast<uint16_t>(op.opcode | static_cast<uint32_t>(v(3)) * 16u |
                                              static_cast<uint32_t>(v(4))));
        msg_.ReportDebug(
            5, StrFormat("%s %d %d %s %s", op.keyword, v(1), v(2), w[3].c_str(), w[4].c_str()));
        return;
    }
    std::string text = keyword;
    if (op.operands == 0) {
        words.push_back(op.opcode);
    } else {
        for (int k = 1; k <= op.operands; ++k) {
            words.push_back(Or(op.opcode, v(k)));
            text += StrFormat(" %d", v(k));
        }
    }
    msg_.ReportDebug(5, text);
}

void CStepEncoder::EncodeSequenceLine(const std::string& line, std::vector<uint16_t>& words) {
    const std::vector<std::string> w = SplitWords(line, 2);
    const std::string keyword = w.empty() ? std::string() : w[0];
    int row = FindSequenceKeyword(keyword);
    if (row < 0) {
        msg_.ReportWarning(5, "UNKNOWN SYMBOL:  " + keyword);
        return;
    }
    int count;
    const SequenceKeyword& k = SequenceKeywords(&count)[row];
    // The operation sits from bit 10 up, with the value masked to 0..1023 below it; operation 3,
    // value 1 and sub-operation 0 give 3073.
    const uint32_t base = uint32_t{k.operation} * 1024u;
    if (!k.takesValue) {
        words.push_back(static_cast<uint16_t>(base | k.subOperation));
        msg_.ReportDebug(3, keyword);
        return;
    }
    const bool hasValue = w.size() > 1;
    const int32_t value = hasValue ? ParsePointText(w[1]) : 0;
    words.push_back(
        static_cast<uint16_t>(base | (static_cast<uint32_t>(value) & 0x3FFu) | k.subOperation));
    std::string text = keyword + StrFormat(" %d", value);
    if (hasValue) {
        msg_.ReportDebug(3, text);
    } else {
        // A missing value still writes the word, with 0 as its value, and warns.
        msg_.ReportWarning(3, text + ":  Requires Value!");
    }
}

}  // namespace wvcomp
