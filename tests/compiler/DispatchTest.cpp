/*
 * Drives the compiler control only through its dispatch interface, checking its defaults, its
 * conversions, its error codes, its argument order, its events, calls made from inside its events,
 * its lifetime, its message boxes and its class factory. The fixture creates one control per test
 * and registers a sink before the test body runs. That sink records each event as text, and Get,
 * Put and Call wrap GetIDsOfNames and Invoke so the cases read as plain expectations. Tests read
 * `events` after their calls and may set `onEvent` to act inside an event. The destructor releases
 * the control unless a test has already set `d` to null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CompilerTestUtil.h"
#include "FixedSystemClock.h"
#include "compiler/CWVCompCtrl.h"
#include "compiler/DispatchValue.h"
#include "compiler/WVComp.h"
#include "compiler/WVCompDispatch.h"

using namespace wvcomp;

namespace {

// The value points at the caller's characters and nothing here copies them, so `s` must stay alive
// for as long as the value is used.
WVValue Str(const char* s) {
    WVValue v{};
    v.type = WV_STR;
    v.str = const_cast<char*>(s);
    return v;
}
WVValue I4(int32_t n) {
    WVValue v{};
    v.type = WV_I4;
    v.v.i4 = n;
    return v;
}
WVValue R8(double d) {
    WVValue v{};
    v.type = WV_R8;
    v.v.r8 = d;
    return v;
}
// True is stored as -1 and false as 0, the same form in which the boolean defaults read back as
// "-1".
WVValue Bool(bool b) {
    WVValue v{};
    v.type = WV_BOOL;
    v.v.boolVal = b ? -1 : 0;
    return v;
}

// A control behind the dispatch interface, with its events recorded.
class Dispatch : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT is used, so a failed creation leaves `d` null, which is why the
    // destructor checks it. The sink's lambda captures nothing, so it converts to a plain function
    // pointer, and `this` travels as its context.
    Dispatch() {
        EXPECT_EQ(CreateControlObject(&d), WV_S_OK);
        WVEventSink sink{this, [](void* ctx, int32_t id, const WVValue* a, uint32_t n) {
                             static_cast<Dispatch*>(ctx)->OnEvent(id, a, n);
                         }};
        d->vtbl->Advise(d, &sink);
    }
    ~Dispatch() override {
        if (d) d->vtbl->Release(d);
    }

    // Builds "id|arg|arg…". Event 1 with the arguments 1, 2 and "STATUS - Loading Wire Colors
    // Table" becomes "1|1|2|STATUS - Loading Wire Colors Table". The hook runs after the event is
    // recorded, so a hook that calls back in already finds the event in the log.
    void OnEvent(int32_t id, const WVValue* a, uint32_t n) {
        std::string s = std::to_string(id);
        for (uint32_t i = 0; i < n; ++i) {
            std::string v;
            ValueToString(a[i], &v);
            s += "|" + v;
        }
        events.push_back(s);
        if (onEvent) onEvent();
    }

    // Returns the first failing code as it is. String results are wrapped in quotes so that an
    // empty string ("\"\"") and a number stay distinct in expectations. ClearValue runs on every
    // path after Invoke, releasing whatever `r` holds.
    WVResult Get(const char* name, std::string* out) {
        int32_t id;
        WVResult rc = d->vtbl->GetIDsOfNames(d, name, &id);
        if (rc != WV_S_OK) return rc;
        WVValue r{};
        rc = d->vtbl->Invoke(d, id, WV_DISPATCH_PROPERTYGET, nullptr, 0, &r);
        if (rc == WV_S_OK) {
            ValueToString(r, out);
            if (r.type == WV_STR) *out = "\"" + *out + "\"";
        }
        d->vtbl->ClearValue(d, &r);
        return rc;
    }
    // Passes the name to a failing expectation and returns "" then, so a case's mismatch names the
    // property.
    std::string Get(const char* name) {
        std::string s;
        EXPECT_EQ(Get(name, &s), WV_S_OK) << name;
        return s;
    }
    WVResult Put(int32_t id, WVValue v) {
        return d->vtbl->Invoke(d, id, WV_DISPATCH_PROPERTYPUT, &v, 1, nullptr);
    }
    // An empty vector passes a count of 0. The pointer it passes may then be null.
    WVResult Call(int32_t id, std::vector<WVValue> args, WVValue* r = nullptr) {
        return d->vtbl->Invoke(d, id, WV_DISPATCH_METHOD, args.data(),
                               static_cast<uint32_t>(args.size()), r);
    }

    // A test may set this to null after releasing the control itself, so the destructor does not
    // release it a second time.
    WVDispatch* d = nullptr;
    std::vector<std::string> events;
    // Runs after each recorded event. Tests use it to call back into the control while one of its
    // calls is still running.
    std::function<void()> onEvent;
};

// Dispids 1 to 19 follow the order of the table. "aboutbox" is looked up in lowercase and still
// resolves to -552.
TEST_F(Dispatch, TheNineteenDefaults) {
    struct Case {
        const char* name;
        int32_t dispid;
        const char* value;
    } cases[] = {{"ProgramName", 1, "\"Prog\""},
                 {"EventsEnabled", 2, "-1"},
                 {"TotalWarnings", 3, "0"},
                 {"TotalErrors", 4, "0"},
                 {"MaxErrors", 5, "100"},
                 {"ProgramPath", 6, "\"\""},
                 {"EventsMask", 7, "-1"},
                 {"DiagFile1Enabled", 8, "-1"},
                 {"DiagFile2Enabled", 9, "-1"},
                 {"DiagFile1Mask", 10, "-1"},
                 {"DiagFile2Mask", 11, "671223940"},
                 {"DiagFile1Name", 12, "\"Prog.dgn\""},
                 {"DiagFile2Name", 13, "\"Bimg.dgn\""},
                 {"ProgramLabel", 14, "\"\""},
                 {"DwellTime", 15, "5"},
                 {"AssignmentPoints", 16, "2048"},
                 {"SwitchCommons", 17, "1"},
                 {"UnusedPins", 18, "-1"},
                 {"SequentialBuild", 19, "0"}};
    for (const Case& c : cases) {
        int32_t id = 0;
        EXPECT_EQ(d->vtbl->GetIDsOfNames(d, c.name, &id), WV_S_OK);
        EXPECT_EQ(id, c.dispid) << c.name;
        EXPECT_EQ(Get(c.name), c.value) << c.name;
    }
    int32_t id = 0;
    EXPECT_EQ(d->vtbl->GetIDsOfNames(d, "aboutbox", &id), WV_S_OK);
    EXPECT_EQ(id, -552);
    EXPECT_EQ(d->vtbl->GetIDsOfNames(d, "NoSuchMember", &id), WV_DISP_E_UNKNOWNNAME);
}

// Strings are trimmed (" 12 " gives 12) and doubles round half to even: 2.5 gives 2, 3.5 gives 4
// and -2.5 gives -2. 1e10 does not fit an int32, so it overflows. A refused put leaves the earlier
// value, which is why -2 reads back after the three failures.
TEST_F(Dispatch, PutGetRoundTripsWithClassicConversions) {
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, Str(" 12 ")), WV_S_OK);
    EXPECT_EQ(Get("MaxErrors"), "12");
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, R8(2.5)), WV_S_OK);
    EXPECT_EQ(Get("MaxErrors"), "2");
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, R8(3.5)), WV_S_OK);
    EXPECT_EQ(Get("MaxErrors"), "4");
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, R8(-2.5)), WV_S_OK);
    EXPECT_EQ(Get("MaxErrors"), "-2");
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, R8(1e10)), WV_DISP_E_OVERFLOW);
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, Str("abc")), WV_DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Put(WVCOMP_DISPID_MaxErrors, Str("1,5")), WV_DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Get("MaxErrors"), "-2");
    // 0x39CE0 is 236768 in decimal, which is the form the getter reports.
    EXPECT_EQ(Put(WVCOMP_DISPID_EventsMask, I4(0x39CE0)), WV_S_OK);
    EXPECT_EQ(Get("EventsMask"), "236768");
    EXPECT_EQ(Put(WVCOMP_DISPID_DwellTime, Str("0.7")), WV_S_OK);
    EXPECT_EQ(Get("DwellTime"), "0.7");
    EXPECT_EQ(Put(WVCOMP_DISPID_DwellTime, R8(1e300)), WV_DISP_E_OVERFLOW);
    EXPECT_EQ(Put(WVCOMP_DISPID_ProgramName, I4(42)), WV_S_OK);
    EXPECT_EQ(Get("ProgramName"), "\"42\"");
    EXPECT_EQ(Put(WVCOMP_DISPID_ProgramPath, Str("/jobs")), WV_S_OK);
    EXPECT_EQ(Get("ProgramPath"), "\"/jobs\"");
    EXPECT_EQ(Put(WVCOMP_DISPID_EventsEnabled, I4(0)), WV_S_OK);
    EXPECT_EQ(Get("EventsEnabled"), "0");
    EXPECT_EQ(Put(WVCOMP_DISPID_UnusedPins, Str("False")), WV_S_OK);
    EXPECT_EQ(Get("UnusedPins"), "0");
    // Any nonzero value becomes true (-1), not the number that was given.
    EXPECT_EQ(Put(WVCOMP_DISPID_SequentialBuild, I4(5)), WV_S_OK);
    EXPECT_EQ(Get("SequentialBuild"), "-1");
    EXPECT_EQ(Put(WVCOMP_DISPID_SequentialBuild, Bool(false)), WV_S_OK);
    EXPECT_EQ(Get("SequentialBuild"), "0");
}

// Unknown dispids (99, and 0) and calls of the wrong kind give MEMBERNOTFOUND. Wrong argument
// counts give BADPARAMCOUNT. Text that is not a number gives TYPEMISMATCH, and 40000 does not fit
// its argument, giving OVERFLOW.
TEST_F(Dispatch, StatusCodesNeverCrash) {
    WVValue r{};
    EXPECT_EQ(d->vtbl->Invoke(d, 99, WV_DISPATCH_METHOD, nullptr, 0, &r), WV_DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d->vtbl->Invoke(d, 0, WV_DISPATCH_PROPERTYGET, nullptr, 0, &r),
              WV_DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(WVCOMP_DISPID_AddColor, {}), WV_DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(WVCOMP_DISPID_AddColor, {Str("A"), Str("B")}), WV_DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(WVCOMP_DISPID_AddSplice, {Str("x"), Str("W1")}), WV_DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(WVCOMP_DISPID_AddSwitch, {Str("J"), Str("R"), Str("C"), I4(40000)}),
              WV_DISP_E_OVERFLOW);
    // A property is not a method, a method not a property.
    EXPECT_EQ(Call(WVCOMP_DISPID_MaxErrors, {}), WV_DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d->vtbl->Invoke(d, WVCOMP_DISPID_Reset, WV_DISPATCH_PROPERTYGET, nullptr, 0, &r),
              WV_DISP_E_MEMBERNOTFOUND);
    // A count of 1 with a null argument array is refused as a bad pointer before any property is
    // read.
    EXPECT_EQ(d->vtbl->Invoke(d, WVCOMP_DISPID_MaxErrors, WV_DISPATCH_PROPERTYGET, nullptr, 1, &r),
              WV_E_POINTER);
    WVValue two[2] = {I4(1), I4(2)};
    EXPECT_EQ(d->vtbl->Invoke(d, WVCOMP_DISPID_MaxErrors, WV_DISPATCH_PROPERTYPUT, two, 2, &r),
              WV_DISP_E_BADPARAMCOUNT);
    // The method-or-get form a late-bound host uses for a property read works.
    EXPECT_EQ(d->vtbl->Invoke(d, WVCOMP_DISPID_MaxErrors,
                              WV_DISPATCH_METHOD | WV_DISPATCH_PROPERTYGET, nullptr, 0, &r),
              WV_S_OK);
    EXPECT_EQ(r.v.i4, 100);
    // None of the refused calls reached the tables: the first colour still loads the table.
    EXPECT_TRUE(events.empty());
    // The first accepted colour still reports loading its table, which proves the refused AddColor
    // calls left it unloaded.
    EXPECT_EQ(Call(WVCOMP_DISPID_AddColor, {Str("RED")}), WV_S_OK);
    EXPECT_EQ(events, std::vector<std::string>{"1|1|2|STATUS - Loading Wire Colors Table"});
}

// Each argument reaches the control where the method declares it, converted to its type: a
// netlist compiled through Invoke writes the files and events that the same tables handed to
// the control's own methods give, and the connector's lamp and grid location show in them.
TEST_F(Dispatch, MethodsTakeArgumentsInDeclarationOrder) {
    // The fixed clock makes both compiles stamp the same time, so their files can be compared byte
    // for byte.
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2000-03-15 10:07:00");
    // The files a compile wrote, taken out of the folder for the next one.
    const auto takeFiles = [&dir] {
        // Removing each file after reading it leaves the folder empty, so the second compile's map
        // holds only what that compile wrote.
        std::map<std::string, std::vector<uint8_t>> files;
        for (const std::string& name : wvtest::FolderNames(dir.Path())) {
            files[name] = wvtest::ReadBytes(dir.File(name));
            std::remove(dir.File(name).c_str());
        }
        return files;
    };

    // The reference run: the same tables handed straight to a control, with its status lines
    // logged by EventLog.
    CWVCompCtrl direct;
    wvtest::EventLog directLog(direct);
    direct.Props().ProgramPath = dir.Path();
    direct.Props().ProgramName = "ARGS";
    direct.Reset();
    CCompileTables& t = direct.Tables();
    t.AddSeqInstruction("END", 0, 0, 0, "END");
    t.AddSequence("END", "");
    t.AddParameter(5.0f, 3.68f, 1.0f, 0.12f);
    direct.ResetNetList();
    for (int pin = 1; pin <= 4; ++pin) t.AddAssignment(0, pin - 1, "J1", std::to_string(pin));
    t.AddBlock("J1", 4, 0, 1, 3, "A1");
    t.AddCircuit("W1", "RED", "BLU", 0);
    t.AddEndpoint("J1", "1", "W1");
    t.AddEndpoint("J1", "2", "W1");
    const int32_t directResult = direct.DoCompile();
    const auto directFiles = takeFiles();

    // Each Add method answers WV_S_OK with an I4 result of 0 when it accepts its row.
    const auto ok = [this](int32_t id, std::vector<WVValue> args) {
        WVValue r{};
        EXPECT_EQ(Call(id, std::move(args), &r), WV_S_OK) << id;
        EXPECT_EQ(r.type, WV_I4) << id;
        EXPECT_EQ(r.v.i4, 0) << id;
    };
    // Clears anything recorded earlier, so only this compile's events are compared with the direct
    // log.
    events.clear();
    ASSERT_EQ(Put(WVCOMP_DISPID_ProgramPath, Str(dir.Path().c_str())), WV_S_OK);
    ASSERT_EQ(Put(WVCOMP_DISPID_ProgramName, Str("ARGS")), WV_S_OK);
    ASSERT_EQ(Call(WVCOMP_DISPID_Reset, {}), WV_S_OK);
    // The numbers arrive as strings, doubles and integers mixed. Each must convert to the value
    // the direct call passed, for example Str("5") for 5.0f and I4(1) for 1.0f.
    ok(WVCOMP_DISPID_AddSeqInstruction, {Str("END"), I4(0), Str("0"), R8(0), Str("END")});
    ok(WVCOMP_DISPID_AddSequence, {Str("END"), Str("")});
    ok(WVCOMP_DISPID_AddParameter, {Str("5"), R8(3.68), I4(1), Str("0.12")});
    ASSERT_EQ(Call(WVCOMP_DISPID_ResetNetList, {}), WV_S_OK);
    // The pin index and the pin name swap types from row to row. The four rows must still equal
    // the direct loop's (0, pin-1, "J1", "pin").
    ok(WVCOMP_DISPID_AddAssignment, {I4(0), Str("0"), Str("J1"), Str("1")});
    ok(WVCOMP_DISPID_AddAssignment, {R8(0), I4(1), Str("J1"), I4(2)});
    ok(WVCOMP_DISPID_AddAssignment, {Str("0"), R8(2), Str("J1"), Str("3")});
    ok(WVCOMP_DISPID_AddAssignment, {I4(0), I4(3), Str("J1"), R8(4)});
    ok(WVCOMP_DISPID_AddBlock, {Str("J1"), I4(4), I4(0), R8(1.0), Str("3"), Str("A1")});
    ok(WVCOMP_DISPID_AddCircuit, {Str("W1"), Str("RED"), Str("BLU"), I4(0)});
    ok(WVCOMP_DISPID_AddEndpoint, {Str("J1"), I4(1), Str("W1")});
    ok(WVCOMP_DISPID_AddEndpoint, {Str("J1"), Str("2"), Str("W1")});
    WVValue r{};
    ASSERT_EQ(Call(WVCOMP_DISPID_DoCompile, {}, &r), WV_S_OK);
    EXPECT_EQ(r.v.i4, directResult);
    const auto files = takeFiles();

    EXPECT_EQ(files, directFiles);
    std::vector<std::string> lines;
    // Keeps the text after the third bar. "1|1|2|STATUS - Loading Pins Table" yields "STATUS -
    // Loading Pins Table", the form in which EventLog records lines.
    for (const std::string& event : events) {
        std::size_t text = 0;  // after "id|type|level|"
        for (int bar = 0; bar < 3; ++bar) text = event.find('|', text) + 1;
        lines.push_back(event.substr(text));
    }
    EXPECT_EQ(lines, directLog.Lines());
    ASSERT_EQ(files.count("ARGS.dgn"), 1u);
    const std::string dgn(files.at("ARGS.dgn").begin(), files.at("ARGS.dgn").end());
    // Both texts come from the values given to AddBlock and AddEndpoint. They can only appear if
    // those arguments landed in their declared positions.
    EXPECT_NE(dgn.find(" 1-003 "), std::string::npos) << dgn;
    EXPECT_NE(dgn.find(" A1:J1-1 W1"), std::string::npos) << dgn;
}

TEST_F(Dispatch, EventsArriveInOrderAndSinkCanDisconnect) {
    // The opening mask lets the colour and pin table statuses (level 2) through.
    ASSERT_EQ(Put(WVCOMP_DISPID_EventsMask, I4(0x39CE0 | 2)), WV_S_OK);
    Call(WVCOMP_DISPID_AddColor, {Str("RED")});
    Call(WVCOMP_DISPID_AddEndpoint, {Str("J1"), Str("1"), Str("W1")});
    // Only the kind bit that a level-1 warning shares with a level-6 status: the first splice's
    // status (level 2) goes unheard.
    ASSERT_EQ(Put(WVCOMP_DISPID_EventsMask, I4(0x20)), WV_S_OK);
    Call(WVCOMP_DISPID_AddSplice, {I4(1), Str("W1")});
    const std::string missing = "/nonexistent-folder/job.ejf";
    Call(WVCOMP_DISPID_DoCLabel, {I4(1), Str(missing.c_str())});
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "1|1|2|STATUS - Loading Wire Colors Table", "1|1|2|STATUS - Loading Pins Table",
                  "1|1|6|STATUS - Processing data for Clabel",
                  "1|2|1|WARNING - Could not open file:  '" + missing + "'"}));
    // With no sink, the second DoCLabel is not heard, yet its warning still counts: two warnings
    // in all.
    d->vtbl->Advise(d, nullptr);
    Call(WVCOMP_DISPID_DoCLabel, {I4(1), Str(missing.c_str())});
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(Get("TotalWarnings"), "2");
}

TEST_F(Dispatch, ControlOutlivesAHandlerThatLetsGo) {
    // The one live object is the control the fixture created.
    ASSERT_EQ(LiveObjectCount(), 1);
    // The host's only reference goes away inside an event of the running call.
    onEvent = [this] {
        if (d) {
            WVDispatch* gone = d;
            d = nullptr;
            gone->vtbl->Release(gone);
        }
    };
    // Invoke goes through this copy, because the hook sets `d` to null in the middle of the call.
    // The control must stay usable until Invoke returns; only then does the count reach 0.
    WVDispatch* c = d;
    WVValue arg = Str("RED");
    EXPECT_EQ(c->vtbl->Invoke(c, WVCOMP_DISPID_AddColor, WV_DISPATCH_METHOD, &arg, 1, nullptr),
              WV_S_OK);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(LiveObjectCount(), 0);
}

// An event handler that calls back into the control while a compile runs: whatever would change
// the tables is refused as busy, reads go on, and the compile ends as it would undisturbed.
TEST_F(Dispatch, CallsFromAnEventOfARunningCompileAnswerBusy) {
    wvtest::ScratchDir dir;
    FixedSystemClock clock("2000-03-15 10:07:00");
    // Builds the same small job each time and returns its events and the bytes of JOB.bin. The
    // second run reuses the folder, overwriting the first run's files.
    auto compile = [&](bool meddle) {
        events.clear();
        EXPECT_EQ(Put(WVCOMP_DISPID_ProgramPath, Str(dir.Path().c_str())), WV_S_OK);
        EXPECT_EQ(Put(WVCOMP_DISPID_ProgramName, Str("JOB")), WV_S_OK);
        EXPECT_EQ(Put(WVCOMP_DISPID_EventsMask, I4(-1)), WV_S_OK);
        EXPECT_EQ(Call(WVCOMP_DISPID_Reset, {}), WV_S_OK);
        Call(WVCOMP_DISPID_AddSeqInstruction, {Str("END"), I4(0), I4(0), I4(0), Str("END")});
        Call(WVCOMP_DISPID_AddSequence, {Str("END"), Str("")});
        for (int i = 0; i < 16; ++i) {
            Call(WVCOMP_DISPID_AddParameter, {R8(5), R8(3.68), R8(1.04), R8(0.12)});
        }
        Call(WVCOMP_DISPID_AddColor, {Str("RED")});
        EXPECT_EQ(Call(WVCOMP_DISPID_ResetNetList, {}), WV_S_OK);
        Call(WVCOMP_DISPID_AddCircuit, {Str("W1"), Str(""), Str("RED"), I4(0)});
        Call(WVCOMP_DISPID_AddCode, {Str("GPB"), Str("")});
        Call(WVCOMP_DISPID_AddCode, {Str("NET"), Str("0-000 0-001")});
        Call(WVCOMP_DISPID_AddCode, {Str("GPE"), Str("")});
        std::vector<WVResult> answers;
        if (meddle) {
            // Every call here that would change the tables or start work must answer WV_E_BUSY.
            // The property read and GetCircuit must still succeed.
            onEvent = [&] {
                answers.push_back(Call(WVCOMP_DISPID_Reset, {}));
                answers.push_back(Call(WVCOMP_DISPID_ResetNetList, {}));
                answers.push_back(Call(WVCOMP_DISPID_LoadOptions, {}));
                answers.push_back(Call(WVCOMP_DISPID_AddColor, {Str("BLU")}));
                answers.push_back(Call(WVCOMP_DISPID_DoCompile, {}));
                answers.push_back(Call(WVCOMP_DISPID_DoCompileNetlist, {Str("X")}));
                answers.push_back(Call(WVCOMP_DISPID_DoCLabel, {I4(1), Str("none.ejf")}));
                answers.push_back(Call(WVCOMP_DISPID_CompileTest, {}));
                std::string total;
                EXPECT_EQ(Get("TotalErrors", &total), WV_S_OK);
                WVValue r{};
                EXPECT_EQ(Call(WVCOMP_DISPID_GetCircuit, {I4(1)}, &r), WV_S_OK);
                d->vtbl->ClearValue(d, &r);
            };
        }
        WVValue r{};
        EXPECT_EQ(Call(WVCOMP_DISPID_DoCompile, {}, &r), WV_S_OK);
        // Cleared before `answers` goes out of scope, since the hook refers to it by reference and
        // a later event would otherwise reach a dead local.
        onEvent = nullptr;
        // Makes sure the hook really ran during the meddled compile, so an empty loop below cannot
        // pass by default.
        EXPECT_FALSE(answers.empty() && meddle);
        for (WVResult answer : answers) EXPECT_EQ(answer, WV_E_BUSY);
        EXPECT_EQ(r.v.i4, 0);
        return std::make_pair(events, wvtest::ReadBytes(dir.File("JOB.bin")));
    };
    const auto undisturbed = compile(false);
    const auto meddled = compile(true);
    // The refused calls changed nothing: events and output match the undisturbed run exactly.
    EXPECT_EQ(meddled.first, undisturbed.first);
    EXPECT_EQ(meddled.second, undisturbed.second);
    EXPECT_FALSE(undisturbed.second.empty());
    // After the run the calls are taken again.
    EXPECT_EQ(Call(WVCOMP_DISPID_ResetNetList, {}), WV_S_OK);
}

TEST_F(Dispatch, MessageBoxesGoThroughTheSite) {
    struct Box {
        std::string text, title;
        uint32_t style;
    };
    // Static because the site's callback is a lambda without captures and gets a null context, so
    // it cannot reach the fixture.
    static std::vector<Box> boxes;
    boxes.clear();
    WVSite site{nullptr, [](void*, const char* text, const char* title, uint32_t style) {
                    boxes.push_back({text, title, style});
                    return int32_t{1};
                }};
    d->vtbl->SetClientSite(d, &site);
    EXPECT_EQ(Call(WVCOMP_DISPID_AboutBox, {}), WV_S_OK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "About VORN Compiler Control");
    EXPECT_EQ(boxes[0].text.rfind("VORN Compiler Control, Version 1.1\n", 0), 0u);
    // Without a site, AboutBox still succeeds but shows nothing, so the count stays at one.
    d->vtbl->SetClientSite(d, nullptr);
    EXPECT_EQ(Call(WVCOMP_DISPID_AboutBox, {}), WV_S_OK);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST(ClassFactory, CreatesTheControlByClassId) {
    const WVGuid clsid = WVCOMP_CLSID_CONTROL_INIT;
    const WVGuid page = WVCOMP_CLSID_PROPPAGE_INIT;
    const WVGuid factoryId = WV_IID_CLASSFACTORY_INIT;
    const WVGuid dispatchId = WVCOMP_IID_DISPATCH_INIT;
    void* out = nullptr;
    // A class id the factory does not make gives CLASSNOTAVAILABLE. The right class asked for a
    // non-factory interface gives NOINTERFACE.
    EXPECT_EQ(GetClassFactory(&page, &factoryId, &out), WV_CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(GetClassFactory(&clsid, &dispatchId, &out), WV_E_NOINTERFACE);
    ASSERT_EQ(GetClassFactory(&clsid, &factoryId, &out), WV_S_OK);
    auto* f = static_cast<WVClassFactory*>(out);
    void* ctl = nullptr;
    int dummy;
    // Any non-null outer object is refused, since aggregation is not supported.
    EXPECT_EQ(f->vtbl->CreateInstance(f, &dummy, &dispatchId, &ctl), WV_CLASS_E_NOAGGREGATION);
    ASSERT_EQ(f->vtbl->CreateInstance(f, nullptr, &dispatchId, &ctl), WV_S_OK);
    auto* d = static_cast<WVDispatch*>(ctl);
    void* again = nullptr;
    // QueryInterface returns the same pointer and adds a reference, so the two releases report 1
    // and then 0.
    EXPECT_EQ(d->vtbl->QueryInterface(d, &dispatchId, &again), WV_S_OK);
    EXPECT_EQ(again, ctl);
    EXPECT_EQ(d->vtbl->Release(d), 1u);
    EXPECT_EQ(d->vtbl->Release(d), 0u);
    EXPECT_EQ(LiveObjectCount(), 0);
    f->vtbl->Release(f);
}

}  // namespace
