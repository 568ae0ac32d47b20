#pragma once

#include <QString>
#include <cstdint>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

class CompilerControl;

// The compile run's typed calls into the compiler control: one function per member the run
// uses, with the argument types of the control's interface, so a wrong count or type fails
// the build. Every call answers a failure when the dispatch status is not 0: its words name the
// member, its code is the status. The program's name and folder and a label job's file cross as
// the system's bytes for their names, every other text in the analyzer's code page.
class CompilerFacade {
public:
    explicit CompilerFacade(CompilerControl& control) : control_(control) {}

    // Properties.
    Expected<void> SetProgramName(const QString& value);
    Expected<QString> ProgramName();
    Expected<void> SetProgramPath(const SystemPath& value);
    Expected<SystemPath> ProgramPath();
    Expected<void> SetProgramLabel(const QString& value);
    Expected<void> SetEventsEnabled(bool value);
    Expected<void> SetEventsMask(int32_t value);
    Expected<void> SetDiagFile1Mask(int32_t value);
    Expected<void> SetDwellTime(float value);
    Expected<void> SetSwitchCommons(int32_t value);
    Expected<void> SetUnusedPins(bool value);
    Expected<void> SetSequentialBuild(bool value);
    Expected<bool> SequentialBuild();
    Expected<int32_t> TotalWarnings();
    Expected<int32_t> TotalErrors();

    // Methods.
    Expected<void> Reset();
    Expected<void> ResetNetList();
    Expected<int32_t> DoCompile();
    Expected<int32_t> DoCompileNetlist(const QString& netName);
    Expected<QString> GetCircuit(int32_t position);
    Expected<int32_t> DoCLabel(int32_t number, const SystemPath& ejfFile);
    Expected<int32_t> AddMessage(const QString& msgID, const QString& msg);
    Expected<int32_t> AddSequence(const QString& instruction, const QString& parameter);
    Expected<int32_t> AddMacro(const QString& name, const QString& instruction,
                               const QString& parameter);
    Expected<int32_t> AddParameter(float driveVoltage, float upperThreshold, float lowerThreshold,
                                   float sinkCurrent);
    Expected<int32_t> AddDeviceType(const QString& name, const QString& devType,
                                    const QString& side1Desc, const QString& side2Desc);
    Expected<int32_t> AddSeqInstruction(const QString& instruction, int32_t parmType,
                                        int32_t parmLower, int32_t parmUpper, const QString& desc);
    Expected<int32_t> AddCode(const QString& command, const QString& parameters);
    Expected<int32_t> AddAssignment(int32_t boardNum, int32_t pointNum, const QString& block,
                                    const QString& pin);
    Expected<int32_t> AddBlock(const QString& block, int32_t numPins, int32_t numSwitches,
                               int32_t lampBoard, int32_t lampPoint, const QString& gridLocation);
    Expected<int32_t> AddSwitch(const QString& block, const QString& swReturn,
                                const QString& swCommon, int16_t index);
    Expected<int32_t> AddGroup(const QString& group, const QString& block, const QString& pin,
                               const QString& baseColor, const QString& stripeColor);
    Expected<int32_t> AddCircuit(const QString& cirNum, const QString& baseColor,
                                 const QString& stripeColor, int32_t group);
    Expected<int32_t> AddEndpoint(const QString& block, const QString& pin, const QString& cirNum);
    Expected<int32_t> AddSplice(int32_t splNum, const QString& cirNum);
    Expected<int32_t> AddDevice(const QString& devType, int32_t devNumber, const QString& side1,
                                const QString& side2, int32_t paramNumber);
    Expected<int32_t> AddReversible(int32_t revNum, const QString& block1, const QString& pin1,
                                    const QString& block2, const QString& pin2);

private:
    CompilerControl& control_;
};
