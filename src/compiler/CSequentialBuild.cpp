/*
 * Reorders the Wires table and rewrites a netlist's step list for a sequential build.
 * OrderSequentialBuild runs the steps in a fixed order. It parses the SQB step lines and CLF
 * wire-list lines into m_rows and m_wires, numbers the step groups, then walks both tables label
 * by label so each traced wire takes the group of its step, and gives each Wires record the group
 * of its first wire-list row. ReorderWires then builds m_order, WriteSteps emits m_steps in that
 * order, and AssignSequentialGroups renumbers the groups by position. m_rows and m_wires last for
 * one call only, while the three outputs outlive it.
 */
#include "compiler/CSequentialBuild.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace wvcomp {

namespace {

// Message types for the Reporter's first argument; kOutOfMemory is passed only as the level of the
// out-of-memory report.
constexpr int16_t kStatus = 1;
constexpr int16_t kWarning = 2;
constexpr int16_t kError = 3;
constexpr int16_t kOutOfMemory = 999;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Labels in both tables start with '@'; an empty word is never a label.
bool IsLabel(std::string_view text) { return !text.empty() && text[0] == '@'; }

// Steps that belong to no group: switch commons and switches, and the fixed commands.
bool IsUngrouped(std::string_view token) {
    static constexpr std::string_view kTokens[] = {"COM", "WCM", "PCM", "BCM", "WED",
                                                   "POL", "BLK", "ST1", "ST2"};
    return std::find(std::begin(kTokens), std::end(kTokens), token) != std::end(kTokens);
}

// A word as "%s" reads it: blanks skipped, then up to the next blank. npos when none is left.
std::size_t ReadWord(std::string_view line, std::size_t& pos, std::string& word) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // On npos, pos has reached the line's end and word is left as it was; otherwise pos stops just
    // past the word.
    if (pos >= line.size()) return std::string_view::npos;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    word.assign(line.substr(start, pos - start));
    return start;
}

}  // namespace

CSequentialBuild::CSequentialBuild(Reporter report) : m_report(std::move(report)) {}

bool CSequentialBuild::ParseSqbLine(std::string_view line, SqbRow& row) {
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // "%d": an optional sign and at least one digit.
    std::size_t digits = pos;
    if (digits < line.size() && (line[digits] == '+' || line[digits] == '-')) ++digits;
    if (digits >= line.size() || !std::isdigit(static_cast<unsigned char>(line[digits]))) {
        return false;
    }
    long long number = 0;
    std::size_t end = digits;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
        // Digits accumulate with a clamp at INT32_MAX, so "99999999999" reads as 2147483647
        // instead of overflowing.
        number = std::min<long long>(number * 10 + (line[end] - '0'), INT32_MAX);
        ++end;
    }
    // line[pos] is the sign position, so a '-' negates the clamped value; " -12 @3 GPB 5" gives
    // number -12, token2 "@3", token3 "GPB" and rest " 5".
    row.number = static_cast<int32_t>(line[pos] == '-' ? -number : number);
    pos = end;
    if (ReadWord(line, pos, row.token2) == std::string_view::npos) return false;
    if (ReadWord(line, pos, row.token3) == std::string_view::npos) return false;
    // The rest keeps its leading blank, so token 3 and the rest give back the step line.
    row.rest.assign(line.substr(pos));
    // These marks are reset so that a row object passed in again starts with no group, no flag and
    // nothing written.
    row.group = 0;
    row.flag = 0;
    row.written = false;
    return true;
}

// Frees the working tables and nominal groups with their memory; m_order, m_newGroups and m_steps
// are left for the caller.
void CSequentialBuild::Release() {
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_wires.clear();
    m_wires.shrink_to_fit();
    m_recordGroups.clear();
}

bool CSequentialBuild::LoadSqbRows(const std::vector<std::string>& lines) {
    m_rows.reserve(std::min<std::size_t>(lines.size(), kMaxRows));
    for (const std::string& line : lines) {
        // The limit is checked before each line, so exactly kMaxRows lines load and one more fails
        // with this report.
        if (static_cast<int>(m_rows.size()) >= kMaxRows) {
            m_report(kError, 1,
                     "Maximum of " + std::to_string(kMaxRows) +
                         " lines exceeded loading sequential build file");
            return false;
        }
        SqbRow row;
        // A malformed line fails without a message of its own; OrderSequentialBuild reports the
        // file.
        if (!ParseSqbLine(line, row)) return false;
        m_rows.push_back(std::move(row));
    }
    return true;
}

bool CSequentialBuild::LoadWireList(const std::vector<std::string>& lines) {
    std::unordered_set<std::string> taken;
    m_wires.reserve(std::min<std::size_t>(lines.size(), kMaxRows));
    for (const std::string& line : lines) {
        std::size_t pos = 0;
        std::string name;
        if (static_cast<int>(m_wires.size()) >= kMaxRows) {
            m_report(kError, 1,
                     "Maximum of " + std::to_string(kMaxRows) +
                         " lines exceeded loading wire list file");
            return false;
        }
        // Only the first word of a CLF line counts, and a blank line fails the whole load.
        if (ReadWord(line, pos, name) == std::string_view::npos) return false;
        // A circuit traced twice is kept once; labels always stay.
        if (!IsLabel(name) && !taken.insert(name).second) continue;
        // Group and flag stay 0 until AssignWireListGroups fills them.
        m_wires.push_back(WireListRow{0, std::move(name), 0});
    }
    return true;
}

// A one-pass state machine: NBK and GPB open a new group, GPB to GPE encloses one, and outside a
// group each step joins the latest group until a BRK starts break mode, where every step is
// flagged and each further BRK opens the next number. Example: GPB, NET, GPE, X all get group 1,
// with the first three flagged (GPB because NET follows it, GPE because NET precedes it) and X
// unflagged.
void CSequentialBuild::AssignStepGroups() {
    int32_t counter = 0;
    bool inGroup = false;
    bool afterBreak = false;
    const std::size_t n = m_rows.size();
    for (std::size_t r = 0; r < n; ++r) {
        SqbRow& row = m_rows[r];
        const std::string& token = row.token3;
        // Ungrouped tokens keep group 0 and leave the state unchanged.
        if (IsUngrouped(token)) continue;
        if (token == "UNC") break;  // this row and every later one keep group 0
        if (token == "NBK") {
            row.group = ++counter;
            inGroup = false;
            afterBreak = false;
        } else if (token == "GPB") {
            afterBreak = false;
            row.group = ++counter;
            inGroup = true;
            if (r + 1 < n && m_rows[r + 1].token3 == "NET") row.flag = 1;
        } else if (inGroup) {
            if (token == "GPE") {
                inGroup = false;
                if (r > 0 && m_rows[r - 1].token3 == "NET") row.flag = 1;
            } else if (token == "NET") {
                row.flag = 1;
            }
            row.group = counter;
        } else if (!afterBreak) {
            if (token == "BRK") {
                row.group = ++counter;
                afterBreak = true;
                row.flag = 1;
            } else {
                // Before the first opener the counter is 0, so these steps stay in group 0.
                row.group = counter;
            }
        } else {
            if (token == "BRK") ++counter;
            row.group = counter;
            row.flag = 1;
        }
    }
}

// Each labelled step row must meet the identical label next in the wire list, and the wires traced
// under that label take the group and flag of the step at the label. Wire-list labels, label rows
// whose step is NBK and an END row reached after a label are marked gone and removed at the end in
// order. An END stops the walk and leaves later rows and wires in place.
bool CSequentialBuild::AssignWireListGroups() {
    const std::size_t rowCount = m_rows.size();
    const std::size_t wireCount = m_wires.size();
    std::vector<char> rowGone(rowCount, 0);
    std::vector<char> wireGone(wireCount, 0);
    auto nextLabel = [&](std::size_t from) {
        while (from < rowCount && !IsLabel(m_rows[from].token2)) ++from;
        return from;
    };
    std::size_t s = nextLabel(0);
    std::size_t w = 0;
    while (s < rowCount || w < wireCount) {
        // A walk that runs off either table has lost step with the other one.
        const std::string token2 = s < rowCount ? m_rows[s].token2 : std::string();
        const std::string name = w < wireCount ? m_wires[w].name : std::string();
        if (s >= rowCount || w >= wireCount || !IsLabel(token2) || token2 != name) {
            m_report(
                kError, 1,
                "Sync Error while doing sequential build " + token2 + " " + name + "- aborted");
            return false;
        }
        wireGone[w++] = 1;
        std::size_t at = s;
        // NBK only marks the start, and the step after it owns the wires. Example: "@1 NBK" (group
        // 1) followed by "- GPB" (group 2), with wires "@1", "W1", "W2", gives W1 and W2 group 2.
        if (m_rows[at].token3 == "NBK") rowGone[at++] = 1;
        if (at < rowCount && m_rows[at].token3 == "END") {
            rowGone[at] = 1;
            break;
        }
        // The wires traced after the label take the group of the step that now stands there.
        const SqbRow& owner = at < rowCount ? m_rows[at] : m_rows[s];
        while (w < wireCount && !IsLabel(m_wires[w].name)) {
            m_wires[w].group = owner.group;
            m_wires[w].flag = owner.flag;
            ++w;
        }
        s = nextLabel(at + 1);
    }
    // Kept entries move forward in place, so order is preserved and each table shrinks to what
    // stayed.
    std::size_t keep = 0;
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (rowGone[r]) continue;
        if (keep != r) m_rows[keep] = std::move(m_rows[r]);
        ++keep;
    }
    m_rows.resize(keep);
    keep = 0;
    for (std::size_t k = 0; k < wireCount; ++k) {
        if (wireGone[k]) continue;
        if (keep != k) m_wires[keep] = std::move(m_wires[k]);
        ++keep;
    }
    m_wires.resize(keep);
    return true;
}

int CSequentialBuild::OrderSequentialBuild(const std::vector<std::string>& sqbLines,
                                           const std::vector<std::string>& clfLines,
                                           const std::vector<std::string>& wireNames) {
    // The outputs are cleared first so every failure return leaves them empty.
    m_order.clear();
    m_newGroups.clear();
    m_steps.clear();
    Release();
    m_report(kStatus, 2, "Data is being ordered for Sequential Build");
    try {
        if (!LoadSqbRows(sqbLines)) {
            m_report(kError, 1, "Reading SQB File Data");
            Release();
            return -1;
        }
        if (!LoadWireList(clfLines)) {
            m_report(kError, 1, "Reading CLF File Data");
            Release();
            return -1;
        }
        m_report(kStatus, 4, "Assigning group numbers in sqb");
        AssignStepGroups();
        m_report(kStatus, 4, "Assigning group numbers in wire list");
        if (!AssignWireListGroups()) {
            Release();
            return -1;
        }
        m_report(kStatus, 4, "Assigning nominal group numbers to all wires in wires table");
        {
            // Each Wires record takes the group of the first wire-list row with its name, or 0
            // when it has none; the string_view keys point into m_wires, which is not changed
            // while the map lives.
            std::unordered_map<std::string_view, int32_t> firstGroup;
            for (const WireListRow& row : m_wires) firstGroup.try_emplace(row.name, row.group);
            m_recordGroups.assign(wireNames.size(), 0);
            for (std::size_t i = 0; i < wireNames.size(); ++i) {
                auto it = firstGroup.find(wireNames[i]);
                if (it != firstGroup.end()) m_recordGroups[i] = it->second;
            }
        }
        m_report(kStatus, 4, "Reordering the wires table to get groups in sequential order");
        ReorderWires(wireNames);
        WriteSteps(wireNames);
        m_report(kStatus, 4, "Assigning sequential group numbers to all wires in wires table");
        AssignSequentialGroups(wireNames);
    } catch (const std::bad_alloc&) {
        m_report(kError, kOutOfMemory, "Not enough memory for the Sequential Build Table");
        m_order.clear();
        m_newGroups.clear();
        m_steps.clear();
        Release();
        return -1;
    }
    // On success only the working tables go; WireOrder, WireGroups and TakeStepLines read the
    // rest.
    Release();
    return 1;
}

void CSequentialBuild::ReorderWires(const std::vector<std::string>& wireNames) {
    // Every move takes a record out of the part of the table not yet walked and puts it at
    // the end of the part already walked; the part not yet walked therefore keeps the
    // table's order, and each move is "take the first untaken record that ...".
    const int n = static_cast<int>(wireNames.size());
    std::unordered_map<std::string_view, int> firstRow;       // circuit -> first wire-list row
    std::unordered_map<int32_t, std::vector<int>> groupRows;  // group -> wire-list rows
    for (std::size_t k = 0; k < m_wires.size(); ++k) {
        firstRow.try_emplace(m_wires[k].name, static_cast<int>(k));
        groupRows[m_wires[k].group].push_back(static_cast<int>(k));
    }
    struct Cursor {
        std::vector<int> records;
        std::size_t next = 0;
    };
    std::unordered_map<std::string_view, Cursor> byName;
    std::unordered_map<int32_t, Cursor> byGroup;
    // byName and byGroup list records by ascending index, and a taken record stays taken, so each
    // cursor only moves forward and walks its list once over the whole loop.
    for (int i = 0; i < n; ++i) {
        byName[wireNames[static_cast<std::size_t>(i)]].records.push_back(i);
        byGroup[m_recordGroups[static_cast<std::size_t>(i)]].records.push_back(i);
    }
    std::vector<char> taken(static_cast<std::size_t>(n), 0);
    m_order.clear();
    m_order.reserve(static_cast<std::size_t>(n));
    auto take = [&](int record) {
        taken[static_cast<std::size_t>(record)] = 1;
        m_order.push_back(record);
    };
    auto firstUntaken = [&](Cursor& cursor) {
        while (cursor.next < cursor.records.size() &&
               taken[static_cast<std::size_t>(cursor.records[cursor.next])]) {
            ++cursor.next;
        }
        return cursor.next < cursor.records.size() ? cursor.records[cursor.next] : -1;
    };

    // head is the lowest untaken record; one exists while m_order is short of n, so the scan stays
    // in range.
    int head = 0;
    while (static_cast<int>(m_order.size()) < n) {
        while (taken[static_cast<std::size_t>(head)]) ++head;
        const int record = head;
        auto row = firstRow.find(wireNames[static_cast<std::size_t>(record)]);
        // A circuit with no wire-list row is placed where the walk meets it.
        if (row == firstRow.end()) {
            take(record);
            continue;
        }
        const WireListRow& k = m_wires[static_cast<std::size_t>(row->second)];
        // Example: records A, B, C, with C then A traced in unflagged group 2: at head A the group
        // yields C (record 2) and then A (record 0), so m_order starts 2, 0 and B follows.
        if (!k.flag) {
            // The group's wires in trace order, each the first of its name still to place.
            for (int member : groupRows[k.group]) {
                auto cursor = byName.find(m_wires[static_cast<std::size_t>(member)].name);
                if (cursor == byName.end()) continue;
                const int found = firstUntaken(cursor->second);
                if (found >= 0) take(found);
            }
            if (!taken[static_cast<std::size_t>(record)]) take(record);
        } else {
            // The record stays; the later records of its group gather right behind it.
            take(record);
            // byGroup is keyed by nominal group, which for this record's name equals k.group
            // because k is its first wire-list row.
            Cursor& group = byGroup[k.group];
            for (int found = firstUntaken(group); found >= 0; found = firstUntaken(group)) {
                take(found);
            }
        }
    }
}

// The step line goes out without its number and token 2.
void CSequentialBuild::Write(SqbRow& row) {
    m_steps.push_back(row.token3 + row.rest);
    row.written = true;
}

void CSequentialBuild::WriteSteps(const std::vector<std::string>& wireNames) {
    m_steps.clear();
    const std::size_t rowCount = m_rows.size();
    std::size_t r = 0;
    for (; r < rowCount; ++r) {
        // Rows before the first grouped step or UNC are copied in file order.
        if (m_rows[r].group != 0 || m_rows[r].token3 == "UNC") break;
        m_steps.push_back(m_rows[r].token3 + m_rows[r].rest);
    }
    // The written marks are cleared so that the group passes below start fresh.
    for (SqbRow& row : m_rows) row.written = false;

    m_report(kStatus, 4, "Debug - outputing wires with new build order based upon wire table");
    // Look-ups over the reordered table: rows by group and by token 2, and records by name.
    std::unordered_map<int32_t, std::vector<std::size_t>> rowsOfGroup;
    std::unordered_map<std::string_view, std::vector<std::size_t>> rowsOfToken;
    for (std::size_t i = 0; i < rowCount; ++i) {
        rowsOfGroup[m_rows[i].group].push_back(i);
        rowsOfToken[m_rows[i].token2].push_back(i);
    }
    const std::size_t n = m_order.size();
    std::unordered_map<std::string_view, std::size_t> firstPosition;
    std::unordered_map<int32_t, std::vector<std::size_t>> positionsOfGroup;
    std::unordered_map<std::string_view, int> firstRow;
    std::unordered_map<int32_t, std::vector<int>> wireRowsOfGroup;
    for (std::size_t k = 0; k < m_wires.size(); ++k) {
        firstRow.try_emplace(m_wires[k].name, static_cast<int>(k));
        wireRowsOfGroup[m_wires[k].group].push_back(static_cast<int>(k));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int record = m_order[i];
        firstPosition.try_emplace(wireNames[static_cast<std::size_t>(record)], i);
        positionsOfGroup[m_recordGroups[static_cast<std::size_t>(record)]].push_back(i);
    }
    // placed marks positions whose group's steps are already out.
    std::vector<char> placed(n, 0);
    static const std::vector<std::size_t> kNone;
    // An absent key yields the shared empty list instead of inserting an entry.
    auto rowsIn = [](const auto& map, const auto& key) -> const std::vector<std::size_t>& {
        auto it = map.find(key);
        return it == map.end() ? kNone : it->second;
    };

    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i]) continue;
        const std::string& name = wireNames[static_cast<std::size_t>(m_order[i])];
        auto row = firstRow.find(name);
        if (row == firstRow.end()) continue;
        const WireListRow& k = m_wires[static_cast<std::size_t>(row->second)];
        const std::vector<std::size_t>& groupRowsList = rowsIn(rowsOfGroup, k.group);
        // An unflagged group writes all its steps in file order.
        if (!k.flag) {
            for (std::size_t r2 : groupRowsList) Write(m_rows[r2]);
        } else {
            // A flagged group writes its first step, then the steps whose token 2 names each wire
            // of the group from this position on, and finally any step of the group still
            // unwritten.
            if (!groupRowsList.empty()) Write(m_rows[groupRowsList.front()]);
            // The steps of each wire of the group, in the order of the Wires table.
            for (std::size_t p : positionsOfGroup[k.group]) {
                if (p < i) continue;
                const std::string& wire = wireNames[static_cast<std::size_t>(m_order[p])];
                for (std::size_t r2 : rowsIn(rowsOfToken, std::string_view(wire))) {
                    Write(m_rows[r2]);
                }
            }
            for (std::size_t r2 : groupRowsList) {
                if (!m_rows[r2].written) Write(m_rows[r2]);
            }
        }
        // Each circuit traced in the group marks its first position placed, so later records of
        // the group do not write the group again.
        for (int member : wireRowsOfGroup[k.group]) {
            auto p = firstPosition.find(m_wires[static_cast<std::size_t>(member)].name);
            if (p != firstPosition.end()) placed[p->second] = 1;
        }
    }

    // Step groups that no wire carries are written after the wire-ordered ones.
    std::unordered_set<int32_t> wireGroups(m_recordGroups.begin(), m_recordGroups.end());
    std::size_t r2 = 0;
    while (r2 < rowCount) {
        const int32_t g = m_rows[r2].group;
        if (g == 0 || wireGroups.count(g) != 0) {
            ++r2;
            continue;
        }
        m_report(kWarning, 4, "Found non wire group " + std::to_string(g));
        const std::vector<std::size_t>& list = rowsIn(rowsOfGroup, g);
        std::size_t last = r2;
        // Example: group 7 on rows 10, 11 and 14 with r2 at 10 writes rows 10, 11 and 14 and
        // resumes at 15.
        for (auto it = std::lower_bound(list.begin(), list.end(), r2); it != list.end(); ++it) {
            Write(m_rows[*it]);
            last = *it;
        }
        r2 = last + 1;
    }
    for (SqbRow& row : m_rows) {
        // UNC rows come last; the rows after UNC keep group 0, and only the UNC rows are written
        // here.
        if (row.group == 0 && row.token3 == "UNC") Write(row);
    }
}

// Numbers groups 1, 2, ... as they appear along m_order, rising whenever a position's group
// differs from the last group seen. Positions whose circuit has no wire-list row get 0 and do not
// change the last group seen. Example: groups 5, 5, none, 5, 2 give 1, 1, 0, 1, 2.
void CSequentialBuild::AssignSequentialGroups(const std::vector<std::string>& wireNames) {
    std::unordered_map<std::string_view, int32_t> groupOfName;
    for (const WireListRow& row : m_wires) groupOfName.try_emplace(row.name, row.group);
    m_newGroups.assign(m_order.size(), 0);
    uint16_t running = 0;
    int32_t previous = 0;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        auto it = groupOfName.find(wireNames[static_cast<std::size_t>(m_order[i])]);
        if (it == groupOfName.end()) continue;  // no wire-list row: group 0
        if (it->second != previous) {
            ++running;
            previous = it->second;
        }
        m_newGroups[i] = running;
    }
}

}  // namespace wvcomp
