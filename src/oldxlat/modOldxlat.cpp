#include "modOldxlat.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace oldxlat {

namespace {

struct InputRecord {
    std::string name;
    std::string type;
    std::string value;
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

std::string Cut(std::string_view field, std::size_t capacity) {
    return std::string(field.substr(0, capacity));
}

InputRecord SplitRecord(std::string_view line) {
    InputRecord record;
    record.name = Cut(NextField(line), kNameLength);
    record.type = Cut(NextField(line), kTypeLength);
    std::string_view value = NextField(line);
    record.hasValue = !value.empty();
    record.value = Cut(value, kValueLength);
    return record;
}

// Output fields 2 to 5 and 8 by attribute type; -1 for a type that is not one of the five.
int FieldOfType(const std::string& type) {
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

std::vector<std::string> ReadPieces(const std::string& bytes) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        // A line ends in LF or CR LF; a CR before the end of the file ends the last line too.
        if (end > start && bytes[end - 1] == '\r') --end;
        for (std::size_t p = start; p < end; p += kPieceLength) {
            pieces.push_back(bytes.substr(p, std::min(kPieceLength, end - p)));
        }
        start = next;
    }
    return pieces;
}

void SortPieces(std::vector<std::string>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
}

std::vector<std::string> MakeOutputLines(const std::vector<std::string>& sortedPieces) {
    std::vector<InputRecord> records;
    records.reserve(sortedPieces.size());
    for (const std::string& piece : sortedPieces) {
        InputRecord record = SplitRecord(piece);
        // A line of blanks names no connector; an empty name would shift the output fields.
        if (!record.name.empty()) records.push_back(std::move(record));
    }

    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < records.size()) {
        std::array<std::string, 8> fields;
        fields.fill("-1");
        fields[0] = records[i].name;
        std::size_t j = i;
        for (; j < records.size() && records[j].name == records[i].name; ++j) {
            int field = FieldOfType(records[j].type);
            // The last record of a type wins; a record without a value changes nothing.
            if (field > 0 && records[j].hasValue) fields[field] = records[j].value;
        }
        fields[5] = "-";
        fields[6] = "-1";
        std::string line = fields[0];
        for (std::size_t f = 1; f < fields.size(); ++f) line += ' ' + fields[f];
        line += "\r\n";
        lines.push_back(std::move(line));
        i = j;
    }
    return lines;
}

}  // namespace oldxlat
