#include "modOldxlat.h"

#include <algorithm>
#include <array>

namespace oldxlat {

namespace {

struct InputRecord {
    std::string_view name;
    std::string_view type;
    std::string_view value;
    bool hasValue = false;
};

// Only the blank separates fields; a tab is part of a field.
std::string_view NextField(std::string_view& rest) {
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    std::size_t end = rest.find(' ');
    std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return field;
}

InputRecord SplitRecord(std::string_view line) {
    InputRecord record;
    record.name = NextField(line).substr(0, kNameLength);
    record.type = NextField(line).substr(0, kTypeLength);
    std::string_view value = NextField(line);
    record.hasValue = !value.empty();
    record.value = value.substr(0, kValueLength);
    return record;
}

// Output fields 2 to 5 and 8 by attribute type; -1 for a type that is not one of the five.
int FieldOfType(std::string_view type) {
    if (type == "PIN") return 1;
    if (type == "WED") return 2;
    if (type == "POL") return 3;
    if (type == "BLK") return 4;
    if (type == "LMP") return 7;
    return -1;
}

}  // namespace

std::string OutputPath(const std::string& input) {
    std::size_t dot = input.rfind('.');
    if (dot == std::string::npos) return input + ".bft";
    return input.substr(0, dot) + ".bft";
}

std::vector<Piece> ReadPieces(std::string_view bytes) {
    std::vector<Piece> pieces;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        // A line ends in LF or CR LF; a CR before the end of the file ends the last line too.
        if (end > start && bytes[end - 1] == '\r') --end;
        for (std::size_t p = start; p < end; p += kPieceLength) {
            Piece piece;
            piece.start = p;
            piece.length = std::min(kPieceLength, end - p);
            pieces.push_back(piece);
        }
        start = next;
    }
    return pieces;
}

void SortPieces(std::string_view bytes, std::vector<Piece>& pieces) {
    // std::char_traits<char> compares as unsigned char, a prefix first.
    std::sort(pieces.begin(), pieces.end(),
              [bytes](const Piece& a, const Piece& b) { return a.In(bytes) < b.In(bytes); });
}

bool WriteOutputLines(std::string_view bytes, const std::vector<Piece>& sortedPieces,
                      const std::function<bool(std::string_view line)>& write) {
    std::string line;
    std::size_t i = 0;
    const std::size_t count = sortedPieces.size();
    while (i < count) {
        InputRecord first = SplitRecord(sortedPieces[i].In(bytes));
        // A line of blanks names no connector; an empty name would shift the output fields.
        if (first.name.empty()) {
            ++i;
            continue;
        }
        std::array<std::string_view, 8> fields;
        fields.fill("-1");
        fields[0] = first.name;
        std::size_t j = i;
        for (; j < count; ++j) {
            const InputRecord record = SplitRecord(sortedPieces[j].In(bytes));
            if (record.name.empty()) continue;
            if (record.name != first.name) break;
            const int field = FieldOfType(record.type);
            // The last record of a type wins; a record without a value changes nothing.
            if (field > 0 && record.hasValue) fields[field] = record.value;
        }
        fields[5] = "-";
        fields[6] = "-1";
        line.assign(fields[0]);
        for (std::size_t f = 1; f < fields.size(); ++f) {
            line += ' ';
            line += fields[f];
        }
        line += "\r\n";
        if (!write(line)) return false;
        i = j;
    }
    return true;
}

}  // namespace oldxlat
