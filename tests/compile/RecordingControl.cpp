/*
 * A recording double of the compile control, built as a loadable library. DllGetClassObject hands
 * out one static factory, and its Create makes a Control whose dispatch table sends every call to
 * Invoke. Invoke writes each property write, property read and method call into the shared
 * g_script as a log entry plus a list of argument types. It answers from what the test put in that
 * script: member names to fail, totals, the DoCompile result, labels, circuits and status texts.
 * RecordingControlScript gives the test the same g_script, so settings and log are shared with
 * every Control made.
 */
#include "RecordingControl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/WVComp.h"

namespace {

// One script for the whole library: every Control reads its settings from it and appends to its
// log, so a test sees calls from all controls in one order.
RecordingScript g_script;

struct Member {
    int id;
    const char* name;
};
// Names for the log, keyed by the library's own dispatch ids.
#define VORN_MEMBER(Name) \
    { WVCOMP_DISPID_##Name, #Name }
// Ids missing from this table make Invoke return member-not-found before anything is logged.
const Member kMembers[] = {
    VORN_MEMBER(ProgramName),      VORN_MEMBER(EventsEnabled),
    VORN_MEMBER(TotalWarnings),    VORN_MEMBER(TotalErrors),
    VORN_MEMBER(MaxErrors),        VORN_MEMBER(ProgramPath),
    VORN_MEMBER(EventsMask),       VORN_MEMBER(DiagFile1Enabled),
    VORN_MEMBER(DiagFile2Enabled), VORN_MEMBER(DiagFile1Mask),
    VORN_MEMBER(DiagFile2Mask),    VORN_MEMBER(DiagFile1Name),
    VORN_MEMBER(DiagFile2Name),    VORN_MEMBER(ProgramLabel),
    VORN_MEMBER(DwellTime),        VORN_MEMBER(AssignmentPoints),
    VORN_MEMBER(SwitchCommons),    VORN_MEMBER(UnusedPins),
    VORN_MEMBER(SequentialBuild),  VORN_MEMBER(CompileTest),
    VORN_MEMBER(DoCompile),        VORN_MEMBER(AddDeviceType),
    VORN_MEMBER(AddEndpoint),      VORN_MEMBER(AddSplice),
    VORN_MEMBER(AddBlock),         VORN_MEMBER(AddParameter),
    VORN_MEMBER(AddGroup),         VORN_MEMBER(AddColor),
    VORN_MEMBER(AddAssignment),    VORN_MEMBER(AddSeqInstruction),
    VORN_MEMBER(AddSequence),      VORN_MEMBER(Reset),
    VORN_MEMBER(LoadOptions),      VORN_MEMBER(AddDevice),
    VORN_MEMBER(AddCircuit),       VORN_MEMBER(AddMessage),
    VORN_MEMBER(AddMacro),         VORN_MEMBER(ResetNetList),
    VORN_MEMBER(DoCompileNetlist), VORN_MEMBER(AddReversible),
    VORN_MEMBER(GetCircuit),       VORN_MEMBER(AddSwitch),
    VORN_MEMBER(DoCLabel),         VORN_MEMBER(AddCode),
};
#undef VORN_MEMBER

// Linear scan over kMembers; nullptr for an unknown id.
const char* NameOf(int id) {
    for (const Member& m : kMembers) {
        if (m.id == id) return m.name;
    }
    return nullptr;
}

// Numbers as a default-formatted stream prints them, without making a stream for each value:
// the benchmarks log hundreds of thousands of calls through this double.
std::string Number(double value) {
    char text[32];
    const int size = std::snprintf(text, sizeof text, "%g", value);
    return std::string(text, std::size_t(size));
}

// How an argument appears in a log entry: booleans as True or False, a null string as empty text,
// any other type as Empty.
std::string Text(const WVValue& v) {
    switch (v.type) {
        case WV_I2:
            return std::to_string(v.v.i2);
        case WV_I4:
            return std::to_string(v.v.i4);
        case WV_R4:
            return Number(v.v.r4);
        case WV_R8:
            return Number(v.v.r8);
        case WV_BOOL:
            return v.v.boolVal ? "True" : "False";
        case WV_STR:
            return v.str ? v.str : "";
        default:
            return "Empty";
    }
}

const char* TypeName(const WVValue& v) {
    switch (v.type) {
        case WV_I2:
            return "I2";
        case WV_I4:
            return "I4";
        case WV_R4:
            return "R4";
        case WV_R8:
            return "R8";
        case WV_BOOL:
            return "BOOL";
        case WV_STR:
            return "STR";
        default:
            return "EMPTY";
    }
}

// Comma-joined type names, one per argument, e.g. "I4,STR" for a number and a text; empty when
// there are no arguments.
std::string Types(const WVValue* args, uint32_t n) {
    std::string out;
    for (uint32_t i = 0; i < n; ++i) out += std::string(i ? "," : "") + TypeName(args[i]);
    return out;
}

// The text is copied into malloc'd memory with its terminator; Release, ClearValue or Invoke frees
// it with free, or the caller owns it once it is returned.
WVValue Str(const std::string& text) {
    WVValue v{};
    v.type = WV_STR;
    v.str = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(v.str, text.c_str(), text.size() + 1);
    return v;
}

WVValue Long(int n) {
    WVValue v{};
    v.type = WV_I4;
    v.v.i4 = n;
    return v;
}

// base must stay the first member: Self turns the WVDispatch pointer the caller holds back into
// this Control. refs starts at 1 for the creator, props holds owned copies of written values keyed
// by dispatch id, and circuit is the GetCircuit cursor.
struct Control {
    WVDispatch base;
    int refs = 1;
    WVEventSink sink{};
    std::map<int, WVValue> props;
    size_t circuit = 0;
    bool eventsEnabled = true;

    // Status events go out only with a sink and while EventsEnabled was last written true; the
    // text is lent for the duration of the call only.
    void Status(const std::string& text) {
        if (!sink.Invoke || !eventsEnabled) return;
        WVValue args[3] = {};
        args[0].type = WV_I2;
        args[0].v.i2 = 3;
        args[1].type = WV_I2;
        args[1].v.i2 = 1;
        args[2].type = WV_STR;
        args[2].str = const_cast<char*>(text.c_str());
        sink.Invoke(sink.context, WVCOMP_EVENT_StatusMessage, args, 3);
    }
    // Unlike Status, a label is sent even with events disabled.
    void Label(int number, const std::string& text) {
        if (!sink.Invoke) return;
        WVValue args[2] = {};
        args[0].type = WV_I4;
        args[0].v.i4 = number;
        args[1].type = WV_STR;
        args[1].str = const_cast<char*>(text.c_str());
        sink.Invoke(sink.context, WVCOMP_EVENT_CLabelMessage, args, 2);
    }
};

Control* Self(WVDispatch* d) { return reinterpret_cast<Control*>(d); }

// Any interface id gets the same object, and each query counts a reference that Release must undo.
WVResult QueryInterface(WVDispatch* self, const WVGuid*, void** out) {
    *out = self;
    Self(self)->refs++;
    return WV_S_OK;
}
uint32_t AddRef(WVDispatch* self) { return ++Self(self)->refs; }
// At zero, string properties are freed before the object is deleted, since props owns their
// copies.
uint32_t Release(WVDispatch* self) {
    const int refs = --Self(self)->refs;
    if (refs == 0) {
        for (auto& p : Self(self)->props) {
            if (p.second.type == WV_STR) std::free(p.second.str);
        }
        delete Self(self);
    }
    return static_cast<uint32_t>(refs);
}
// Names are never resolved, so callers must invoke by dispatch id.
WVResult GetIDsOfNames(WVDispatch*, const char*, int32_t*) { return WV_DISP_E_UNKNOWNNAME; }

WVResult Invoke(WVDispatch* self, int32_t dispid, uint32_t flags, const WVValue* args, uint32_t n,
                WVValue* result) {
    Control* c = Self(self);
    const char* name = NameOf(dispid);
    if (!name) return WV_DISP_E_MEMBERNOTFOUND;
    RecordingScript& s = g_script;
    // A failing member fails for puts, gets and calls alike, and is logged as "Name failed" with
    // its argument types.
    for (const std::string& f : s.failing) {
        if (f == name) {
            s.log.push_back(std::string(name) + " failed");
            s.types.push_back(Types(args, n));
            return WV_DISP_E_TYPEMISMATCH;
        }
    }
    if (flags & WV_DISPATCH_PROPERTYPUT) {
        // A put takes exactly one argument and is logged as "Name=value"; the previous string in
        // that slot is freed before the copy replaces it.
        if (n != 1) return WV_DISP_E_BADPARAMCOUNT;
        s.log.push_back(std::string(name) + "=" + Text(args[0]));
        s.types.push_back(Types(args, n));
        WVValue& slot = c->props[dispid];
        if (slot.type == WV_STR) std::free(slot.str);
        slot = args[0].type == WV_STR ? Str(args[0].str ? args[0].str : "") : args[0];
        if (dispid == WVCOMP_DISPID_EventsEnabled) c->eventsEnabled = args[0].v.boolVal != 0;
        return WV_S_OK;
    }
    // Only ids up to SequentialBuild are answered as property reads, logged as "Name?"; any other
    // get falls through to the method path below.
    if ((flags & WV_DISPATCH_PROPERTYGET) && dispid <= WVCOMP_DISPID_SequentialBuild) {
        s.log.push_back(std::string(name) + "?");
        s.types.push_back(std::string());
        if (!result) return WV_S_OK;
        if (dispid == WVCOMP_DISPID_TotalWarnings) {
            *result = Long(s.totalWarnings);
        } else if (dispid == WVCOMP_DISPID_TotalErrors) {
            *result = Long(s.totalErrors);
        } else {
            // An unwritten property reads as Empty; a string is copied so the caller owns what it
            // gets.
            auto it = c->props.find(dispid);
            if (it == c->props.end()) {
                *result = WVValue{};
            } else if (it->second.type == WV_STR) {
                *result = Str(it->second.str);
            } else {
                *result = it->second;
            }
        }
        return WV_S_OK;
    }
    // A call is logged as "Name(a,b)"; a status text the script ties to this name is sent before
    // the result is made.
    std::string entry = std::string(name) + "(";
    for (uint32_t i = 0; i < n; ++i) entry += (i ? "," : "") + Text(args[i]);
    entry += ")";
    s.log.push_back(entry);
    s.types.push_back(Types(args, n));
    if (auto it = s.statusFrom.find(name); it != s.statusFrom.end()) c->Status(it->second);
    WVValue out = Long(0);
    switch (dispid) {
        // Reset clears a stored SequentialBuild flag and returns Empty instead of 0.
        case WVCOMP_DISPID_Reset: {
            auto it = c->props.find(WVCOMP_DISPID_SequentialBuild);
            if (it != c->props.end()) it->second.v.boolVal = 0;
            out = WVValue{};
            break;
        }
        case WVCOMP_DISPID_DoCompile:
            out = Long(s.doCompileResult);
            break;
        case WVCOMP_DISPID_DoCLabel:
            // Each label listed under the first argument's number is sent as a label event, in
            // list order.
            for (const auto& [number, text] : s.labels[args[0].v.i4]) c->Label(number, text);
            break;
        case WVCOMP_DISPID_GetCircuit:
            // Argument 0 rewinds the cursor; each call returns the next circuit and then empty
            // text, e.g. circuits {A,B}: GetCircuit(0) gives A, the next call B, then empty.
            if (args[0].v.i4 == 0) c->circuit = 0;
            out = Str(c->circuit < s.circuits.size() ? s.circuits[c->circuit++] : "");
            break;
        default:
            break;
    }
    // With nowhere to put it, a string result is freed here, as nobody else would.
    if (result) {
        *result = out;
    } else if (out.type == WV_STR) {
        std::free(out.str);
    }
    return WV_S_OK;
}

// A null sink clears the stored one, which stops both status and label events.
WVResult Advise(WVDispatch* self, const WVEventSink* sink) {
    Self(self)->sink = sink ? *sink : WVEventSink{};
    return WV_S_OK;
}
WVResult SetClientSite(WVDispatch*, const WVSite*) { return WV_S_OK; }
void ClearValue(WVDispatch*, WVValue* value) {
    if (value->type == WV_STR) std::free(value->str);
    *value = WVValue{};
}

const WVDispatchVtbl kDispatch = {QueryInterface, AddRef, Release,       GetIDsOfNames,
                                  Invoke,         Advise, SetClientSite, ClearValue};

WVResult FactoryQuery(WVClassFactory* self, const WVGuid*, void** out) {
    *out = self;
    return WV_S_OK;
}
// Used for both AddRef and Release: the factory is static and is never freed.
uint32_t FactoryRef(WVClassFactory*) { return 1; }
WVResult Create(WVClassFactory*, void*, const WVGuid*, void** out) {
    auto* c = new Control;
    c->base.vtbl = &kDispatch;
    *out = &c->base;
    return WV_S_OK;
}
WVResult Lock(WVClassFactory*, int32_t) { return WV_S_OK; }
const WVClassFactoryVtbl kFactoryVtbl = {FactoryQuery, FactoryRef, FactoryRef, Create, Lock};
WVClassFactory g_factory{&kFactoryVtbl};

}  // namespace

extern "C" {
// Class and interface ids are ignored; every request gets the single factory.
WVCOMP_API WVResult DllGetClassObject(const WVGuid*, const WVGuid*, void** out) {
    *out = &g_factory;
    return WV_S_OK;
}
// Always answers not-now, so a caller that honours it keeps the library, and g_script with its
// log, loaded.
WVCOMP_API WVResult DllCanUnloadNow(void) { return WV_S_FALSE; }
WVCOMP_API WVResult DllRegisterServer(void) { return WV_S_OK; }
WVCOMP_API WVResult DllUnregisterServer(void) { return WV_S_OK; }
RecordingScript* RecordingControlScript() { return &g_script; }
}
