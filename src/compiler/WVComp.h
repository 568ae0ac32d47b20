/* The compiler control's public interface: a C dispatch interface in the manner of an
 * in-process control. A host loads libWVComp.so, asks DllGetClassObject for the class factory
 * of the control's class id, creates the control and calls its members by dispatch id.
 * Plain C, so any host (and the test tools) can use it without our C++ types. */
#ifndef WVCOMP_H
#define WVCOMP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WVCOMP_API __attribute__((visibility("default")))

/* Result codes (the classic 32-bit status values). */
typedef int32_t WVResult;
#define WV_S_OK ((WVResult)0)
#define WV_S_FALSE ((WVResult)1)
#define WV_E_NOINTERFACE ((WVResult)0x80004002u)
#define WV_E_POINTER ((WVResult)0x80004003u)
#define WV_E_FAIL ((WVResult)0x80004005u)
#define WV_E_OUTOFMEMORY ((WVResult)0x8007000Eu)
#define WV_E_INVALIDARG ((WVResult)0x80070057u)
#define WV_CLASS_E_NOAGGREGATION ((WVResult)0x80040110u)
#define WV_CLASS_E_CLASSNOTAVAILABLE ((WVResult)0x80040111u)
#define WV_DISP_E_MEMBERNOTFOUND ((WVResult)0x80020003u)
#define WV_DISP_E_UNKNOWNNAME ((WVResult)0x80020006u)
#define WV_DISP_E_TYPEMISMATCH ((WVResult)0x80020005u)
#define WV_DISP_E_OVERFLOW ((WVResult)0x8002000Au)
#define WV_DISP_E_BADPARAMCOUNT ((WVResult)0x8002000Eu)
#define WV_SELFREG_E_TYPELIB ((WVResult)0x80040200u)
#define WV_SELFREG_E_CLASS ((WVResult)0x80040201u)
/* The control is running a compile or label job: call again when it has returned. */
#define WV_E_BUSY ((WVResult)0x8001010Au)

/* Class and interface ids. */
typedef struct WVGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} WVGuid;

#define WV_GUID_INIT(d1, d2, d3, a, b, c, d, e, f, g, h) \
    {                                                    \
        d1, d2, d3, { a, b, c, d, e, f, g, h }           \
    }
/* {2CBCDA04-F24E-11D1-BB99-444553540000} type library WVCOMPLib */
#define WVCOMP_LIBID_INIT \
    WV_GUID_INIT(0x2CBCDA04, 0xF24E, 0x11D1, 0xBB, 0x99, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00)
/* {2CBCDA05-F24E-11D1-BB99-444553540000} dispatch interface _DWVComp */
#define WVCOMP_IID_DISPATCH_INIT \
    WV_GUID_INIT(0x2CBCDA05, 0xF24E, 0x11D1, 0xBB, 0x99, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00)
/* {2CBCDA06-F24E-11D1-BB99-444553540000} event interface _DWVCompEvents */
#define WVCOMP_IID_EVENTS_INIT \
    WV_GUID_INIT(0x2CBCDA06, 0xF24E, 0x11D1, 0xBB, 0x99, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00)
/* {2CBCDA07-F24E-11D1-BB99-444553540000} control class WVComp */
#define WVCOMP_CLSID_CONTROL_INIT \
    WV_GUID_INIT(0x2CBCDA07, 0xF24E, 0x11D1, 0xBB, 0x99, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00)
/* {2CBCDA08-F24E-11D1-BB99-444553540000} property page */
#define WVCOMP_CLSID_PROPPAGE_INIT \
    WV_GUID_INIT(0x2CBCDA08, 0xF24E, 0x11D1, 0xBB, 0x99, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00)
/* {00000001-0000-0000-C000-000000000046} class factory interface */
#define WV_IID_CLASSFACTORY_INIT \
    WV_GUID_INIT(0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

#define WVCOMP_PROGID_CONTROL "WVCOMP.WVCompCtrl.1"
#define WVCOMP_PROGID_PROPPAGE "WVCOMP.WVCompPropPage.1"

/* Typed values. Booleans travel as -1 (true) and 0 (false); text is 8-bit (Windows-1252), but
 * a file's name or folder (ProgramName, ProgramPath, DiagFile1Name, DiagFile2Name, DoCLabel's
 * file) is the file system's bytes for it, used as they are; lines that quote one carry it so. */
typedef enum WVType {
    WV_EMPTY = 0,
    WV_I2 = 2,   /* 16-bit integer */
    WV_I4 = 3,   /* 32-bit integer */
    WV_R4 = 4,   /* 32-bit float */
    WV_R8 = 5,   /* 64-bit float */
    WV_STR = 8,  /* text */
    WV_BOOL = 11 /* Boolean, -1 or 0 */
} WVType;

typedef struct WVValue {
    int32_t type; /* a WVType */
    union {
        int16_t i2;
        int32_t i4;
        float r4;
        double r8;
        int16_t boolVal;
    } v;
    /* WV_STR: a zero-terminated text. In arguments it belongs to the caller; in a result it
     * belongs to the receiver, who gives it back with ClearValue. */
    char* str;
} WVValue;

/* Invoke kinds, combinable as a bit set (a host may ask for method | property get). */
#define WV_DISPATCH_METHOD 1
#define WV_DISPATCH_PROPERTYGET 2
#define WV_DISPATCH_PROPERTYPUT 4

/* Dispatch ids of the control. */
enum {
    WVCOMP_DISPID_ProgramName = 1,
    WVCOMP_DISPID_EventsEnabled = 2,
    WVCOMP_DISPID_TotalWarnings = 3,
    WVCOMP_DISPID_TotalErrors = 4,
    WVCOMP_DISPID_MaxErrors = 5,
    WVCOMP_DISPID_ProgramPath = 6,
    WVCOMP_DISPID_EventsMask = 7,
    WVCOMP_DISPID_DiagFile1Enabled = 8,
    WVCOMP_DISPID_DiagFile2Enabled = 9,
    WVCOMP_DISPID_DiagFile1Mask = 10,
    WVCOMP_DISPID_DiagFile2Mask = 11,
    WVCOMP_DISPID_DiagFile1Name = 12,
    WVCOMP_DISPID_DiagFile2Name = 13,
    WVCOMP_DISPID_ProgramLabel = 14,
    WVCOMP_DISPID_DwellTime = 15,
    WVCOMP_DISPID_AssignmentPoints = 16,
    WVCOMP_DISPID_SwitchCommons = 17,
    WVCOMP_DISPID_UnusedPins = 18,
    WVCOMP_DISPID_SequentialBuild = 19,
    WVCOMP_DISPID_CompileTest = 20,
    WVCOMP_DISPID_DoCompile = 21,
    WVCOMP_DISPID_AddDeviceType = 22,
    WVCOMP_DISPID_AddEndpoint = 23,
    WVCOMP_DISPID_AddSplice = 24,
    WVCOMP_DISPID_AddBlock = 25,
    WVCOMP_DISPID_AddParameter = 26,
    WVCOMP_DISPID_AddGroup = 27,
    WVCOMP_DISPID_AddColor = 28,
    WVCOMP_DISPID_AddAssignment = 29,
    WVCOMP_DISPID_AddSeqInstruction = 30,
    WVCOMP_DISPID_AddSequence = 31,
    WVCOMP_DISPID_Reset = 32,
    WVCOMP_DISPID_LoadOptions = 33,
    WVCOMP_DISPID_AddDevice = 34,
    WVCOMP_DISPID_AddCircuit = 35,
    WVCOMP_DISPID_AddMessage = 36,
    WVCOMP_DISPID_AddMacro = 37,
    WVCOMP_DISPID_ResetNetList = 38,
    WVCOMP_DISPID_DoCompileNetlist = 39,
    WVCOMP_DISPID_AddReversible = 40,
    WVCOMP_DISPID_GetCircuit = 41,
    WVCOMP_DISPID_AddSwitch = 42,
    WVCOMP_DISPID_DoCLabel = 43,
    WVCOMP_DISPID_AddCode = 44,
    WVCOMP_DISPID_AboutBox = -552
};

/* Event dispatch ids. */
enum { WVCOMP_EVENT_StatusMessage = 1, WVCOMP_EVENT_CLabelMessage = 2 };

/* Event sink: the control calls Invoke synchronously, on the caller's thread, from inside the
 * call that reports. StatusMessage(stype I2, level I2, msg STR);
 * CLabelMessage(number I4, message STR). Arguments come in declaration order. */
typedef struct WVEventSink {
    void* context;
    void (*Invoke)(void* context, int32_t dispid, const WVValue* args, uint32_t argCount);
} WVEventSink;

/* Message box styles the control asks for. */
#define WV_MB_OK 0x00000000u
#define WV_MB_ICONINFORMATION 0x00000040u

/* Client site: how the control shows its message boxes (AboutBox, CompileTest's "DONE").
 * An empty title means the host's own title. Answers the button pressed (1 = OK). */
typedef struct WVSite {
    void* context;
    int32_t (*ShowMessage)(void* context, const char* text, const char* title, uint32_t style);
} WVSite;

typedef struct WVDispatch WVDispatch;

typedef struct WVDispatchVtbl {
    WVResult (*QueryInterface)(WVDispatch* self, const WVGuid* iid, void** out);
    uint32_t (*AddRef)(WVDispatch* self);
    uint32_t (*Release)(WVDispatch* self);
    /* Name to dispatch id, without regard to case. */
    WVResult (*GetIDsOfNames)(WVDispatch* self, const char* name, int32_t* dispid);
    /* Arguments in declaration order. result may be null; a text result must be given back
     * with ClearValue. */
    WVResult (*Invoke)(WVDispatch* self, int32_t dispid, uint32_t flags, const WVValue* args,
                       uint32_t argCount, WVValue* result);
    /* One sink per control; a null sink disconnects. The sink's pointers are copied. */
    WVResult (*Advise)(WVDispatch* self, const WVEventSink* sink);
    /* The client site; null removes it. */
    WVResult (*SetClientSite)(WVDispatch* self, const WVSite* site);
    void (*ClearValue)(WVDispatch* self, WVValue* value);
} WVDispatchVtbl;

struct WVDispatch {
    const WVDispatchVtbl* vtbl;
};

typedef struct WVClassFactory WVClassFactory;

typedef struct WVClassFactoryVtbl {
    WVResult (*QueryInterface)(WVClassFactory* self, const WVGuid* iid, void** out);
    uint32_t (*AddRef)(WVClassFactory* self);
    uint32_t (*Release)(WVClassFactory* self);
    /* outer must be null (no aggregation); iid the dispatch interface id. */
    WVResult (*CreateInstance)(WVClassFactory* self, void* outer, const WVGuid* iid, void** out);
    WVResult (*LockServer)(WVClassFactory* self, int32_t lock);
} WVClassFactoryVtbl;

struct WVClassFactory {
    const WVClassFactoryVtbl* vtbl;
};

/* The four exports. Registration writes an INI registry: the file named by the environment
 * variable WVCOMP_REGISTRY, else $XDG_CONFIG_HOME/VORN-QEX/WVComp.reg.ini
 * (XDG_CONFIG_HOME defaulting to $HOME/.config). */
WVCOMP_API WVResult DllGetClassObject(const WVGuid* clsid, const WVGuid* iid, void** out);
WVCOMP_API WVResult DllCanUnloadNow(void);
WVCOMP_API WVResult DllRegisterServer(void);
WVCOMP_API WVResult DllUnregisterServer(void);

typedef WVResult (*WVDllGetClassObjectFn)(const WVGuid*, const WVGuid*, void**);
typedef WVResult (*WVDllRegisterServerFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* WVCOMP_H */
