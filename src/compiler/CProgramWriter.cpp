/*
 * Builds the analyzer program image byte by byte in out_ and writes it to a file. The image is
 * laid out in a fixed order: a 28-byte header with a checksum placeholder, then 16 parameter sets.
 * After them come the step section, the sequence section, and the EXO, side-file, color and
 * message records, each record being four bytes and a string whose last byte has bit 7 set. A
 * closing 0xFFFF word ends the records. Only after all that is the CRC taken over the whole image
 * and stored at offsets 26 and 27. WriteBinaryProgram opens the target file before anything is
 * built, so an unusable path fails before any work is done.
 */
#include "compiler/CProgramWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "compiler/CCompileContext.h"
#include "compiler/CStepEncoder.h"
#include "compiler/CompileText.h"
#include "stdfile/FileKind.h"
#include "stdfile/ProgramChecksum.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace wvcomp {

namespace {

// A float header value truncated toward zero; out-of-range values are held at the limits.
int32_t TruncToInt(float value) {
    // NaN and out-of-range values are handled before the cast, because a float-to-int cast outside
    // int32 range is undefined behaviour.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// Truncates, reinterprets the result as unsigned, divides, then keeps the low byte. For example,
// 1000.7 with divisor 4 gives 1000 / 4 = 250, and -4 gives 0xFFFFFFFC / 4, whose low byte is 0xFF.
uint8_t ParamByte(float value, uint32_t divisor) {
    return static_cast<uint8_t>((static_cast<uint32_t>(TruncToInt(value)) / divisor) & 0xFFu);
}

// A side file is a short listing; none comes near this.
constexpr std::size_t kMaxSideFileBytes = std::size_t{16} << 20;

// Reads a side file whole; false when it is no regular file (a pipe is never waited on) or
// cannot be read.
bool ReadFile(const std::string& path, std::string* out) {
    return RegularFileReader(kMaxSideFileBytes).Read(path, *out) == RegularFileReader::Result::Done;
}

}  // namespace

// Big-endian: 0x1234 is written as 0x12, then 0x34.
void CProgramWriter::PutWord(uint16_t word) {
    out_.push_back(static_cast<uint8_t>(word >> 8));
    out_.push_back(static_cast<uint8_t>(word & 0xFF));
}

void CProgramWriter::PutByte(uint8_t byte) { out_.push_back(byte); }

// The last character carries bit 7, so "AB" becomes 'A', 0xC2. A line feed is dropped unless it is
// the last character, and an empty string writes no byte at all.
void CProgramWriter::PutString(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<uint8_t>(text[i]);
        // Bit 7 ends a string on the analyzer: a character that has it would cut the string
        // and corrupt the records after it.
        if (c >= 0x80) c = '?';
        if (i + 1 == text.size()) {
            PutByte(static_cast<uint8_t>(c | 0x80));
        } else if (c != '\n') {
            PutByte(c);
        }
    }
}

// With an empty text the record has no terminating byte, so callers either skip such records or
// write the 0x80 byte themselves.
void CProgramWriter::PutRecord(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3,
                               const std::string& text) {
    PutByte(b0);
    PutByte(b1);
    PutByte(b2);
    PutByte(b3);
    PutString(text);
}

// Hands every list to the reporter under the names LST, NTO<i>, EXT, EXO, SQB, CLF and SEQ, plus
// the color table; it adds nothing to out_.
void CProgramWriter::DumpLists() {
    CMessageReporter& msg = ctx_.msg;
    CCompileState& st = ctx_.state;
    TextList names;
    for (const NetlistSteps& n : st.Netlists) names.push_back(n.name);
    msg.DumpStringList(names, "LST");
    for (size_t i = 0; i < st.Netlists.size(); ++i) {
        msg.DumpStringList(st.Netlists[i].steps, StrFormat("NTO%zu", i));
    }
    msg.DumpStringList(st.EXT, "EXT");
    msg.DumpStringList(st.EXO, "EXO");
    msg.DumpStringList(st.SQB, "SQB");
    msg.DumpStringList(st.CLF, "CLF");
    msg.DumpStringList(st.SEQ, "SEQ");
    msg.DumpColorTable(ctx_.tables.Colors);
}

void CProgramWriter::WriteHeader() {
    // A run without a header writes a default-constructed ProgramHeader.
    static const ProgramHeader kNone;
    const ProgramHeader& h = ctx_.state.Header ? *ctx_.state.Header : kNone;

    // PutString writes at most 16 bytes here; the zero padding and the resize leave the label
    // field at exactly 16 bytes.
    std::string label = ctx_.props.ProgramLabel.substr(0, 16);
    const size_t start = out_.size();
    PutString(label);
    while (out_.size() < start + 16) PutByte(0);
    out_.resize(start + 16);

    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    // Any field sscanf does not match keeps its value of 0.
    std::sscanf(h.date.c_str(), "%d/%d/%d %d:%d", &month, &day, &year, &hour, &minute);

    // The words land at offsets 16, 18, 20, 22, 24 and 26, and StoreChecksum overwrites the zero
    // at 26 later. In the time word, hour takes the low 5 bits and minute the rest, so 14:30 gives
    // 30 * 32 + 14 = 974.
    PutWord(0);
    PutWord(static_cast<uint16_t>(h.points));
    PutWord(static_cast<uint16_t>(h.dwell));
    PutWord(static_cast<uint16_t>((day * 16 + month) * 128 + (year - 1980)));
    PutWord(static_cast<uint16_t>(minute * 32 + hour));
    PutWord(0);  // checksum, stored at the end
    for (int i = 0; i < 5; ++i) PutByte(0);
    // The same points > 1024 test picks the color record kind in WriteColorRecords.
    PutByte(h.points > 1024 ? 0xFF : 0x00);
    // Each set is written as sink, drive, upper, lower, with divisor 4 except drive, which uses 5.
    for (int i = 0; i < 16; ++i) {
        const float* set = h.params[i];  // drive, upper, lower, sink
        PutByte(ParamByte(set[3], 4));
        PutByte(ParamByte(set[0], 5));
        PutByte(ParamByte(set[1], 4));
        PutByte(ParamByte(set[2], 4));
    }
}

// The member pointer picks the encoder rule, and words is cleared per line so each line writes
// only its own words.
void CProgramWriter::PutEncodedLines(CStepEncoder& encoder, LineRule rule, const TextList& lines) {
    std::vector<uint16_t> words;
    for (const std::string& line : lines) {
        words.clear();
        (encoder.*rule)(line, words);
        for (uint16_t w : words) PutWord(w);
    }
}

void CProgramWriter::PutSectionEnd() {
    PutWord(0x0000);
    PutWord(0xFFFF);
}

void CProgramWriter::WriteStepSection() {
    CStepEncoder enc(ctx_.msg);
    const auto& netlists = ctx_.state.Netlists;
    // A netlist after the first is preceded by the word 0xF800 + i (0xF802 for i = 2). This
    // happens even when its step list is empty, in which case only the warning follows.
    for (size_t i = 0; i < netlists.size(); ++i) {
        if (i > 0) {
            PutWord(static_cast<uint16_t>(0xF800u + i));
            ctx_.msg.ReportDebug(3, StrFormat("LBL %zu", i));
        }
        if (netlists[i].steps.empty()) {
            ctx_.msg.ReportWarning(3, StrFormat("No NTO%zu Data Found", i));
            continue;
        }
        PutEncodedLines(enc, &CStepEncoder::EncodeStepLine, netlists[i].steps);
    }
    PutSectionEnd();
}

void CProgramWriter::WriteSequenceSection() {
    CStepEncoder enc(ctx_.msg);
    PutEncodedLines(enc, &CStepEncoder::EncodeSequenceLine, ctx_.state.SEQ);
    PutSectionEnd();
}

// The point number t is split into b = t / 128 and p = t & 0x7F: t = 300 gives b = 2, p = 44. Word
// 2 gives a lamp-map record, words 3 and 4 give two 7-bit numbers (0 for '-'), word 5 a symbol
// record and word 6 a circuit record; a '-' in words 2, 5 or 6, or a '?' in word 6, suppresses
// that record.
void CProgramWriter::WriteExoRecords() {
    CMessageReporter& msg = ctx_.msg;
    for (const std::string& line : ctx_.state.EXO) {
        const std::vector<std::string> w = SplitWords(line, 6);
        if (w.size() < 2) continue;
        const int32_t t = ParsePointText(w[0]);
        const auto b = static_cast<uint8_t>(t / 128);
        const auto p = static_cast<uint8_t>(t & 0x7F);
        if (w[1][0] != '-') {
            const int32_t q = ParsePointText(w[1]);
            msg.ReportDebug(5, StrFormat("lamp map %d to %d", t, q));
            PutByte(static_cast<uint8_t>(0x60 + b));
            PutByte(p);
            PutByte(static_cast<uint8_t>(q / 128));
            PutByte(static_cast<uint8_t>(q & 0x7F));
            PutByte(0x80);  // the empty string
        }
        // A line with only two or three words ends after its lamp-map record; one with four words
        // writes no symbol.
        if (w.size() < 4) continue;
        const uint8_t c1 = w[2][0] == '-' ? 0 : static_cast<uint8_t>(LeadingInt(w[2]) & 0x7F);
        const uint8_t c2 = w[3][0] == '-' ? 0 : static_cast<uint8_t>(LeadingInt(w[3]) & 0x7F);
        if (w.size() < 5) continue;
        if (w[4][0] != '-') {
            msg.ReportDebug(5, StrFormat("symbol %d %d %d %s", t, c1, c2, w[4].c_str()));
            PutRecord(b, p, c1, c2, w[4]);
        }
        if (w.size() >= 6 && w[5][0] != '-' && w[5][0] != '?') {
            msg.ReportDebug(5, StrFormat("circuit %d %s", t, w[5].c_str()));
            PutRecord(static_cast<uint8_t>(0x68 + b), p, 0, 0, w[5]);
        }
    }
}

// A side file that cannot be read is only noted at debug level, and the image simply lacks its
// records.
void CProgramWriter::WriteSideFileRecords(const std::string& path) {
    std::string data;
    if (!ReadFile(path, &data)) {
        ctx_.msg.ReportDebug(3, "Can't open " + path);
        return;
    }
    // Lines are read in pieces of at most 159 characters, a piece ending after a line feed.
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = pos;
        // A line longer than 159 characters is cut into separate pieces, each parsed as its own
        // record: a 400-character line gives pieces of 159, 159 and 82.
        while (end < data.size() && end - pos < 159) {
            if (data[end++] == '\n') break;
        }
        std::string piece = data.substr(pos, end - pos);
        pos = end;
        // Buffers as long as the piece: nothing can overflow.
        std::vector<char> first(piece.size() + 1, 0), point(piece.size() + 1, 0),
            last(piece.size() + 1, 0);
        int n1 = 0, n2 = 0;
        // got counts the matched fields; a missing third or fourth field leaves n1 or n2 at 0.
        int got = std::sscanf(piece.c_str(), "%s%s%d%d%s", first.data(), point.data(), &n1, &n2,
                              last.data());
        // A piece without any word would make a record without a string.
        if (got < 1) continue;
        if (got < 3) n1 = 0;
        if (got < 4) n2 = 0;
        const int32_t t = ParsePointText(point.data());
        ctx_.msg.ReportDebug(5, StrFormat("%d %d %d %s", t, n1, n2, first.data()));
        // n1 and n2 are truncated to their low byte; the first word becomes the record text.
        PutRecord(static_cast<uint8_t>(t / 128), static_cast<uint8_t>(t & 0x7F),
                  static_cast<uint8_t>(n1), static_cast<uint8_t>(n2), first.data());
        const std::string second = last.data();
        // A fifth word starting with anything but '-' or '?' adds a circuit record of kind 0x68 +
        // t / 128, as in the EXO records.
        if (got >= 5 && !second.empty() && second[0] != '-' && second[0] != '?') {
            ctx_.msg.ReportDebug(5, " " + second);
            PutRecord(static_cast<uint8_t>(0x68 + t / 128), static_cast<uint8_t>(t & 0x7F), 0, 0,
                      second);
        }
    }
}

// Without colors only a warning is given and no color record is written.
void CProgramWriter::WriteColorRecords() {
    CMessageReporter& msg = ctx_.msg;
    msg.ReportDebug(5, "Output Color Information");
    const auto& colors = ctx_.tables.Colors;
    if (colors.Empty()) {
        msg.ReportWarning(3, CMessageReporter::LoadResourceString(IDS_COLORS_NOT_FOUND));
        return;
    }
    const int16_t points = ctx_.state.Header ? ctx_.state.Header->points : 0;
    // Programs of more than 1024 points use kind 0x58, the others 0x70.
    const uint8_t kind = points > 1024 ? 0x58 : 0x70;
    for (const ColorRecord& c : colors) {
        msg.ReportDebug(5, StrFormat("    %3d:  %s", int{c.number}, c.colorText.c_str()));
        PutRecord(kind, static_cast<uint8_t>(c.number & 0x7F), 0, 0, c.colorText);
    }
}

// Texts are right-trimmed and cut to 80 characters. An empty text is skipped, since it would give
// a record with no string byte.
void CProgramWriter::WriteMessageRecords() {
    for (const MessageRecord& m : ctx_.tables.Messages) {
        std::string text = TrimRight(m.msg);
        if (text.size() > 80) text.resize(80);
        if (text.empty()) continue;
        ctx_.msg.ReportDebug(5, StrFormat("%3d:  %s", int{m.number}, text.c_str()));
        PutRecord(static_cast<uint8_t>(0x78 + m.number / 128),
                  static_cast<uint8_t>(m.number & 0x7F), 0, 0, text);
    }
}

// The CRC covers the whole image, including the zero placeholder at offsets 26 and 27, which
// BuildProgram fills afterwards.
uint16_t CProgramWriter::ComputeChecksum(const std::vector<uint8_t>& image) {
    return ProgramChecksum(image.data(), image.size());
}

// An image shorter than 28 bytes has no checksum field and is left unchanged.
void CProgramWriter::StoreChecksum(std::vector<uint8_t>& image, uint16_t crc) {
    if (image.size() < 28) return;
    image[26] = static_cast<uint8_t>(crc >> 8);
    image[27] = static_cast<uint8_t>(crc & 0xFF);
}

// out_ is cleared first, and the result is moved out at the end, so every call builds from an
// empty image. EXT data is never written, only reported as absent.
std::vector<uint8_t> CProgramWriter::BuildProgram() {
    CMessageReporter& msg = ctx_.msg;
    const std::string base = JoinPath(ctx_.props.ProgramPath, ctx_.props.ProgramName);
    out_.clear();
    msg.ReportDebug(5, "Reading Parameter Output Information");
    WriteHeader();
    WriteStepSection();
    WriteSequenceSection();
    msg.ReportDebug(3, "No EXT Data Found");
    if (ctx_.state.EXO.empty()) {
        msg.ReportWarning(3, "No EXO Data Found");
    } else {
        WriteExoRecords();
    }
    WriteSideFileRecords(base + ".amo");
    WriteSideFileRecords(base + ".aso");
    WriteColorRecords();
    {
        // Only looked for: a regular file that may be read.
        const std::string opr = base + ".opr";
        // The .opr file only gets a debug note when FileKindAt answers a kind or it cannot be
        // read; nothing from it enters the image.
        if (!FileKindAt(opr).empty() || ::access(opr.c_str(), R_OK) != 0) {
            msg.ReportDebug(3, "Can't open " + opr);
        }
    }
    WriteMessageRecords();
    // Closes the record list after the message records.
    PutWord(0xFFFF);

    msg.ReportDebug(5, "//////////////////////////////////");
    msg.ReportDebug(5, "         Creating Checksum        ");
    msg.ReportDebug(5, "");
    // The CRC is computed before it is stored, so it covers the zero placeholder, not itself.
    const uint16_t crc = ComputeChecksum(out_);
    StoreChecksum(out_, crc);
    msg.ReportDebug(5, StrFormat("Checksum = %x", crc));
    msg.ReportDebug(5, "//////////////////////////////////");
    return std::move(out_);
}

// Answers 2 both when the file cannot be opened and when writing fails.
int CProgramWriter::WriteBinaryProgram() {
    CMessageReporter& msg = ctx_.msg;
    msg.ReportDebug(3, "");
    msg.ReportDebug(3, "##################################");
    msg.ReportDebug(3, "#####  Creating Binary File  #####");
    msg.ReportDebug(3, "##################################");
    msg.ReportDebug(3, "");
    DumpLists();

    // The program goes to a new file beside it and takes its name only when complete; only a
    // regular file of that name is replaced.
    const std::string path = JoinPath(ctx_.props.ProgramPath, ctx_.props.ProgramName) + ".bin";
    using Result = RegularFileWriter::Result;
    RegularFileWriter file;
    const Result opened = file.Open(path);
    if (opened != Result::Done) {
        msg.ReportFatal(3, "Can't open output file:  " + path);
        // On NotAFile the reporter also names the kind of file standing at the path.
        if (opened == Result::NotAFile) {
            msg.ReportInTheWay(kMsgFatal, 3, path, file.Kind(), "no program");
        }
        return 2;
    }
    std::vector<uint8_t> image = BuildProgram();
    // Only a program the disk took whole takes the name: no part of one is ever in its place.
    const Result written =
        file.Write(image.data(), image.size()) ? file.Finish() : Result::CannotWrite;
    if (written != Result::Done) {
        file.Close();
        msg.ReportError(3, "Writing character to binary file");
        return 2;
    }
    return 0;
}

}  // namespace wvcomp
