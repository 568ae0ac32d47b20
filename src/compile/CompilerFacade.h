#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

class CompilerControl;

// A call of the compile run that did not go through: a dispatch status other than 0, or a cell
// that does not convert. Thrown inside the run and caught at its border, which shows it; one
// that strays past a border is logged by what() like any standard exception.
class CompileRunError : public std::exception {
public:
    explicit CompileRunError(const QString& what) : description(what), what_(what.toUtf8()) {}
    const char* what() const noexcept override { return what_.constData(); }

    const QString description;  // what failed, in the words the user is shown

private:
    QByteArray what_;
};

// The compile run's typed calls into the compiler control: one function per member the run
// uses, with the argument types of the control's interface, so a wrong count or type fails
// the build. Every call throws CompileRunError when the dispatch status is not 0. The program's
// name and folder and a label job's file cross as the system's bytes for their names, every
// other text in the analyzer's code page.
class CompilerFacade {
public:
    explicit CompilerFacade(CompilerControl& control) : control_(control) {}

    // Properties.
    void SetProgramName(const QString& value);
    QString ProgramName();
    void SetProgramPath(const QString& value);
    QString ProgramPath();
    void SetProgramLabel(const QString& value);
    void SetEventsEnabled(bool value);
    void SetEventsMask(int32_t value);
    void SetDiagFile1Mask(int32_t value);
    void SetDwellTime(float value);
    void SetSwitchCommons(int32_t value);
    void SetUnusedPins(bool value);
    void SetSequentialBuild(bool value);
    bool SequentialBuild();
    int32_t TotalWarnings();
    int32_t TotalErrors();

    // Methods.
    void Reset();
    void ResetNetList();
    int32_t DoCompile();
    int32_t DoCompileNetlist(const QString& netName);
    QString GetCircuit(int32_t position);
    int32_t DoCLabel(int32_t number, const QString& ejfFile);
    int32_t AddMessage(const QString& msgID, const QString& msg);
    int32_t AddSequence(const QString& instruction, const QString& parameter);
    int32_t AddMacro(const QString& name, const QString& instruction, const QString& parameter);
    int32_t AddParameter(float driveVoltage, float upperThreshold, float lowerThreshold,
                         float sinkCurrent);
    int32_t AddDeviceType(const QString& name, const QString& devType, const QString& side1Desc,
                          const QString& side2Desc);
    int32_t AddSeqInstruction(const QString& instruction, int32_t parmType, int32_t parmLower,
                              int32_t parmUpper, const QString& desc);
    int32_t AddCode(const QString& command, const QString& parameters);
    int32_t AddAssignment(int32_t boardNum, int32_t pointNum, const QString& block,
                          const QString& pin);
    int32_t AddBlock(const QString& block, int32_t numPins, int32_t numSwitches, int32_t lampBoard,
                     int32_t lampPoint, const QString& gridLocation);
    int32_t AddSwitch(const QString& block, const QString& swReturn, const QString& swCommon,
                      int16_t index);
    int32_t AddGroup(const QString& group, const QString& block, const QString& pin,
                     const QString& baseColor, const QString& stripeColor);
    int32_t AddCircuit(const QString& cirNum, const QString& baseColor, const QString& stripeColor,
                       int32_t group);
    int32_t AddEndpoint(const QString& block, const QString& pin, const QString& cirNum);
    int32_t AddSplice(int32_t splNum, const QString& cirNum);
    int32_t AddDevice(const QString& devType, int32_t devNumber, const QString& side1,
                      const QString& side2, int32_t paramNumber);
    int32_t AddReversible(int32_t revNum, const QString& block1, const QString& pin1,
                          const QString& block2, const QString& pin2);

private:
    CompilerControl& control_;
};
