#pragma once

// Writes the analyzer program <ProgramPath>/<ProgramName>.bin from the lists of a compile run
// (header, step section, sequence section, records, closing word) with its CRC-16.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/StepLists.h"

namespace wvcomp {

struct CCompileContext;
class CStepEncoder;

class CProgramWriter {
public:
    explicit CProgramWriter(CCompileContext& ctx) : ctx_(ctx) {}

    // 0 when the program was written; 2 when the file could not be created or written (the
    // error is reported and no partial file is left behind).
    int WriteBinaryProgram();

    // The program bytes as the writer builds them (checksum included), without a file.
    std::vector<uint8_t> BuildProgram();

    // The CRC of a program image with its stop rule; stores it at offset 26.
    static uint16_t ComputeChecksum(const std::vector<uint8_t>& image);
    static void StoreChecksum(std::vector<uint8_t>& image, uint16_t crc);

private:
    void DumpLists();
    void PutWord(uint16_t word);
    void PutByte(uint8_t byte);
    void PutString(const std::string& text);
    void PutRecord(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, const std::string& text);
    // Encodes every line of a list with one of the encoder's line rules and writes the words.
    using LineRule = void (CStepEncoder::*)(const std::string&, std::vector<uint16_t>&);
    void PutEncodedLines(CStepEncoder& encoder, LineRule rule, const TextList& lines);
    void PutSectionEnd();
    void WriteHeader();
    void WriteStepSection();
    void WriteSequenceSection();
    void WriteExoRecords();
    void WriteSideFileRecords(const std::string& path);
    void WriteColorRecords();
    void WriteMessageRecords();

    CCompileContext& ctx_;
    std::vector<uint8_t> out_;
};

}  // namespace wvcomp
