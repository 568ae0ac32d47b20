#pragma once

// The control's own copy of the document's tables: seventeen record tables filled one record
// per Add* call, the lookups the compile phases share, and the emptying between netlists.

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/CompileRecords.h"
#include "compiler/RecordTable.h"

namespace wvcomp {

class CMessageReporter;

class CCompileTables {
public:
    explicit CCompileTables(CMessageReporter& reporter) : msg_(reporter) {}

    // Run tables: kept for the whole compile run.
    CRecordTable<DeviceTypeRecord> DeviceTypes;
    CRecordTable<SeqInstructionRecord> SeqInstructions;
    CRecordTable<ColorRecord> Colors;
    CRecordTable<ParameterRecord> Parameters;
    CRecordTable<SequenceRecord> Sequence;
    CRecordTable<MacroRecord> Macros;
    CRecordTable<MessageRecord> Messages;

    // Netlist tables: emptied by ResetNetList.
    CRecordTable<DeviceRecord> Devices;
    CRecordTable<WireRecord> Wires;
    CRecordTable<PinRecord> Pins;
    CRecordTable<SpliceRecord> Splices;
    CRecordTable<ConnectorRecord> Connectors;
    CRecordTable<FixtureRecord> Fixture;
    CRecordTable<GroupRecord> Groups;
    CRecordTable<SwitchRecord> Switches;
    CRecordTable<ReversibleRecord> Reversibles;
    CRecordTable<CodeRecord> Codes;  // the Manual Netlists table

    // Read cursor of GetCircuit over the Wires table.
    int16_t WireCursor = 0;

    // Add* methods: 0, or 999 after reporting the table's out-of-memory error (a full table
    // is reported the same way).
    int32_t AddDeviceType(std::string_view name, std::string_view devType,
                          std::string_view side1Desc, std::string_view side2Desc);
    int32_t AddDevice(std::string_view devType, int32_t devNumber, std::string_view side1,
                      std::string_view side2, int32_t paramNumber);
    int32_t AddSeqInstruction(std::string_view instruction, int32_t parmType, int32_t parmLower,
                              int32_t parmUpper, std::string_view desc);
    int32_t AddColor(std::string_view colorText);
    int32_t AddCircuit(std::string_view cirNum, std::string_view baseColor,
                       std::string_view stripeColor, int32_t group);
    int32_t AddEndpoint(std::string_view block, std::string_view pin, std::string_view cirNum);
    int32_t AddSplice(int32_t splNum, std::string_view cirNum);
    int32_t AddBlock(std::string_view block, int32_t numPins, int32_t numSwitches,
                     int32_t lampBoard, int32_t lampPoint, std::string_view gridLocation);
    int32_t AddAssignment(int32_t boardNum, int32_t pointNum, std::string_view block,
                          std::string_view pin);
    int32_t AddGroup(std::string_view group, std::string_view block, std::string_view pin,
                     std::string_view baseColor, std::string_view stripeColor);
    int32_t AddParameter(float driveVoltage, float upperThreshold, float lowerThreshold,
                         float sinkCurrent);
    int32_t AddSequence(std::string_view instruction, std::string_view parameter);
    int32_t AddMacro(std::string_view name, std::string_view instruction,
                     std::string_view parameter);
    int32_t AddSwitch(std::string_view block, std::string_view swReturn, std::string_view swCommon,
                      int16_t iIndex);
    int32_t AddMessage(std::string_view msgID, std::string_view msg);
    // A message record with its number given (the label conversion fills these).
    int32_t AddMessageNumber(uint16_t number, std::string_view msg);
    int32_t AddReversible(int32_t revNum, std::string_view block1, std::string_view pin1,
                          std::string_view block2, std::string_view pin2);
    int32_t AddCode(std::string_view command, std::string_view parameters);

    // Empties the ten netlist tables and sets the Wires read cursor to 0.
    void ResetNetlistTables();
    // Empties the seven run tables.
    void ResetRunTables();
    // Everything, the Wires table included.
    void ResetAll();

    // Lookups: the first index i in [start, end), i != excluded, whose record matches every
    // key, or -1. An empty text key or a negative number key matches anything. Callers that
    // exclude nothing pass the table's count as `excluded`.
    int FindWireEntry(int start, int end, int excluded, std::string_view cirNum, int32_t colorFlag,
                      std::string_view baseColor, std::string_view stripeColor) const;
    // A pin whose circuit is "*UNC*" never matches here.
    int FindPinEntry(int start, int end, int excluded, std::string_view block, std::string_view pin,
                     std::string_view cirNum) const;
    int FindPinByCircuit(int start, int end, int excluded, std::string_view block,
                         std::string_view pin, std::string_view cirNum) const;
    int FindComponentEntry(int start, int end, int excluded, std::string_view devType,
                           int32_t devNumber, std::string_view side1, std::string_view side2,
                           int32_t paramNumber) const;
    int FindSpliceEntry(int start, int end, int excluded, int32_t splNum,
                        std::string_view cirNum) const;
    int FindConnectorEntry(int start, int end, std::string_view block, int32_t numPins,
                           int32_t numSwitches, std::string_view gridLocation, int32_t lampBoard,
                           int32_t lampPoint) const;
    int FindSwitchEntry(int start, int end, int excluded, std::string_view block, int32_t iIndex,
                        std::string_view swReturn, std::string_view swCommon) const;
    int FindFixturePoint(int start, int end, int excluded, int32_t point, std::string_view block,
                         std::string_view pin) const;
    int FindGroupEntry(int start, int end, int excluded, std::string_view group,
                       std::string_view block, std::string_view pin, int32_t colorFlag,
                       std::string_view baseColor, std::string_view stripeColor) const;

    // First Sequence Instructions record whose instruction equals `text` ignoring case; an
    // empty text matches the first record; -1 when none.
    int FindSeqInstruction(std::string_view text) const;

private:
    template <class R>
    int32_t Append(CRecordTable<R>& table, const char* statusText, const char* oomText, R&& record);

    CMessageReporter& msg_;
};

// 1 when the text is not empty, all decimal digits and its value is 0 to 32766; else 0.
int ParseNumberField(std::string_view text);

}  // namespace wvcomp
