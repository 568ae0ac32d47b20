/*
 * Implements the control's C dispatch interface over CWVCompCtrl. A host gets the single static
 * class factory from GetClassFactory, and its CreateInstance builds a ControlObject through
 * CreateControlObject, which also wires the control's status, label and message-box callbacks to
 * the object's event sink and client site. Each Invoke looks up the dispatch id in the member
 * table, converts the arguments to the declared types, and then either reads or writes a property
 * through FieldOf or runs a method through CallMethod. The live-object and lock counters are
 * shared by every object and factory, and LiveObjectCount sums them.
 */
#include "compiler/WVCompDispatch.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "compiler/CWVCompCtrl.h"
#include "compiler/CompileText.h"
#include "compiler/DispatchValue.h"

namespace wvcomp {

namespace {

// Counts control objects created by CreateControlObject and not yet deleted by CtlRelease.
std::atomic<long> g_liveObjects{0};
// LockServer count; an unlock at zero is ignored, so it never goes negative.
std::atomic<long> g_locks{0};

// None marks a method with no result or a property-less slot; there is no R8 here, so a declared
// type is always one of these five.
enum class Ty { None, I2, I4, R4, Bool, Str };

// One row of the dispatch table: property rows take their type from type, method rows take their
// arity and conversions from args.
struct Member {
    int32_t dispid;
    const char* name;
    bool property;
    Ty type;               // property type, or method result
    std::vector<Ty> args;  // method arguments in declaration order
};

// Built once on first use as a function-local static. Row order decides which row DispatchIdOfName
// finds first, and each args list fixes both the exact argument count CtlInvoke demands and the
// conversion of each argument.
const std::vector<Member>& Members() {
    using enum Ty;
    static const std::vector<Member> kMembers = {
        {WVCOMP_DISPID_ProgramName, "ProgramName", true, Str, {}},
        {WVCOMP_DISPID_EventsEnabled, "EventsEnabled", true, Bool, {}},
        {WVCOMP_DISPID_TotalWarnings, "TotalWarnings", true, I4, {}},
        {WVCOMP_DISPID_TotalErrors, "TotalErrors", true, I4, {}},
        {WVCOMP_DISPID_MaxErrors, "MaxErrors", true, I4, {}},
        {WVCOMP_DISPID_ProgramPath, "ProgramPath", true, Str, {}},
        {WVCOMP_DISPID_EventsMask, "EventsMask", true, I4, {}},
        {WVCOMP_DISPID_DiagFile1Enabled, "DiagFile1Enabled", true, Bool, {}},
        {WVCOMP_DISPID_DiagFile2Enabled, "DiagFile2Enabled", true, Bool, {}},
        {WVCOMP_DISPID_DiagFile1Mask, "DiagFile1Mask", true, I4, {}},
        {WVCOMP_DISPID_DiagFile2Mask, "DiagFile2Mask", true, I4, {}},
        {WVCOMP_DISPID_DiagFile1Name, "DiagFile1Name", true, Str, {}},
        {WVCOMP_DISPID_DiagFile2Name, "DiagFile2Name", true, Str, {}},
        {WVCOMP_DISPID_ProgramLabel, "ProgramLabel", true, Str, {}},
        {WVCOMP_DISPID_DwellTime, "DwellTime", true, R4, {}},
        {WVCOMP_DISPID_AssignmentPoints, "AssignmentPoints", true, I4, {}},
        {WVCOMP_DISPID_SwitchCommons, "SwitchCommons", true, I4, {}},
        {WVCOMP_DISPID_UnusedPins, "UnusedPins", true, Bool, {}},
        {WVCOMP_DISPID_SequentialBuild, "SequentialBuild", true, Bool, {}},
        {WVCOMP_DISPID_CompileTest, "CompileTest", false, None, {}},
        {WVCOMP_DISPID_DoCompile, "DoCompile", false, I4, {}},
        {WVCOMP_DISPID_AddDeviceType, "AddDeviceType", false, I4, {Str, Str, Str, Str}},
        {WVCOMP_DISPID_AddEndpoint, "AddEndpoint", false, I4, {Str, Str, Str}},
        {WVCOMP_DISPID_AddSplice, "AddSplice", false, I4, {I4, Str}},
        {WVCOMP_DISPID_AddBlock, "AddBlock", false, I4, {Str, I4, I4, I4, I4, Str}},
        {WVCOMP_DISPID_AddParameter, "AddParameter", false, I4, {R4, R4, R4, R4}},
        {WVCOMP_DISPID_AddGroup, "AddGroup", false, I4, {Str, Str, Str, Str, Str}},
        {WVCOMP_DISPID_AddColor, "AddColor", false, I4, {Str}},
        {WVCOMP_DISPID_AddAssignment, "AddAssignment", false, I4, {I4, I4, Str, Str}},
        {WVCOMP_DISPID_AddSeqInstruction, "AddSeqInstruction", false, I4, {Str, I4, I4, I4, Str}},
        {WVCOMP_DISPID_AddSequence, "AddSequence", false, I4, {Str, Str}},
        {WVCOMP_DISPID_Reset, "Reset", false, None, {}},
        {WVCOMP_DISPID_LoadOptions, "LoadOptions", false, None, {}},
        {WVCOMP_DISPID_AddDevice, "AddDevice", false, I4, {Str, I4, Str, Str, I4}},
        {WVCOMP_DISPID_AddCircuit, "AddCircuit", false, I4, {Str, Str, Str, I4}},
        {WVCOMP_DISPID_AddMessage, "AddMessage", false, I4, {Str, Str}},
        {WVCOMP_DISPID_AddMacro, "AddMacro", false, I4, {Str, Str, Str}},
        {WVCOMP_DISPID_ResetNetList, "ResetNetList", false, None, {}},
        {WVCOMP_DISPID_DoCompileNetlist, "DoCompileNetlist", false, I4, {Str}},
        {WVCOMP_DISPID_AddReversible, "AddReversible", false, I4, {I4, Str, Str, Str, Str}},
        {WVCOMP_DISPID_GetCircuit, "GetCircuit", false, Str, {I4}},
        {WVCOMP_DISPID_AddSwitch, "AddSwitch", false, I4, {Str, Str, Str, I2}},
        {WVCOMP_DISPID_DoCLabel, "DoCLabel", false, I4, {I4, Str}},
        {WVCOMP_DISPID_AddCode, "AddCode", false, I4, {Str, Str}},
        {WVCOMP_DISPID_AboutBox, "AboutBox", false, None, {}},
    };
    return kMembers;
}

// Linear search by id; null for an unknown id, which CtlInvoke turns into
// WV_DISP_E_MEMBERNOTFOUND.
const Member* FindMember(int32_t dispid) {
    for (const Member& m : Members()) {
        if (m.dispid == dispid) return &m;
    }
    return nullptr;
}

// One converted argument.
struct Arg {
    // Only the field matching the declared Ty is filled by Convert; the others keep these zero
    // defaults.
    int16_t i2 = 0;
    int32_t i4 = 0;
    float r4 = 0;
    bool b = false;
    std::string s;
};

// Routes to the ValueTo* helper for the declared type and returns its status unchanged; a None
// slot has nothing to convert into and yields a type mismatch.
WVResult Convert(Ty type, const WVValue& v, Arg* out) {
    switch (type) {
        case Ty::I2:
            return ValueToI2(v, &out->i2);
        case Ty::I4:
            return ValueToI4(v, &out->i4);
        case Ty::R4:
            return ValueToR4(v, &out->r4);
        case Ty::Bool:
            return ValueToBool(v, &out->b);
        case Ty::Str:
            return ValueToString(v, &out->s);
        case Ty::None:
            break;
    }
    return WV_DISP_E_TYPEMISMATCH;
}

// base must stay the first member: the WVDispatch pointer handed to the host is cast straight back
// to the whole object by Self. refs starts at 1 for the creator's reference.
struct ControlObject {
    WVDispatch base;
    std::atomic<uint32_t> refs{1};
    CWVCompCtrl ctrl;
    WVEventSink sink{};
    bool hasSink = false;
    WVSite site{};
    bool hasSite = false;
};

// Valid only for pointers that came from CreateControlObject, where base is the object's first
// member.
ControlObject* Self(WVDispatch* d) { return reinterpret_cast<ControlObject*>(d); }

// Does nothing when no sink is connected or the sink has no Invoke, so the control can report
// without checking.
void FireEvent(ControlObject* o, int32_t dispid, const WVValue* args, uint32_t n) {
    if (!o->hasSink || !o->sink.Invoke) return;
    WVEventSink sink = o->sink;  // the handler may disconnect while it runs
    sink.Invoke(sink.context, dispid, args, n);
}

// Returns the new count.
uint32_t CtlAddRef(WVDispatch* d) { return ++Self(d)->refs; }

// At zero the object is deleted and the live count drops; a returned 0 means the pointer must not
// be used again.
uint32_t CtlRelease(WVDispatch* d) {
    ControlObject* o = Self(d);
    uint32_t left = --o->refs;
    if (left == 0) {
        delete o;
        --g_liveObjects;
    }
    return left;
}

// Only the dispatch interface id is answered. out is cleared first so a failure leaves it null,
// and success adds a reference the caller must release.
WVResult CtlQueryInterface(WVDispatch* d, const WVGuid* iid, void** out) {
    if (!out) return WV_E_POINTER;
    *out = nullptr;
    static const WVGuid kDispatch = WVCOMP_IID_DISPATCH_INIT;
    if (!iid || !SameGuid(*iid, kDispatch)) return WV_E_NOINTERFACE;
    CtlAddRef(d);
    *out = d;
    return WV_S_OK;
}

// Rejects null pointers before the name lookup.
WVResult CtlGetIDsOfNames(WVDispatch*, const char* name, int32_t* dispid) {
    if (!name || !dispid) return WV_E_POINTER;
    return DispatchIdOfName(name, dispid);
}

// The member variable behind a property, typed as the property is; monostate for an id that is
// no such property (SequentialBuild has its own get and set operations).
using PropertyField = std::variant<std::monostate, std::string*, int32_t*, float*, bool*>;

// Maps a property id to the member variable behind it, in either the properties or the message
// reporter. Methods and SequentialBuild fall to the default and get monostate.
PropertyField FieldOf(CWVCompCtrl& c, int32_t id) {
    CControlProperties& p = c.Props();
    CMessageReporter& m = c.Messages();
    switch (id) {
        case WVCOMP_DISPID_ProgramName:
            return &p.ProgramName;
        case WVCOMP_DISPID_EventsEnabled:
            return &m.EventsEnabled;
        case WVCOMP_DISPID_TotalWarnings:
            return &m.TotalWarnings;
        case WVCOMP_DISPID_TotalErrors:
            return &m.TotalErrors;
        case WVCOMP_DISPID_MaxErrors:
            return &p.MaxErrors;
        case WVCOMP_DISPID_ProgramPath:
            return &p.ProgramPath;
        case WVCOMP_DISPID_EventsMask:
            return &m.EventsMask;
        case WVCOMP_DISPID_DiagFile1Enabled:
            return &m.DiagFile1Enabled;
        case WVCOMP_DISPID_DiagFile2Enabled:
            return &m.DiagFile2Enabled;
        case WVCOMP_DISPID_DiagFile1Mask:
            return &m.DiagFile1Mask;
        case WVCOMP_DISPID_DiagFile2Mask:
            return &m.DiagFile2Mask;
        case WVCOMP_DISPID_DiagFile1Name:
            return &m.DiagFile1Name;
        case WVCOMP_DISPID_DiagFile2Name:
            return &m.DiagFile2Name;
        case WVCOMP_DISPID_ProgramLabel:
            return &p.ProgramLabel;
        case WVCOMP_DISPID_DwellTime:
            return &p.DwellTime;
        case WVCOMP_DISPID_AssignmentPoints:
            return &p.AssignmentPoints;
        case WVCOMP_DISPID_SwitchCommons:
            return &p.SwitchCommons;
        case WVCOMP_DISPID_UnusedPins:
            return &p.UnusedPins;
        default:
            return {};
    }
}

// For example, DwellTime yields a float* and is returned as R4. Only a text result can fail, when
// the copy cannot be allocated.
WVResult GetProperty(CWVCompCtrl& c, int32_t id, WVValue* r) {
    if (id == WVCOMP_DISPID_SequentialBuild) {
        MakeBool(r, c.GetSequentialBuild());
        return WV_S_OK;
    }
    const PropertyField field = FieldOf(c, id);
    if (std::string* const* s = std::get_if<std::string*>(&field)) {
        return MakeString(r, **s) ? WV_S_OK : WV_E_OUTOFMEMORY;
    }
    if (int32_t* const* n = std::get_if<int32_t*>(&field)) {
        MakeI4(r, **n);
    } else if (float* const* f = std::get_if<float*>(&field)) {
        MakeR4(r, **f);
    } else if (bool* const* b = std::get_if<bool*>(&field)) {
        MakeBool(r, **b);
    } else {
        return WV_DISP_E_MEMBERNOTFOUND;
    }
    return WV_S_OK;
}

// The Arg was converted with the member table's type, which matches the pointer type FieldOf
// returns (MaxErrors is I4 and int32_t*). An id with no field is ignored.
void PutProperty(CWVCompCtrl& c, int32_t id, const Arg& a) {
    if (id == WVCOMP_DISPID_SequentialBuild) {
        // The Boolean is passed on as 1 or 0.
        c.SetSequentialBuild(a.b ? 1 : 0);
        return;  // its own set operation, not a member variable
    }
    const PropertyField field = FieldOf(c, id);
    if (std::string* const* s = std::get_if<std::string*>(&field)) {
        **s = a.s;
    } else if (int32_t* const* n = std::get_if<int32_t*>(&field)) {
        **n = a.i4;
    } else if (float* const* f = std::get_if<float*>(&field)) {
        **f = a.r4;
    } else if (bool* const* b = std::get_if<bool*>(&field)) {
        **b = a.b;
    }
}

// Arguments arrive already counted and converted against the member row, so each a[i] index here
// follows that row's args order. Methods declared with no result return before n is used; the
// others report n as an I4 result.
WVResult CallMethod(CWVCompCtrl& c, int32_t id, const std::vector<Arg>& a, WVValue* r) {
    CCompileTables& t = c.Tables();
    // Called from an event handler of a running compile: only the reads may go on, anything
    // else would change the tables under the running phase.
    if (c.Running() && id != WVCOMP_DISPID_GetCircuit && id != WVCOMP_DISPID_AboutBox) {
        return WV_E_BUSY;
    }
    // Result of the int-returning methods, set by the switch.
    int32_t n = 0;
    switch (id) {
        case WVCOMP_DISPID_CompileTest:
            c.CompileTest();
            return WV_S_OK;
        case WVCOMP_DISPID_AboutBox:
            c.AboutBox();
            return WV_S_OK;
        case WVCOMP_DISPID_Reset:
            c.Reset();
            return WV_S_OK;
        case WVCOMP_DISPID_LoadOptions:
            c.LoadOptions();
            return WV_S_OK;
        case WVCOMP_DISPID_ResetNetList:
            c.ResetNetList();
            return WV_S_OK;
        case WVCOMP_DISPID_DoCompile:
            n = c.DoCompile();
            break;
        case WVCOMP_DISPID_DoCompileNetlist:
            n = c.DoCompileNetlist(a[0].s);
            break;
        // The text copy is made only when the caller asked for a result.
        case WVCOMP_DISPID_GetCircuit: {
            std::string s = c.GetCircuit(a[0].i4);
            if (r && !MakeString(r, s)) return WV_E_OUTOFMEMORY;
            return WV_S_OK;
        }
        case WVCOMP_DISPID_DoCLabel:
            n = c.DoCLabel(a[0].i4, a[1].s);
            break;
        case WVCOMP_DISPID_AddDeviceType:
            n = t.AddDeviceType(a[0].s, a[1].s, a[2].s, a[3].s);
            break;
        case WVCOMP_DISPID_AddEndpoint:
            n = t.AddEndpoint(a[0].s, a[1].s, a[2].s);
            break;
        case WVCOMP_DISPID_AddSplice:
            n = t.AddSplice(a[0].i4, a[1].s);
            break;
        case WVCOMP_DISPID_AddBlock:
            n = t.AddBlock(a[0].s, a[1].i4, a[2].i4, a[3].i4, a[4].i4, a[5].s);
            break;
        case WVCOMP_DISPID_AddParameter:
            n = t.AddParameter(a[0].r4, a[1].r4, a[2].r4, a[3].r4);
            break;
        case WVCOMP_DISPID_AddGroup:
            n = t.AddGroup(a[0].s, a[1].s, a[2].s, a[3].s, a[4].s);
            break;
        case WVCOMP_DISPID_AddColor:
            n = t.AddColor(a[0].s);
            break;
        case WVCOMP_DISPID_AddAssignment:
            n = t.AddAssignment(a[0].i4, a[1].i4, a[2].s, a[3].s);
            break;
        case WVCOMP_DISPID_AddSeqInstruction:
            n = t.AddSeqInstruction(a[0].s, a[1].i4, a[2].i4, a[3].i4, a[4].s);
            break;
        case WVCOMP_DISPID_AddSequence:
            n = t.AddSequence(a[0].s, a[1].s);
            break;
        case WVCOMP_DISPID_AddDevice:
            n = t.AddDevice(a[0].s, a[1].i4, a[2].s, a[3].s, a[4].i4);
            break;
        case WVCOMP_DISPID_AddCircuit:
            n = t.AddCircuit(a[0].s, a[1].s, a[2].s, a[3].i4);
            break;
        case WVCOMP_DISPID_AddMessage:
            n = t.AddMessage(a[0].s, a[1].s);
            break;
        case WVCOMP_DISPID_AddMacro:
            n = t.AddMacro(a[0].s, a[1].s, a[2].s);
            break;
        case WVCOMP_DISPID_AddReversible:
            n = t.AddReversible(a[0].i4, a[1].s, a[2].s, a[3].s, a[4].s);
            break;
        case WVCOMP_DISPID_AddSwitch:
            n = t.AddSwitch(a[0].s, a[1].s, a[2].s, a[3].i2);
            break;
        case WVCOMP_DISPID_AddCode:
            n = t.AddCode(a[0].s, a[1].s);
            break;
        default:
            return WV_DISP_E_MEMBERNOTFOUND;
    }
    // A null result means the caller ignores the returned number.
    if (r) MakeI4(r, n);
    return WV_S_OK;
}

// A call that failed inside the control: the host gets WV_E_FAIL, the library's log (standard
// error) what was caught.
void LogFailedCall(const char* member, const char* what) {
    // Names the member and the caught message on standard error.
    std::fprintf(stderr, "WVComp: %s failed: %s\n", member, what);
}

// Steps run in a fixed order: clear the result, check the argument pointer, find the member, take
// a reference, then dispatch inside a try block. Any exception becomes a status code, so none
// crosses the C boundary.
WVResult CtlInvoke(WVDispatch* d, int32_t dispid, uint32_t flags, const WVValue* args,
                   uint32_t argCount, WVValue* result) {
    // Cleared first so every failing path leaves the result empty.
    if (result) *result = WVValue{};
    // With no arguments a null args array is accepted.
    if (argCount > 0 && !args) return WV_E_POINTER;
    const Member* m = FindMember(dispid);
    if (!m) return WV_DISP_E_MEMBERNOTFOUND;
    ControlObject* o = Self(d);

    // Keep the control alive for the whole call, even when an event handler lets go of it.
    CtlAddRef(d);
    // Its destructor drops the extra reference on every return path, exceptions included; the
    // object may be deleted right there if the host let go of it during the call.
    struct Hold {
        WVDispatch* d;
        ~Hold() { CtlRelease(d); }
    } hold{d};

    try {
        if (m->property) {
            // Put is checked before get, so flags asking for both are treated as a put.
            if (flags & WV_DISPATCH_PROPERTYPUT) {
                if (argCount != 1) return WV_DISP_E_BADPARAMCOUNT;
                Arg a;
                WVResult rc = Convert(m->type, args[0], &a);
                if (rc != WV_S_OK) return rc;
                PutProperty(o->ctrl, dispid, a);
                return WV_S_OK;
            }
            if (flags & WV_DISPATCH_PROPERTYGET) {
                if (argCount != 0) return WV_DISP_E_BADPARAMCOUNT;
                // When the caller passes no result, a text value still gets allocated into scratch
                // and is freed straight away.
                WVValue scratch{};
                WVResult rc = GetProperty(o->ctrl, dispid, result ? result : &scratch);
                ClearDispatchValue(&scratch);
                return rc;
            }
            return WV_DISP_E_MEMBERNOTFOUND;
        }
        if (!(flags & WV_DISPATCH_METHOD)) return WV_DISP_E_MEMBERNOTFOUND;
        // The count must match exactly; for example AddSplice declares two arguments, so three
        // give WV_DISP_E_BADPARAMCOUNT.
        if (argCount != m->args.size()) return WV_DISP_E_BADPARAMCOUNT;
        std::vector<Arg> converted(argCount);
        for (uint32_t i = 0; i < argCount; ++i) {
            WVResult rc = Convert(m->args[i], args[i], &converted[i]);
            // The first failed conversion ends the call, and the later arguments are not
            // converted.
            if (rc != WV_S_OK) return rc;
        }
        return CallMethod(o->ctrl, dispid, converted, result);
    } catch (const std::bad_alloc&) {
        return WV_E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        LogFailedCall(m->name, e.what());
        return WV_E_FAIL;
    } catch (...) {
        LogFailedCall(m->name, "an exception of an unknown kind");
        return WV_E_FAIL;
    }
}

// Keeps one sink per object; a new sink replaces the old one, and null disconnects.
WVResult CtlAdvise(WVDispatch* d, const WVEventSink* sink) {
    ControlObject* o = Self(d);
    if (sink) {
        o->sink = *sink;
        o->hasSink = true;
    } else {
        o->sink = WVEventSink{};
        o->hasSink = false;
    }
    return WV_S_OK;
}

// Same replace-or-clear rule as Advise; with no site, message boxes answer OK.
WVResult CtlSetClientSite(WVDispatch* d, const WVSite* site) {
    ControlObject* o = Self(d);
    if (site) {
        o->site = *site;
        o->hasSite = true;
    } else {
        o->site = WVSite{};
        o->hasSite = false;
    }
    return WV_S_OK;
}

void CtlClearValue(WVDispatch*, WVValue* value) { ClearDispatchValue(value); }

// Entries must follow the field order of WVDispatchVtbl, since the host calls through those slots.
const WVDispatchVtbl kControlVtbl = {CtlQueryInterface, CtlAddRef,    CtlRelease,
                                     CtlGetIDsOfNames,  CtlInvoke,    CtlAdvise,
                                     CtlSetClientSite,  CtlClearValue};

// Each handler captures the raw object pointer and forwards the control's callbacks as events or
// message boxes in the header's argument order.
void ConnectEvents(ControlObject* o) {
    o->ctrl.SetStatusHandler([o](int16_t type, int16_t level, const std::string& line) {
        WVValue args[3] = {};
        args[0].type = WV_I2;
        args[0].v.i2 = type;
        args[1].type = WV_I2;
        args[1].v.i2 = level;
        args[2].type = WV_STR;
        // The sink gets a pointer into line that is valid only for the duration of the call; per
        // the header, argument text stays the caller's.
        args[2].str = const_cast<char*>(line.c_str());
        FireEvent(o, WVCOMP_EVENT_StatusMessage, args, 3);
    });
    o->ctrl.SetLabelHandler([o](int32_t number, const std::string& message) {
        WVValue args[2] = {};
        args[0].type = WV_I4;
        args[0].v.i4 = number;
        args[1].type = WV_STR;
        args[1].str = const_cast<char*>(message.c_str());
        FireEvent(o, WVCOMP_EVENT_CLabelMessage, args, 2);
    });
    o->ctrl.SetMessageBoxHandler(
        [o](const std::string& text, const std::string& title, uint32_t style) -> int32_t {
            // With no site the box counts as answered with 1, the OK button.
            if (!o->hasSite || !o->site.ShowMessage) return 1;
            // Copied like the sink in FireEvent.
            WVSite site = o->site;
            return site.ShowMessage(site.context, text.c_str(), title.c_str(), style);
        });
}

// The class factory: one static object per class.
struct Factory {
    // Holds only the vtable, so the factory pointer and base coincide.
    WVClassFactory base;
};

// Answers only the class factory id and adds no reference, since the factory is static.
WVResult FacQueryInterface(WVClassFactory* f, const WVGuid* iid, void** out) {
    if (!out) return WV_E_POINTER;
    *out = nullptr;
    static const WVGuid kFactory = WV_IID_CLASSFACTORY_INIT;
    if (!iid || !SameGuid(*iid, kFactory)) return WV_E_NOINTERFACE;
    *out = f;
    return WV_S_OK;
}
// Fixed counts: the static factory is never freed, so counting is pointless.
uint32_t FacAddRef(WVClassFactory*) { return 2; }
uint32_t FacRelease(WVClassFactory*) { return 1; }

// A null iid is accepted and gives the dispatch interface; the new object arrives with its single
// initial reference.
WVResult FacCreateInstance(WVClassFactory*, void* outer, const WVGuid* iid, void** out) {
    if (!out) return WV_E_POINTER;
    *out = nullptr;
    if (outer) return WV_CLASS_E_NOAGGREGATION;
    static const WVGuid kDispatch = WVCOMP_IID_DISPATCH_INIT;
    if (iid && !SameGuid(*iid, kDispatch)) return WV_E_NOINTERFACE;
    WVDispatch* d = nullptr;
    WVResult rc = CreateControlObject(&d);
    if (rc == WV_S_OK) *out = d;
    return rc;
}

// Nonzero locks, zero unlocks; the count feeds LiveObjectCount.
WVResult FacLockServer(WVClassFactory*, int32_t lock) {
    if (lock) {
        ++g_locks;
    } else if (g_locks > 0) {
        --g_locks;
    }
    return WV_S_OK;
}

const WVClassFactoryVtbl kFactoryVtbl = {FacQueryInterface, FacAddRef, FacRelease,
                                         FacCreateInstance, FacLockServer};
// The single factory, returned for the control's class id.
Factory g_controlFactory{{&kFactoryVtbl}};

}  // namespace

// Compares field by field, with memcmp only for the byte array.
bool SameGuid(const WVGuid& a, const WVGuid& b) {
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           std::memcmp(a.data4, b.data4, sizeof a.data4) == 0;
}

// Events are connected before the pointer is handed out, so the control can report from its first
// call.
WVResult CreateControlObject(WVDispatch** out) {
    if (!out) return WV_E_POINTER;
    *out = nullptr;
    // nothrow new turns allocation failure into WV_E_OUTOFMEMORY rather than an exception escaping
    // a C call.
    ControlObject* o = new (std::nothrow) ControlObject;
    if (!o) return WV_E_OUTOFMEMORY;
    o->base.vtbl = &kControlVtbl;
    ++g_liveObjects;
    ConnectEvents(o);
    *out = &o->base;
    return WV_S_OK;
}

// Any class id other than the control's gets WV_CLASS_E_CLASSNOTAVAILABLE; an unsupported iid then
// fails in FacQueryInterface.
WVResult GetClassFactory(const WVGuid* clsid, const WVGuid* iid, void** out) {
    if (!out) return WV_E_POINTER;
    *out = nullptr;
    static const WVGuid kControl = WVCOMP_CLSID_CONTROL_INIT;
    if (!clsid || !SameGuid(*clsid, kControl)) return WV_CLASS_E_CLASSNOTAVAILABLE;
    return FacQueryInterface(&g_controlFactory.base, iid, out);
}

// Objects and locks are counted together, so a locked factory keeps the library loaded even with
// no live objects.
long LiveObjectCount() { return g_liveObjects + g_locks; }

// Returns the first matching row in table order, comparing names without regard to case.
WVResult DispatchIdOfName(const char* name, int32_t* dispid) {
    for (const Member& m : Members()) {
        if (EqualsNoCase(m.name, name)) {
            *dispid = m.dispid;
            return WV_S_OK;
        }
    }
    return WV_DISP_E_UNKNOWNNAME;
}

}  // namespace wvcomp
