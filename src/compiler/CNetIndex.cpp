/*
 * Answers the compile tables' key lookups from per-table hash indexes, all built together on the
 * first query. Build gives each table an accessor that writes key field k of row i as text, with
 * numbers as decimal text. Each Find or walk method builds a query whose terms follow that same
 * field order, then asks the matching index. The pin table is indexed twice: once without its
 * "*UNC*" rows for wired lookups, and once whole. The index holds only a reference to the tables,
 * and every accessor captures a pointer to them, so the tables must outlive the index.
 */
#include "compiler/CNetIndex.h"

#include <string>

namespace wvcomp {

namespace {

// Overwrites out rather than appending, so earlier contents of the buffer never leak into a key.
void PutNumber(std::string& out, long long value) { out = std::to_string(value); }

}  // namespace

// The counts come straight from the tables and do not build the index.
int CNetIndex::PinCount() const { return tables_.Pins.Count(); }
int CNetIndex::SpliceCount() const { return tables_.Splices.Count(); }
int CNetIndex::DeviceCount() const { return tables_.Devices.Count(); }
int CNetIndex::GroupCount() const { return tables_.Groups.Count(); }
int CNetIndex::FixtureCount() const { return tables_.Fixture.Count(); }

// The field accessors capture the table pointers; the tables do not change while the
// phases of a netlist run (only the resolved flags, which are no keys).
void CNetIndex::Build() {
    // Set first, so no Find calls Build twice; Build itself runs no queries.
    built_ = true;
    const CCompileTables* t = &tables_;
    auto pinField = [t](int i, int k, std::string& out) {
        const PinRecord& r = t->Pins[i];
        out = k == 0 ? r.block : k == 1 ? r.pin : r.cirNum;
    };
    // The key order block, pin, circuit matches the Query order in FindPinEntry and
    // WiredPinsOfCavity. The extra predicate keeps "*UNC*" rows out of this index only.
    wiredPins_.Reset(t->Pins.Count(), 3, pinField,
                     [t](int i) { return t->Pins[i].cirNum != kUnconnected; });
    // The same accessor without the predicate, so FindPinByCircuit also sees unconnected rows.
    allPins_.Reset(t->Pins.Count(), 3, pinField);
    // Splice keys: the splice number as decimal text, then the circuit, as FindSpliceEntry and
    // SplicesOfNumber query them.
    splices_.Reset(t->Splices.Count(), 2, [t](int i, int k, std::string& out) {
        const SpliceRecord& r = t->Splices[i];
        if (k == 0) {
            PutNumber(out, r.splNum);
        } else {
            out = r.cirNum;
        }
    });
    // Five keys in the order type, number, side1, side2, parameter, the order FindComponentEntry
    // queries them in.
    devices_.Reset(t->Devices.Count(), 5, [t](int i, int k, std::string& out) {
        const DeviceRecord& r = t->Devices[i];
        switch (k) {
            case 0:
                out = r.devType;
                break;
            case 1:
                PutNumber(out, r.devNumber);
                break;
            case 2:
                out = r.side1;
                break;
            case 3:
                out = r.side2;
                break;
            default:
                PutNumber(out, r.paramNumber);
                break;
        }
    });
    // Six keys: group, block, pin, colour flag, base, stripe. GroupsOfText fixes only the first
    // and leaves the other five as Any.
    groups_.Reset(t->Groups.Count(), 6, [t](int i, int k, std::string& out) {
        const GroupRecord& r = t->Groups[i];
        switch (k) {
            case 0:
                out = r.group;
                break;
            case 1:
                out = r.block;
                break;
            case 2:
                out = r.pin;
                break;
            case 3:
                PutNumber(out, r.colorFlag);
                break;
            case 4:
                out = r.baseColor;
                break;
            default:
                out = r.stripeColor;
                break;
        }
    });
    // Point first, then block and pin; FixtureOfBlock queries Any, block, Any against this order.
    fixture_.Reset(t->Fixture.Count(), 3, [t](int i, int k, std::string& out) {
        const FixtureRecord& r = t->Fixture[i];
        if (k == 0) {
            PutNumber(out, r.point);
        } else {
            out = k == 1 ? r.block : r.pin;
        }
    });
    // Block, index, return and common; the fixture phases look a pin up as return or as common by
    // leaving the other field empty.
    switches_.Reset(t->Switches.Count(), 4, [t](int i, int k, std::string& out) {
        const SwitchRecord& r = t->Switches[i];
        switch (k) {
            case 0:
                out = r.block;
                break;
            case 1:
                PutNumber(out, r.iIndex);
                break;
            case 2:
                out = r.swReturn;
                break;
            default:
                out = r.swCommon;
                break;
        }
    });
    // Six connector keys, with the numbers as decimal text, in FindConnectorEntry's query order.
    connectors_.Reset(t->Connectors.Count(), 6, [t](int i, int k, std::string& out) {
        const ConnectorRecord& r = t->Connectors[i];
        switch (k) {
            case 0:
                out = r.block;
                break;
            case 1:
                PutNumber(out, r.numPins);
                break;
            case 2:
                PutNumber(out, r.numSwitches);
                break;
            case 3:
                out = r.gridLocation;
                break;
            case 4:
                PutNumber(out, r.lampBoard);
                break;
            default:
                PutNumber(out, r.lampPoint);
                break;
        }
    });
    // Circuit, colour flag, base, stripe; the fixture output fixes only the circuit.
    wires_.Reset(t->Wires.Count(), 4, [t](int i, int k, std::string& out) {
        const WireRecord& r = t->Wires[i];
        switch (k) {
            case 0:
                out = r.cirNum;
                break;
            case 1:
                PutNumber(out, r.colorFlag);
                break;
            case 2:
                out = r.baseColor;
                break;
            default:
                out = r.stripeColor;
                break;
        }
    });
    // One key per colour row: its text.
    colors_.Reset(t->Colors.Count(), 1,
                  [t](int i, int, std::string& out) { out = t->Colors[i].colorText; });
}

int CNetIndex::FindPinEntry(std::string_view block, std::string_view pin, std::string_view cirNum,
                            int start, int end, int exclude) {
    if (!built_) Build();
    // A "*UNC*" row never answers here, even when the circuit is given exactly.
    return wiredPins_.First(CKeyIndex::Query().Text(block).Text(pin).Text(cirNum), start, end,
                            exclude);
}

int CNetIndex::FindPinByCircuit(std::string_view block, std::string_view pin,
                                std::string_view cirNum, int start, int end, int exclude) {
    if (!built_) Build();
    return allPins_.First(CKeyIndex::Query().Text(block).Text(pin).Text(cirNum), start, end,
                          exclude);
}

int CNetIndex::FindSpliceEntry(long long splNum, std::string_view cirNum, int start, int end,
                               int exclude) {
    if (!built_) Build();
    return splices_.First(CKeyIndex::Query().Number(splNum).Text(cirNum), start, end, exclude);
}

int CNetIndex::FindComponentEntry(std::string_view devType, long long devNumber,
                                  std::string_view side1, std::string_view side2,
                                  long long paramNumber, int start, int end, int exclude) {
    if (!built_) Build();
    return devices_.First(
        CKeyIndex::Query().Text(devType).Number(devNumber).Text(side1).Text(side2).Number(
            paramNumber),
        start, end, exclude);
}

int CNetIndex::FindGroupEntry(std::string_view group, std::string_view block, std::string_view pin,
                              long long colorFlag, std::string_view baseColor,
                              std::string_view stripeColor, int start, int end, int exclude) {
    if (!built_) Build();
    return groups_.First(
        CKeyIndex::Query().Text(group).Text(block).Text(pin).Number(colorFlag).Text(baseColor).Text(
            stripeColor),
        start, end, exclude);
}

int CNetIndex::FindFixturePoint(long long point, std::string_view block, std::string_view pin,
                                int start, int end, int exclude) {
    if (!built_) Build();
    return fixture_.First(CKeyIndex::Query().Number(point).Text(block).Text(pin), start, end,
                          exclude);
}

int CNetIndex::FindSwitchEntry(std::string_view block, long long iIndex, std::string_view swReturn,
                               std::string_view swCommon, int start, int end, int exclude) {
    if (!built_) Build();
    return switches_.First(
        CKeyIndex::Query().Text(block).Number(iIndex).Text(swReturn).Text(swCommon), start, end,
        exclude);
}

int CNetIndex::FindConnectorEntry(std::string_view block, long long numPins, long long numSwitches,
                                  std::string_view gridLocation, long long lampBoard,
                                  long long lampPoint, int start, int end) {
    if (!built_) Build();
    // -1 is passed as the excluded index, so no row in the range is left out.
    return connectors_.First(CKeyIndex::Query()
                                 .Text(block)
                                 .Number(numPins)
                                 .Number(numSwitches)
                                 .Text(gridLocation)
                                 .Number(lampBoard)
                                 .Number(lampPoint),
                             start, end, -1);
}

int CNetIndex::FindWireEntry(std::string_view cirNum, long long colorFlag,
                             std::string_view baseColor, std::string_view stripeColor, int start,
                             int end, int exclude) {
    if (!built_) Build();
    return wires_.First(
        CKeyIndex::Query().Text(cirNum).Number(colorFlag).Text(baseColor).Text(stripeColor), start,
        end, exclude);
}

int CNetIndex::ColorNumber(std::string_view text) {
    // Returns before the lookup, because an empty text term would act as a wildcard and match the
    // first colour, answering 1 instead of 0.
    if (text.empty()) return 0;
    if (!built_) Build();
    const int i = colors_.First(CKeyIndex::Query().Text(text), -1);
    // Index 0 becomes colour number 1; no match (-1) becomes 0.
    return i < 0 ? 0 : i + 1;
}

const std::vector<int>& CNetIndex::WiredPinsOfCavity(std::string_view block, std::string_view pin) {
    if (!built_) Build();
    // The circuit term is Any, so every wired pin at this block and pin comes back in table order.
    return wiredPins_.Matches(CKeyIndex::Query().Text(block).Text(pin).Any());
}

const std::vector<int>& CNetIndex::SplicesOfNumber(long long splNum) {
    if (!built_) Build();
    // Every splice row with this number, whatever its circuit.
    return splices_.Matches(CKeyIndex::Query().Number(splNum).Any());
}

const std::vector<int>& CNetIndex::GroupsOfText(std::string_view group) {
    if (!built_) Build();
    return groups_.Matches(CKeyIndex::Query().Text(group).Any().Any().Any().Any().Any());
}

const std::vector<int>& CNetIndex::FixtureOfBlock(std::string_view block) {
    if (!built_) Build();
    return fixture_.Matches(CKeyIndex::Query().Any().Text(block).Any());
}

}  // namespace wvcomp
