#pragma once

#include <string_view>
#include <vector>

#include "compiler/CCompileTables.h"
#include "compiler/CKeyIndex.h"

namespace wvcomp {

// The shared lookups of the compile tables for the net phases, with the same keys, wildcards
// (empty text, negative number) and first-in-table-order answers as the linear lookups, but
// answered from hash indexes: a netlist of thousands of wires stays linear.
// Each Find takes a range [start, end) and an excluded index; callers that exclude nothing
// give the table's count.
class CNetIndex {
public:
    static constexpr std::string_view kUnconnected = "*UNC*";

    // Indexes over the tables as they are now; each is built on first use. The tables must
    // not change while the index is in use (the phases change only resolved flags).
    explicit CNetIndex(const CCompileTables& tables) : tables_(tables) {}
    bool Over(const CCompileTables& tables) const { return &tables_ == &tables; }

    int PinCount() const;
    int SpliceCount() const;
    int DeviceCount() const;
    int GroupCount() const;
    int FixtureCount() const;

    // Pins: "*UNC*" rows never match.
    int FindPinEntry(std::string_view block, std::string_view pin, std::string_view cirNum,
                     int start, int end, int exclude);
    // Pins, "*UNC*" rows included.
    int FindPinByCircuit(std::string_view block, std::string_view pin, std::string_view cirNum,
                         int start, int end, int exclude);
    int FindSpliceEntry(long long splNum, std::string_view cirNum, int start, int end, int exclude);
    int FindComponentEntry(std::string_view devType, long long devNumber, std::string_view side1,
                           std::string_view side2, long long paramNumber, int start, int end,
                           int exclude);
    int FindGroupEntry(std::string_view group, std::string_view block, std::string_view pin,
                       long long colorFlag, std::string_view baseColor,
                       std::string_view stripeColor, int start, int end, int exclude);
    int FindFixturePoint(long long point, std::string_view block, std::string_view pin, int start,
                         int end, int exclude);
    int FindSwitchEntry(std::string_view block, long long iIndex, std::string_view swReturn,
                        std::string_view swCommon, int start, int end, int exclude);
    // No excluded index, as in the table's own lookup.
    int FindConnectorEntry(std::string_view block, long long numPins, long long numSwitches,
                           std::string_view gridLocation, long long lampBoard, long long lampPoint,
                           int start, int end);
    int FindWireEntry(std::string_view cirNum, long long colorFlag, std::string_view baseColor,
                      std::string_view stripeColor, int start, int end, int exclude);
    // 1-based position of the first colour with exactly this text; 0 when none or empty.
    int ColorNumber(std::string_view text);

    // Every match in table order, for the walks that visit "each other record with ...".
    const std::vector<int>& WiredPinsOfCavity(std::string_view block, std::string_view pin);
    const std::vector<int>& SplicesOfNumber(long long splNum);
    const std::vector<int>& GroupsOfText(std::string_view group);
    const std::vector<int>& FixtureOfBlock(std::string_view block);

private:
    void Build();

    const CCompileTables& tables_;
    bool built_ = false;
    CKeyIndex wiredPins_;
    CKeyIndex allPins_;
    CKeyIndex splices_;
    CKeyIndex devices_;
    CKeyIndex groups_;
    CKeyIndex fixture_;
    CKeyIndex switches_;
    CKeyIndex connectors_;
    CKeyIndex wires_;
    CKeyIndex colors_;
};

}  // namespace wvcomp
