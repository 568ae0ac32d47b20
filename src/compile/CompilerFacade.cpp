/*
 * Gives one typed member for each control method or property, each answering Expected. Every call
 * goes through Call, Get or Put, which read the dispatch status and turn any nonzero status into a
 * Failure that names the member; Long, Text, Truth and Done then convert the answer. File names
 * and folders cross as SystemPath native bytes, so the control gets them untranslated and
 * CompilerControl remembers them for decoding its status lines.
 */
#include "compile/CompilerFacade.h"

#include <QVariant>
#include <QVariantList>

#include "compile/CompilerControl.h"
#include "compiler/WVComp.h"
#include "platform/SystemPath.h"

namespace {

// The message shows the status as eight hex digits of its unsigned form, so -1 reads 0xffffffff,
// and the status is also kept as the failure's code.
Failure Refused(const char* member, qint32 status) {
    return Failure::Said(QStringLiteral("The compiler did not accept %1 (status 0x%2).")
                             .arg(QLatin1String(member))
                             .arg(static_cast<quint32>(status), 8, 16, QLatin1Char('0')))
        .WithCode(status);
}

// Only the status decides failure: a zero status answers the result even when it is an invalid
// QVariant.
Expected<QVariant> Call(CompilerControl& c, int id, const char* member,
                        const QVariantList& args = {}) {
    qint32 status = 0;
    QVariant result = c.Call(id, args, &status);
    if (status != 0) return Refused(member, status);
    return result;
}

Expected<QVariant> Get(CompilerControl& c, int id, const char* member) {
    qint32 status = 0;
    QVariant result = c.Property(id, &status);
    if (status != 0) return Refused(member, status);
    return result;
}

Expected<void> Put(CompilerControl& c, int id, const char* member, const QVariant& value) {
    qint32 status = 0;
    // SetProperty's own true or false is not used; the status alone decides.
    c.SetProperty(id, value, &status);
    if (status != 0) return Refused(member, status);
    return Success();
}

// An answer as a number, a text, a truth value.
Expected<int32_t> Long(const Expected<QVariant>& v) {
    // Each of these four converters passes a failure on unchanged. Otherwise it converts with Qt's
    // toInt, toString or toBool, so an invalid answer becomes 0, an empty text or false.
    if (!v) return v.Error();
    return static_cast<int32_t>(v->toInt());
}
Expected<QString> Text(const Expected<QVariant>& v) {
    if (!v) return v.Error();
    return v->toString();
}
Expected<bool> Truth(const Expected<QVariant>& v) {
    if (!v) return v.Error();
    return v->toBool();
}
Expected<void> Done(const Expected<QVariant>& v) {
    if (!v) return v.Error();
    return Success();
}

// A file's name or folder reaches the disk as the system's bytes for it, whatever its letters.
QVariant Name(const SystemPath& path) { return QVariant(path.Native()); }

// Reads the property as raw bytes through NameProperty and rebuilds the path from them, so no
// Windows-1252 decoding touches it.
Expected<SystemPath> GetName(CompilerControl& c, int id, const char* member) {
    qint32 status = 0;
    const QByteArray result = c.NameProperty(id, &status);
    if (status != 0) return Refused(member, status);
    return SystemPath::FromNative(result);
}

}  // namespace

// Defines Set<Name>, which puts `value` at WVCOMP_DISPID_<Name> and names the member as text in a
// refusal. VORN_PUT(DwellTime, float) gives SetDwellTime(float), whose float crosses as WV_R4.
#define VORN_PUT(Name, Type)                                                           \
    Expected<void> CompilerFacade::Set##Name(Type value) {                             \
        return Put(control_, WVCOMP_DISPID_##Name, #Name, QVariant::fromValue(value)); \
    }
VORN_PUT(ProgramLabel, const QString&)
VORN_PUT(EventsEnabled, bool)
VORN_PUT(EventsMask, int32_t)
VORN_PUT(DiagFile1Mask, int32_t)
VORN_PUT(DwellTime, float)
VORN_PUT(SwitchCommons, int32_t)
VORN_PUT(UnusedPins, bool)
VORN_PUT(SequentialBuild, bool)
#undef VORN_PUT

Expected<void> CompilerFacade::SetProgramName(const QString& value) {
    // The name of a file: its bytes, as a path's.
    return Put(control_, WVCOMP_DISPID_ProgramName, "ProgramName", Name(SystemPath(value)));
}
// Answers the program name as text, rebuilt from the bytes the control holds.
Expected<QString> CompilerFacade::ProgramName() {
    const Expected<SystemPath> name = GetName(control_, WVCOMP_DISPID_ProgramName, "ProgramName");
    if (!name) return name.Error();
    return name->Text();
}
Expected<void> CompilerFacade::SetProgramPath(const SystemPath& value) {
    return Put(control_, WVCOMP_DISPID_ProgramPath, "ProgramPath", Name(value));
}
Expected<SystemPath> CompilerFacade::ProgramPath() {
    return GetName(control_, WVCOMP_DISPID_ProgramPath, "ProgramPath");
}
Expected<bool> CompilerFacade::SequentialBuild() {
    return Truth(Get(control_, WVCOMP_DISPID_SequentialBuild, "SequentialBuild"));
}
Expected<int32_t> CompilerFacade::TotalWarnings() {
    return Long(Get(control_, WVCOMP_DISPID_TotalWarnings, "TotalWarnings"));
}
Expected<int32_t> CompilerFacade::TotalErrors() {
    return Long(Get(control_, WVCOMP_DISPID_TotalErrors, "TotalErrors"));
}

// Reset and ResetNetList answer nothing beyond whether the control accepted them.
Expected<void> CompilerFacade::Reset() {
    return Done(Call(control_, WVCOMP_DISPID_Reset, "Reset"));
}
Expected<void> CompilerFacade::ResetNetList() {
    return Done(Call(control_, WVCOMP_DISPID_ResetNetList, "ResetNetList"));
}
// The compile's own answer is passed on as a number; only a refused call is a failure.
Expected<int32_t> CompilerFacade::DoCompile() {
    return Long(Call(control_, WVCOMP_DISPID_DoCompile, "DoCompile"));
}
// The net name is a QString, so it crosses as Windows-1252 text, not as path bytes.
Expected<int32_t> CompilerFacade::DoCompileNetlist(const QString& netName) {
    return Long(Call(control_, WVCOMP_DISPID_DoCompileNetlist, "DoCompileNetlist", {netName}));
}
// The position crosses as a 32-bit integer, and the circuit comes back as Windows-1252 text.
Expected<QString> CompilerFacade::GetCircuit(int32_t position) {
    return Text(Call(control_, WVCOMP_DISPID_GetCircuit, "GetCircuit", {position}));
}
// The file crosses as path bytes and is remembered, so status lines that quote it show it as a
// path.
Expected<int32_t> CompilerFacade::DoCLabel(int32_t number, const SystemPath& ejfFile) {
    return Long(Call(control_, WVCOMP_DISPID_DoCLabel, "DoCLabel", {number, Name(ejfFile)}));
}
// Each Add member passes its arguments in the control's declaration order and answers the number
// the control gives back.
Expected<int32_t> CompilerFacade::AddMessage(const QString& msgID, const QString& msg) {
    return Long(Call(control_, WVCOMP_DISPID_AddMessage, "AddMessage", {msgID, msg}));
}
Expected<int32_t> CompilerFacade::AddSequence(const QString& instruction,
                                              const QString& parameter) {
    return Long(Call(control_, WVCOMP_DISPID_AddSequence, "AddSequence", {instruction, parameter}));
}
Expected<int32_t> CompilerFacade::AddMacro(const QString& name, const QString& instruction,
                                           const QString& parameter) {
    return Long(Call(control_, WVCOMP_DISPID_AddMacro, "AddMacro", {name, instruction, parameter}));
}
// The four floats each cross as 4-byte reals.
Expected<int32_t> CompilerFacade::AddParameter(float driveVoltage, float upperThreshold,
                                               float lowerThreshold, float sinkCurrent) {
    return Long(Call(control_, WVCOMP_DISPID_AddParameter, "AddParameter",
                     {driveVoltage, upperThreshold, lowerThreshold, sinkCurrent}));
}
Expected<int32_t> CompilerFacade::AddDeviceType(const QString& name, const QString& devType,
                                                const QString& side1Desc,
                                                const QString& side2Desc) {
    return Long(Call(control_, WVCOMP_DISPID_AddDeviceType, "AddDeviceType",
                     {name, devType, side1Desc, side2Desc}));
}
Expected<int32_t> CompilerFacade::AddSeqInstruction(const QString& instruction, int32_t parmType,
                                                    int32_t parmLower, int32_t parmUpper,
                                                    const QString& desc) {
    return Long(Call(control_, WVCOMP_DISPID_AddSeqInstruction, "AddSeqInstruction",
                     {instruction, parmType, parmLower, parmUpper, desc}));
}
Expected<int32_t> CompilerFacade::AddCode(const QString& command, const QString& parameters) {
    return Long(Call(control_, WVCOMP_DISPID_AddCode, "AddCode", {command, parameters}));
}
Expected<int32_t> CompilerFacade::AddAssignment(int32_t boardNum, int32_t pointNum,
                                                const QString& block, const QString& pin) {
    return Long(Call(control_, WVCOMP_DISPID_AddAssignment, "AddAssignment",
                     {boardNum, pointNum, block, pin}));
}
Expected<int32_t> CompilerFacade::AddBlock(const QString& block, int32_t numPins,
                                           int32_t numSwitches, int32_t lampBoard,
                                           int32_t lampPoint, const QString& gridLocation) {
    return Long(Call(control_, WVCOMP_DISPID_AddBlock, "AddBlock",
                     {block, numPins, numSwitches, lampBoard, lampPoint, gridLocation}));
}
Expected<int32_t> CompilerFacade::AddSwitch(const QString& block, const QString& swReturn,
                                            const QString& swCommon, int16_t index) {
    // The index is wrapped as a short, so it crosses as a 16-bit value rather than as 32 bits.
    return Long(Call(control_, WVCOMP_DISPID_AddSwitch, "AddSwitch",
                     {block, swReturn, swCommon, QVariant::fromValue<short>(index)}));
}
Expected<int32_t> CompilerFacade::AddGroup(const QString& group, const QString& block,
                                           const QString& pin, const QString& baseColor,
                                           const QString& stripeColor) {
    return Long(Call(control_, WVCOMP_DISPID_AddGroup, "AddGroup",
                     {group, block, pin, baseColor, stripeColor}));
}
Expected<int32_t> CompilerFacade::AddCircuit(const QString& cirNum, const QString& baseColor,
                                             const QString& stripeColor, int32_t group) {
    return Long(Call(control_, WVCOMP_DISPID_AddCircuit, "AddCircuit",
                     {cirNum, baseColor, stripeColor, group}));
}
Expected<int32_t> CompilerFacade::AddEndpoint(const QString& block, const QString& pin,
                                              const QString& cirNum) {
    return Long(Call(control_, WVCOMP_DISPID_AddEndpoint, "AddEndpoint", {block, pin, cirNum}));
}
Expected<int32_t> CompilerFacade::AddSplice(int32_t splNum, const QString& cirNum) {
    return Long(Call(control_, WVCOMP_DISPID_AddSplice, "AddSplice", {splNum, cirNum}));
}
Expected<int32_t> CompilerFacade::AddDevice(const QString& devType, int32_t devNumber,
                                            const QString& side1, const QString& side2,
                                            int32_t paramNumber) {
    return Long(Call(control_, WVCOMP_DISPID_AddDevice, "AddDevice",
                     {devType, devNumber, side1, side2, paramNumber}));
}
Expected<int32_t> CompilerFacade::AddReversible(int32_t revNum, const QString& block1,
                                                const QString& pin1, const QString& block2,
                                                const QString& pin2) {
    // As in the other Add members, ints cross as 32-bit values and texts as Windows-1252.
    return Long(Call(control_, WVCOMP_DISPID_AddReversible, "AddReversible",
                     {revNum, block1, pin1, block2, pin2}));
}
