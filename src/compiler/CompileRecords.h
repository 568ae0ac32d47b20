#pragma once

// The records of the control's compile tables, one per Add* method of the dispatch interface.
// Text fields keep at most their width in characters (the trimmed copy, see CompileText).

#include <cstdint>
#include <string>

namespace wvcomp {

struct DeviceTypeRecord {
    static constexpr size_t kName = 20, kCode = 5, kSideDesc = 16;
    std::string name;  // from the first argument
    std::string code;  // also from the first argument, narrower
    std::string side1Desc;
    std::string side2Desc;
};

struct DeviceRecord {
    static constexpr size_t kDevType = 5, kSide = 12;
    std::string devType;
    int32_t devNumber = 0;
    std::string side1;  // circuit of side 1
    std::string side2;  // circuit of side 2
    int32_t paramNumber = 0;
};

struct SeqInstructionRecord {
    static constexpr size_t kInstruction = 17, kDesc = 41;
    std::string instruction;  // upper case
    int32_t parmType = 0;
    int32_t parmLower = 0;
    int32_t parmUpper = 0;
    std::string desc;
};

struct ColorRecord {
    static constexpr size_t kColorText = 12;
    std::string colorText;
    uint16_t number = 0;  // 1-based position at the time it was added: the colour code
};

struct WireRecord {
    static constexpr size_t kText = 12;
    std::string cirNum;
    int16_t colorFlag = -1;  // 1 when the base colour argument was not empty
    std::string baseColor;
    std::string stripeColor;
    uint16_t group = 0;
};

struct PinRecord {
    static constexpr size_t kText = 12;
    std::string block;
    std::string pin;
    std::string cirNum;  // "*UNC*" for an unconnected pin
    uint8_t resolved = 0;
};

struct SpliceRecord {
    static constexpr size_t kCirNum = 12;
    int32_t splNum = 0;
    std::string cirNum;
};

struct ConnectorRecord {
    static constexpr size_t kBlock = 12, kGridLocation = 6;
    std::string block;
    int32_t numPins = 0;
    int32_t numSwitches = 0;
    std::string gridLocation;
    int32_t lampBoard = 0;
    int32_t lampPoint = 0;
};

struct FixtureRecord {
    static constexpr size_t kText = 12;
    int32_t point = 0;  // analyzer test point: board * 128 + point
    std::string block;
    std::string pin;
};

struct GroupRecord {
    static constexpr size_t kGroup = 6, kText = 12;
    std::string group;
    std::string block;
    std::string pin;
    int32_t colorFlag = -1;
    std::string baseColor;
    std::string stripeColor;
};

struct ParameterRecord {
    float driveVoltage = 0;
    float upperThreshold = 0;
    float lowerThreshold = 0;
    float sinkCurrent = 0;
};

struct SequenceRecord {
    static constexpr size_t kInstruction = 17, kParameter = 16;
    std::string instruction;
    std::string parameter;
};

struct MacroRecord {
    static constexpr size_t kName = 17, kInstruction = 17, kParameter = 16;
    std::string name;
    std::string instruction;
    std::string parameter;
};

struct SwitchRecord {
    static constexpr size_t kText = 12;
    std::string block;
    int32_t iIndex = 0;
    std::string swReturn;
    std::string swCommon;
};

struct MessageRecord {
    static constexpr size_t kMsg = 100;
    uint16_t number = 0;
    std::string msg;
};

struct ReversibleRecord {
    static constexpr size_t kText = 12;
    int32_t revNum = 0;
    std::string block1;
    std::string pin1;
    std::string block2;
    std::string pin2;
};

struct CodeRecord {
    static constexpr size_t kCommand = 6, kParameters = 24;
    std::string Command;
    std::string Parameters;
};

}  // namespace wvcomp
