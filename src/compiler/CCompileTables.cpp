/*
 * Fills the control's record tables one record per Add* call and answers the lookups the phases
 * share. Each Add* builds a record, copies its texts through TrimmedCopy with that record's
 * field-size constant, and hands the record to Append. Append announces the table on its first
 * record and answers 999 after an out-of-memory report when the table refuses the record. Circuits
 * and groups also register their colours in the Colors run table. Every Find* lookup runs through
 * Scan, where an empty text key or a negative number key matches anything.
 */
#include "compiler/CCompileTables.h"

#include "compiler/CMessageReporter.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// An empty key is a wildcard; any other key must equal the stored, already trimmed field exactly,
// case included.
bool TextKey(std::string_view key, const std::string& field) { return key.empty() || key == field; }

// For example, colorFlag key -1 matches records flagged -1 or 1, while key 1 matches only records
// that had a base colour.
bool NumberKey(int32_t key, int32_t field) { return key < 0 || key == field; }

// Scans [start, end) of a table, skipping `excluded`, for the first record `match` accepts.
template <class R, class Match>
int Scan(const CRecordTable<R>& table, int start, int end, int excluded, Match match) {
    // The range is clamped to the table, so start -5 scans from 0 and an end past Count() stops at
    // Count(). When start >= end the loop never runs and the answer is -1.
    if (start < 0) start = 0;
    if (end > table.Count()) end = table.Count();
    for (int i = start; i < end; ++i) {
        // An excluded index of -1 or Count() never equals a scanned index, which is why callers
        // that skip nothing pass one of these.
        if (i != excluded && match(table[i])) return i;
    }
    return -1;
}

}  // namespace

template <class R>
int32_t CCompileTables::Append(CRecordTable<R>& table, const char* statusText, const char* oomText,
                               R&& record) {
    // The emptiness is read before the append, so the status text appears once each time a table
    // goes from empty to one record. After a Clear it appears again on the next fill.
    const bool wasEmpty = table.Empty();
    if (!table.Append(std::move(record))) {
        msg_.ReportError(kLevelOutOfMemory, oomText);
        // No record is stored on this path, and the caller gets 999 instead of 0.
        return 999;
    }
    if (wasEmpty) msg_.ReportStatus(2, statusText);
    return 0;
}

// The devType argument is not used. The same name fills both name and code, each cut by its own
// field-size constant.
int32_t CCompileTables::AddDeviceType(std::string_view name, std::string_view /*devType*/,
                                      std::string_view side1Desc, std::string_view side2Desc) {
    DeviceTypeRecord r;
    r.name = TrimmedCopy(name, DeviceTypeRecord::kName);
    r.code = TrimmedCopy(name, DeviceTypeRecord::kCode);
    r.side1Desc = TrimmedCopy(side1Desc, DeviceTypeRecord::kSideDesc);
    r.side2Desc = TrimmedCopy(side2Desc, DeviceTypeRecord::kSideDesc);
    return Append(DeviceTypes, "Loading Component Types Table",
                  "Not enough memory available for Component Type Table", std::move(r));
}

int32_t CCompileTables::AddDevice(std::string_view devType, int32_t devNumber,
                                  std::string_view side1, std::string_view side2,
                                  int32_t paramNumber) {
    DeviceRecord r;
    r.devType = TrimmedCopy(devType, DeviceRecord::kDevType);
    r.devNumber = devNumber;
    r.side1 = TrimmedCopy(side1, DeviceRecord::kSide);
    r.side2 = TrimmedCopy(side2, DeviceRecord::kSide);
    // The parameter number is stored as given; lookups by FindComponentEntry treat a negative one
    // in the key as a wildcard.
    r.paramNumber = paramNumber;
    return Append(Devices, "Loading Components Table",
                  "Not enough memory available for Component Type Table", std::move(r));
}

int32_t CCompileTables::AddSeqInstruction(std::string_view instruction, int32_t parmType,
                                          int32_t parmLower, int32_t parmUpper,
                                          std::string_view desc) {
    SeqInstructionRecord r;
    // The instruction is stored upper case; FindSeqInstruction compares ignoring case anyway.
    r.instruction = ToUpper(TrimmedCopy(instruction, SeqInstructionRecord::kInstruction));
    r.parmType = parmType;
    r.parmLower = parmLower;
    r.parmUpper = parmUpper;
    r.desc = TrimmedCopy(desc, SeqInstructionRecord::kDesc);
    return Append(SeqInstructions, "Loading Sequence Instructions Table",
                  "Not enough memory available for Sequence Table", std::move(r));
}

int32_t CCompileTables::AddColor(std::string_view colorText) {
    // An empty colour text adds nothing, answers 0 and shows no status text.
    if (colorText.empty()) return 0;
    for (const ColorRecord& c : Colors) {
        if (c.colorText == colorText) return 0;  // compared with the argument as given
    }
    ColorRecord r;
    r.colorText = TrimmedCopy(colorText, ColorRecord::kColorText);
    // A blank text would make a colour record without a string in the program.
    if (r.colorText.empty()) return 0;
    // Colours are numbered from 1 in the order they are first added: the third distinct colour
    // gets 3.
    r.number = static_cast<uint16_t>(Colors.Count() + 1);
    return Append(Colors, "Loading Wire Colors Table",
                  "Not enough memory available for Color Table", std::move(r));
}

int32_t CCompileTables::AddCircuit(std::string_view cirNum, std::string_view baseColor,
                                   std::string_view stripeColor, int32_t group) {
    WireRecord r;
    r.cirNum = TrimmedCopy(cirNum, WireRecord::kText);
    // The flag is taken from the untrimmed base colour: -1 when none was given, 1 otherwise. This
    // lets FindWireEntry select coloured or uncoloured wires by number key.
    r.colorFlag = baseColor.empty() ? -1 : 1;
    r.baseColor = TrimmedCopy(baseColor, WireRecord::kText);
    r.stripeColor = TrimmedCopy(stripeColor, WireRecord::kText);
    r.group = static_cast<uint16_t>(group);
    int32_t rc = Append(Wires, "Loading Wires Table", "Not enough memory available for Wires Table",
                        std::move(r));
    // Colours are registered only after the wire record is stored. AddColor's own result is not
    // checked, so a failure there is reported but this call still answers 0.
    if (rc != 0) return rc;
    AddColor(baseColor);
    AddColor(stripeColor);
    return 0;
}

int32_t CCompileTables::AddEndpoint(std::string_view block, std::string_view pin,
                                    std::string_view cirNum) {
    PinRecord r;
    r.block = TrimmedCopy(block, PinRecord::kText);
    r.pin = TrimmedCopy(pin, PinRecord::kText);
    r.cirNum = TrimmedCopy(cirNum, PinRecord::kText);
    return Append(Pins, "Loading Pins Table", "Not enough memory available for Pins Table",
                  std::move(r));
}

int32_t CCompileTables::AddSplice(int32_t splNum, std::string_view cirNum) {
    SpliceRecord r;
    r.splNum = splNum;
    r.cirNum = TrimmedCopy(cirNum, SpliceRecord::kCirNum);
    return Append(Splices, "Loading Splices Table", "Not enough memory available for Splice Table",
                  std::move(r));
}

int32_t CCompileTables::AddBlock(std::string_view block, int32_t numPins, int32_t numSwitches,
                                 int32_t lampBoard, int32_t lampPoint,
                                 std::string_view gridLocation) {
    ConnectorRecord r;
    r.block = TrimmedCopy(block, ConnectorRecord::kBlock);
    r.numPins = numPins;
    r.numSwitches = numSwitches;
    r.gridLocation = TrimmedCopy(gridLocation, ConnectorRecord::kGridLocation);
    r.lampBoard = lampBoard;
    r.lampPoint = lampPoint;
    return Append(Connectors, "Loading Connectors Table",
                  "Not enough memory available for connector Table", std::move(r));
}

int32_t CCompileTables::AddAssignment(int32_t boardNum, int32_t pointNum, std::string_view block,
                                      std::string_view pin) {
    FixtureRecord r;
    // The board number times 128 is cut to 16 signed bits before the point number is added. For
    // boards 0 to 255 this is plain board * 128 + point: board 3, point 5 gives 384 + 5 = 389.
    const auto board16 = static_cast<int16_t>(static_cast<uint32_t>(boardNum) * 128u);
    r.point = static_cast<int32_t>(static_cast<uint32_t>(int32_t{board16}) +
                                   static_cast<uint32_t>(pointNum));
    r.block = TrimmedCopy(block, FixtureRecord::kText);
    r.pin = TrimmedCopy(pin, FixtureRecord::kText);
    return Append(Fixture, "Loading Fixture Table", "Not enough memory available for Fixture Table",
                  std::move(r));
}

int32_t CCompileTables::AddGroup(std::string_view group, std::string_view block,
                                 std::string_view pin, std::string_view baseColor,
                                 std::string_view stripeColor) {
    GroupRecord r;
    r.group = TrimmedCopy(group, GroupRecord::kGroup);
    r.block = TrimmedCopy(block, GroupRecord::kText);
    r.pin = TrimmedCopy(pin, GroupRecord::kText);
    // This follows the same rule as AddCircuit: -1 when the group came without a base colour, 1
    // otherwise, and the colours are registered only after the record is stored.
    r.colorFlag = baseColor.empty() ? -1 : 1;
    r.baseColor = TrimmedCopy(baseColor, GroupRecord::kText);
    r.stripeColor = TrimmedCopy(stripeColor, GroupRecord::kText);
    int32_t rc = Append(Groups, "Loading Groups Table",
                        "Not enough memory available for group Table", std::move(r));
    if (rc != 0) return rc;
    AddColor(baseColor);
    AddColor(stripeColor);
    return 0;
}

int32_t CCompileTables::AddParameter(float driveVoltage, float upperThreshold, float lowerThreshold,
                                     float sinkCurrent) {
    // The values are stored in the order drive, upper, lower, sink, the same order the program
    // header's parameter sets use.
    ParameterRecord r{driveVoltage, upperThreshold, lowerThreshold, sinkCurrent};
    return Append(Parameters, "Loading Test Parameters Table",
                  "Not enough memory available for test parameter Table", std::move(r));
}

int32_t CCompileTables::AddSequence(std::string_view instruction, std::string_view parameter) {
    SequenceRecord r;
    r.instruction = TrimmedCopy(instruction, SequenceRecord::kInstruction);
    r.parameter = TrimmedCopy(parameter, SequenceRecord::kParameter);
    return Append(Sequence, "Loading Sequence Table",
                  "Not enough memory available for Sequence Table", std::move(r));
}

int32_t CCompileTables::AddMacro(std::string_view name, std::string_view instruction,
                                 std::string_view parameter) {
    MacroRecord r;
    r.name = TrimmedCopy(name, MacroRecord::kName);
    r.instruction = TrimmedCopy(instruction, MacroRecord::kInstruction);
    r.parameter = TrimmedCopy(parameter, MacroRecord::kParameter);
    return Append(Macros, "Loading Sequence Macros Table",
                  "Not enough memory available for Sequence Macro Table", std::move(r));
}

int32_t CCompileTables::AddSwitch(std::string_view block, std::string_view swReturn,
                                  std::string_view swCommon, int16_t iIndex) {
    SwitchRecord r;
    r.block = TrimmedCopy(block, SwitchRecord::kText);
    r.iIndex = iIndex;
    r.swReturn = TrimmedCopy(swReturn, SwitchRecord::kText);
    r.swCommon = TrimmedCopy(swCommon, SwitchRecord::kText);
    return Append(Switches, "Loading Switches Table",
                  "Not enough memory available for Switches Table", std::move(r));
}

int32_t CCompileTables::AddMessage(std::string_view msgID, std::string_view msg) {
    // The number comes from LeadingInt of the ID text and is cut to 16 bits before the record is
    // built.
    return AddMessageNumber(static_cast<uint16_t>(LeadingInt(msgID)), msg);
}

int32_t CCompileTables::AddMessageNumber(uint16_t number, std::string_view msg) {
    MessageRecord r;
    r.number = number;
    r.msg = TrimmedCopy(msg, MessageRecord::kMsg);
    return Append(Messages, "Loading Messages Table",
                  "Not enough memory available for Message Table", std::move(r));
}

int32_t CCompileTables::AddReversible(int32_t revNum, std::string_view block1,
                                      std::string_view pin1, std::string_view block2,
                                      std::string_view pin2) {
    ReversibleRecord r;
    // The number keeps only its low 16 bits, read as signed: 40000 becomes 40000 - 65536 = -25536.
    r.revNum = static_cast<int16_t>(static_cast<uint16_t>(revNum));
    r.block1 = TrimmedCopy(block1, ReversibleRecord::kText);
    r.pin1 = TrimmedCopy(pin1, ReversibleRecord::kText);
    r.block2 = TrimmedCopy(block2, ReversibleRecord::kText);
    r.pin2 = TrimmedCopy(pin2, ReversibleRecord::kText);
    return Append(Reversibles, "Loading Reversibles Table",
                  "Not enough memory available for Reversible Table", std::move(r));
}

int32_t CCompileTables::AddCode(std::string_view command, std::string_view parameters) {
    CodeRecord r;
    r.Command = TrimmedCopy(command, CodeRecord::kCommand);
    r.Parameters = TrimmedCopy(parameters, CodeRecord::kParameters);
    return Append(Codes, "Loading Manual Netlists Table",
                  "Not enough memory available for Manual Netlist Table", std::move(r));
}

// The Wires cursor returns to 0 along with the tables, so GetCircuit starts from the first wire of
// the next netlist.
void CCompileTables::ResetNetlistTables() {
    Connectors.Clear();
    Switches.Clear();
    Fixture.Clear();
    Codes.Clear();
    Devices.Clear();
    Wires.Clear();
    Pins.Clear();
    Splices.Clear();
    Groups.Clear();
    Reversibles.Clear();
    WireCursor = 0;
}

void CCompileTables::ResetRunTables() {
    DeviceTypes.Clear();
    SeqInstructions.Clear();
    Colors.Clear();
    Parameters.Clear();
    Sequence.Clear();
    Macros.Clear();
    Messages.Clear();
}

void CCompileTables::ResetAll() {
    ResetRunTables();
    ResetNetlistTables();
}

int CCompileTables::FindWireEntry(int start, int end, int excluded, std::string_view cirNum,
                                  int32_t colorFlag, std::string_view baseColor,
                                  std::string_view stripeColor) const {
    return Scan(Wires, start, end, excluded, [&](const WireRecord& r) {
        return TextKey(cirNum, r.cirNum) && NumberKey(colorFlag, r.colorFlag) &&
               TextKey(baseColor, r.baseColor) && TextKey(stripeColor, r.stripeColor);
    });
}

int CCompileTables::FindPinEntry(int start, int end, int excluded, std::string_view block,
                                 std::string_view pin, std::string_view cirNum) const {
    return Scan(Pins, start, end, excluded, [&](const PinRecord& r) {
        // Unlike FindPinByCircuit below, a pin whose circuit is "*UNC*" is skipped here even when
        // the circuit key is "*UNC*" itself.
        return r.cirNum != "*UNC*" && TextKey(block, r.block) && TextKey(pin, r.pin) &&
               TextKey(cirNum, r.cirNum);
    });
}

int CCompileTables::FindPinByCircuit(int start, int end, int excluded, std::string_view block,
                                     std::string_view pin, std::string_view cirNum) const {
    return Scan(Pins, start, end, excluded, [&](const PinRecord& r) {
        return TextKey(block, r.block) && TextKey(pin, r.pin) && TextKey(cirNum, r.cirNum);
    });
}

int CCompileTables::FindComponentEntry(int start, int end, int excluded, std::string_view devType,
                                       int32_t devNumber, std::string_view side1,
                                       std::string_view side2, int32_t paramNumber) const {
    return Scan(Devices, start, end, excluded, [&](const DeviceRecord& r) {
        return TextKey(devType, r.devType) && NumberKey(devNumber, r.devNumber) &&
               TextKey(side1, r.side1) && TextKey(side2, r.side2) &&
               NumberKey(paramNumber, r.paramNumber);
    });
}

int CCompileTables::FindSpliceEntry(int start, int end, int excluded, int32_t splNum,
                                    std::string_view cirNum) const {
    return Scan(Splices, start, end, excluded, [&](const SpliceRecord& r) {
        return NumberKey(splNum, r.splNum) && TextKey(cirNum, r.cirNum);
    });
}

int CCompileTables::FindConnectorEntry(int start, int end, std::string_view block, int32_t numPins,
                                       int32_t numSwitches, std::string_view gridLocation,
                                       int32_t lampBoard, int32_t lampPoint) const {
    // This lookup has no excluded parameter; -1 is passed so no index is skipped.
    return Scan(Connectors, start, end, -1, [&](const ConnectorRecord& r) {
        return TextKey(block, r.block) && NumberKey(numPins, r.numPins) &&
               NumberKey(numSwitches, r.numSwitches) && TextKey(gridLocation, r.gridLocation) &&
               NumberKey(lampBoard, r.lampBoard) && NumberKey(lampPoint, r.lampPoint);
    });
}

int CCompileTables::FindSwitchEntry(int start, int end, int excluded, std::string_view block,
                                    int32_t iIndex, std::string_view swReturn,
                                    std::string_view swCommon) const {
    return Scan(Switches, start, end, excluded, [&](const SwitchRecord& r) {
        return TextKey(block, r.block) && NumberKey(iIndex, r.iIndex) &&
               TextKey(swReturn, r.swReturn) && TextKey(swCommon, r.swCommon);
    });
}

int CCompileTables::FindFixturePoint(int start, int end, int excluded, int32_t point,
                                     std::string_view block, std::string_view pin) const {
    return Scan(Fixture, start, end, excluded, [&](const FixtureRecord& r) {
        return NumberKey(point, r.point) && TextKey(block, r.block) && TextKey(pin, r.pin);
    });
}

int CCompileTables::FindGroupEntry(int start, int end, int excluded, std::string_view group,
                                   std::string_view block, std::string_view pin, int32_t colorFlag,
                                   std::string_view baseColor, std::string_view stripeColor) const {
    return Scan(Groups, start, end, excluded, [&](const GroupRecord& r) {
        return TextKey(group, r.group) && TextKey(block, r.block) && TextKey(pin, r.pin) &&
               NumberKey(colorFlag, r.colorFlag) && TextKey(baseColor, r.baseColor) &&
               TextKey(stripeColor, r.stripeColor);
    });
}

// This is a plain scan from 0 with no range. An empty text answers 0 when the table has any
// record, and -1 when it is empty.
int CCompileTables::FindSeqInstruction(std::string_view text) const {
    for (int i = 0; i < SeqInstructions.Count(); ++i) {
        if (text.empty() || EqualsNoCase(SeqInstructions[i].instruction, text)) return i;
    }
    return -1;
}

// The function only validates and answers 1 or 0, never the value. Once the value passes 32766 it
// stops growing, so no int32 overflow can happen: "32766" gives 1, "32767" gives 0, "123456" gives
// 0, and "12a" or "" gives 0.
int ParseNumberField(std::string_view text) {
    if (text.empty()) return 0;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        if (value <= 32766) value = value * 10 + (c - '0');
    }
    return value <= 32766 ? 1 : 0;
}

}  // namespace wvcomp
