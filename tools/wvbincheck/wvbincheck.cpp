// wvbincheck FILE
//
// Verifies an analyzer program file: its length, the checksum recomputed and compared, the
// header fields, the step and sequence sections each ending in 0000 FFFF, well-formed records,
// the closing FFFF and nothing after it. Prints a canonical readable dump, then "valid" or
// "invalid: REASON". Exit status 0 only for a valid file (1 invalid, 2 unreadable).

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian: the byte at `at` is the high half, so bytes 12 34 read as 0x1234. The caller keeps
// at+1 inside the buffer.
uint16_t Word(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }

// Polynomial 0x1021, start 0, message bits shifted in from the most significant.
uint16_t CrcFeed(uint16_t reg, uint8_t byte) {
    // Each round takes the register's top bit as the carry, shifts the next message bit (most
    // significant first) into bit 0, and folds in the polynomial when the carry was set.
    for (int i = 0; i < 8; ++i) {
        bool carry = reg & 0x8000;
        reg = static_cast<uint16_t>(reg << 1 | ((byte << i) & 0x80) >> 7);
        if (carry) reg ^= 0x1021;
    }
    return reg;
}

// Bytes 0-25, then from 28 on through the byte completing the third FF FF pair.
uint16_t Checksum(const Bytes& b) {
    // Bytes 26 and 27 are skipped because they hold the stored sum that Header compares with this
    // result. The sum stops after the third adjacent FF FF pair, so bytes after it are left out;
    // with fewer than three pairs it runs to the end of the buffer. Run's size check guarantees
    // bytes 0-27 exist.
    uint16_t reg = 0;
    for (size_t i = 0; i < 26; ++i) reg = CrcFeed(reg, b[i]);
    int pairs = 0;
    for (size_t i = 28; i < b.size(); ++i) {
        reg = CrcFeed(reg, b[i]);
        if (b[i] == 0xFF && b[i - 1] == 0xFF) {
            if (++pairs == 3) break;
        }
    }
    return reg;
}

std::string Hex4(unsigned v) {
    char buf[16];
    // The value is masked to 16 bits, so an offset past 0xFFFF prints only its low four digits.
    std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFFu);
    return buf;
}

std::string Hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFFu);
    return buf;
}

std::string Point(unsigned p) {
    char buf[16];
    // Splits a point number into its multiple of 128 and the remainder padded to three digits: 300
    // prints as 2-044.
    std::snprintf(buf, sizeof buf, "%u-%03u", p / 128, p % 128);
    return buf;
}

// Quotes and backslashes get a backslash, and other bytes outside printable ASCII print as \xHH,
// so each dumped string stays on one line.
std::string Text(const Bytes& chars) {
    std::string out = "\"";
    for (uint8_t c : chars) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x" + Hex2(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* StepName(uint16_t w) {
    // Only the top five bits pick the mnemonic; Section prints the low eleven bits beside it as
    // the point. An unlisted code prints "?" and does not make the file invalid.
    switch (w & 0xF800) {
        case 0x0000:
            return "BRK";
        case 0x1000:
            return "GPB";
        case 0x1800:
            return "GPE";
        case 0x2800:
            return "PCM";
        case 0x3000:
            return "POL";
        case 0x3800:
            return "SPL";
        case 0x4000:
            return "BCM";
        case 0x4800:
            return "BLK";
        case 0x5000:
            return "PCAP";
        case 0x5800:
            return "CAP";
        case 0x6000:
            return "UNET";
        case 0x6800:
            return "UNC";
        case 0x7000:
            return "WCM";
        case 0x7800:
            return "WED";
        case 0x8800:
            return "NET";
        case 0x9000:
            return "RES";
        case 0x9800:
            return "RESM";
        case 0xA000:
            return "ST1";
        case 0xA800:
            return "ST2";
        case 0xB000:
            return "RPR";
        case 0xB800:
            return "KEL";
        case 0xC000:
            return "DIO";
        case 0xC800:
            return "LOHM";
        case 0xD000:
            return "KELG";
        case 0xF800:
            return "LBL";
        default:
            return "?";
    }
}

class Checker {
public:
    explicit Checker(Bytes data) : b_(std::move(data)) {}

    // Stops at the first failure, printing "invalid: ..." after whatever has been dumped so far.
    // 108 is the shortest possible program: a 98-byte header, two 4-byte section end marks and the
    // 2-byte closing FFFF.
    bool Run() {
        Line("size " + std::to_string(b_.size()));
        if (b_.size() < 108) return Fail("file too short for a program");
        if (!Header()) return false;
        size_t at = 98;
        if (!Section("step", &at)) return false;
        if (!Section("sequence", &at)) return false;
        if (!Records(&at)) return false;
        Line("valid");
        return true;
    }

private:
    void Line(const std::string& s) { std::printf("%s\n", s.c_str()); }

    bool Fail(const std::string& why) {
        Line("invalid: " + why);
        return false;
    }

    // The label fills bytes 0-15: characters with the last one's top bit set, then zeros. A zero
    // byte at the start gives an empty label, which is accepted.
    bool Header() {
        Bytes label;
        size_t i = 0;
        bool ended = false;
        for (; i < 16; ++i) {
            uint8_t c = b_[i];
            if (c == 0) break;
            label.push_back(static_cast<uint8_t>(c & 0x7F));
            if (c & 0x80) {
                ended = true;
                // Steps past the marked character so the padding check starts after it.
                ++i;
                break;
            }
        }
        if (!label.empty() && !ended) return Fail("label string has no last character mark");
        for (; i < 16; ++i) {
            if (b_[i] != 0) return Fail("label not padded with zero bytes");
        }
        Line("label " + Text(label));
        if (Word(b_, 16) != 0) return Fail("word at offset 16 is not 0");
        // Kept as a signed 16-bit value because the byte 33 check and Kind both compare it with
        // 1024.
        points_ = static_cast<int16_t>(Word(b_, 18));
        Line("points " + std::to_string(points_));
        Line("dwell " + std::to_string(static_cast<int16_t>(Word(b_, 20))));
        const uint16_t date = Word(b_, 22);
        const uint16_t time = Word(b_, 24);
        char buf[64];
        // The date word packs three fields: bits 7-10 print first, bits 11-15 second, and the low
        // seven bits plus 1980 last.
        std::snprintf(buf, sizeof buf, "date %u/%u/%u", (date >> 7) & 0xF, date >> 11,
                      (date & 0x7F) + 1980);
        Line(buf);
        // The low five bits print before the colon and bits 5-10 after it.
        std::snprintf(buf, sizeof buf, "time %u:%02u", time & 0x1F, (time >> 5) & 0x3F);
        Line(buf);
        const uint16_t stored = Word(b_, 26);
        const uint16_t computed = Checksum(b_);
        Line("checksum " + Hex4(stored) +
             (stored == computed ? " ok" : " computed " + Hex4(computed)));
        if (stored != computed) return Fail("checksum mismatch");
        for (size_t k = 28; k < 33; ++k) {
            if (b_[k] != 0) return Fail("nonzero byte in the reserved header bytes");
        }
        // Byte 33 must be FF exactly when the point count exceeds 1024 and 00 otherwise: 2048
        // points need FF, 1024 need 00.
        const uint8_t big = points_ > 1024 ? 0xFF : 0x00;
        if (b_[33] != big) return Fail("byte 33 does not match the point count");
        for (int s = 0; s < 16; ++s) {
            // Sixteen four-byte groups fill bytes 34-97 and end where the step section starts at
            // 98.
            const size_t at = 34 + 4 * static_cast<size_t>(s);
            std::snprintf(buf, sizeof buf, "param %d sink %u drive %u upper %u lower %u", s, b_[at],
                          b_[at + 1], b_[at + 2], b_[at + 3]);
            Line(buf);
        }
        return true;
    }

    // Words up to and including the end mark 0000 FFFF.
    bool Section(const char* name, size_t* at) {
        Line(std::string(name) + " section");
        // Scans whole words from *at. An end mark is a 0000 word followed by FFFF, so a 0000 word
        // elsewhere is dumped as an ordinary word. After the mark, *at moves past its four bytes
        // to where the next section starts.
        for (size_t i = *at; i + 1 < b_.size(); i += 2) {
            const uint16_t w = Word(b_, i);
            if (w == 0x0000 && i + 3 < b_.size() && Word(b_, i + 2) == 0xFFFF) {
                Line("  " + Hex4(static_cast<unsigned>(i)) + " 0000 FFFF end");
                *at = i + 4;
                return true;
            }
            std::string line = "  " + Hex4(static_cast<unsigned>(i)) + " " + Hex4(w);
            // "step" and "sequence" both start with 's', so the second letter tells them apart.
            // Step words split into five bits of mnemonic and eleven of point; sequence words into
            // six bits of op and ten of value.
            if (name[0] == 's' && name[1] == 't') {
                line += std::string(" ") + StepName(w) + " " + Point(w & 0x7FF);
            } else {
                line += " op " + Hex2(w >> 10) + " value " + std::to_string(w & 0x3FF);
            }
            Line(line);
        }
        return Fail(std::string(name) + " section has no end mark 0000 FFFF");
    }

    // Each record is four header bytes followed by a string whose last byte has its top bit set. A
    // first byte of FF must instead be the closing FFFF, and it must be the last two bytes of the
    // file.
    bool Records(size_t* at) {
        Line("records");
        size_t i = *at;
        while (true) {
            if (i >= b_.size()) return Fail("no closing FFFF");
            if (b_[i] == 0xFF) {
                if (i + 1 >= b_.size() || b_[i + 1] != 0xFF) return Fail("record starts with FF");
                Line("  " + Hex4(static_cast<unsigned>(i)) + " FFFF end");
                if (i + 2 != b_.size()) return Fail("data after the closing FFFF");
                return true;
            }
            // Five bytes is the shortest record: the four-byte header plus one marked string byte.
            if (i + 5 > b_.size()) return Fail("record cut short");
            const size_t start = i;
            const uint8_t h[4] = {b_[i], b_[i + 1], b_[i + 2], b_[i + 3]};
            i += 4;
            Bytes text;
            bool ended = false;
            while (i < b_.size()) {
                const uint8_t c = b_[i++];
                if (c & 0x80) {
                    // A lone 0x80 is the empty string of a lamp-map record.
                    if (c != 0x80 || !text.empty()) text.push_back(c & 0x7F);
                    ended = true;
                    break;
                }
                text.push_back(c);
            }
            if (!ended) return Fail("record string has no last character mark");
            Line("  " + Hex4(static_cast<unsigned>(start)) + " " + Kind(h[0], text.empty()) + " " +
                 Hex2(h[0]) + " " + Hex2(h[1]) + " " + Hex2(h[2]) + " " + Hex2(h[3]) + " " +
                 Text(text));
        }
    }

    // The tests run in order and the first match wins. 0x60-0x6F with an empty string is a lamp
    // before the circuit range 0x68-0x77 can take it. Up to 1024 points the colour byte is 0x70;
    // above that it is 0x58, and 0x70 then falls to circuit.
    std::string Kind(uint8_t b0, bool empty) const {
        const bool big = points_ > 1024;
        if (b0 <= 0x0F) return "symbol";
        if (b0 >= 0x60 && b0 <= 0x6F && empty) return "lamp";
        if ((b0 == 0x70 && !big) || (b0 == 0x58 && big)) return "colour";
        if (b0 >= 0x68 && b0 <= 0x77) return "circuit";
        if (b0 >= 0x78) return "message";
        return "other";
    }

    Bytes b_;
    int16_t points_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wvbincheck FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "wvbincheck: cannot read %s\n", argv[1]);
        return 2;
    }
    // Reads the whole file as raw bytes. The first iterator is parenthesised so the line declares
    // a vector rather than a function.
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Checker(std::move(data)).Run() ? 0 : 1;
}
