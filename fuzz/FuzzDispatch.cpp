// The control's dispatch interface: calls by any id with any invoke kind, argument count and
// argument types, an event sink that calls back into the control, and a compile among them.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "compiler/WVComp.h"
#include "compiler/WVCompDispatch.h"

namespace {

const int32_t kIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                        31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, -552};
const int32_t kTypes[] = {WV_EMPTY, WV_I2, WV_I4, WV_R4, WV_R8, WV_STR, WV_BOOL, 1, 99, -1};

struct Session {
    WVDispatch* d = nullptr;
    fuzz::Cursor* in = nullptr;
    std::vector<std::string> texts;
    int depth = 0;
};

WVValue MakeValue(Session& s) {
    WVValue v{};
    v.type = kTypes[s.in->Byte() % (sizeof kTypes / sizeof kTypes[0])];
    switch (v.type) {
        case WV_I2:
        case WV_BOOL:
            v.v.i2 = int16_t(s.in->Word());
            break;
        case WV_R4: {
            const uint32_t w = s.in->Word();
            static_assert(sizeof(float) == 4);
            __builtin_memcpy(&v.v.r4, &w, 4);
            break;
        }
        case WV_R8: {
            const uint64_t w = (uint64_t(s.in->Word()) << 32) | s.in->Word();
            __builtin_memcpy(&v.v.r8, &w, 8);
            break;
        }
        case WV_STR:
            s.texts.push_back(s.in->Text());
            // A null text now and then: the control must not read through it.
            v.str = s.in->Byte() % 16 == 0 ? nullptr : s.texts.back().data();
            break;
        default:
            v.v.i4 = int32_t(s.in->Word());
            break;
    }
    return v;
}

void OneCall(Session& s) {
    const uint8_t pick = s.in->Byte();
    const int32_t id =
        pick < 200 ? kIds[pick % (sizeof kIds / sizeof kIds[0])] : int32_t(s.in->Word());
    uint32_t flags = s.in->Byte() % 8;
    // The program's and the diagnostic files' names stay in the scratch folder: a fuzz run
    // must not write files elsewhere.
    if (id == 1 || id == 6 || id == 12 || id == 13) flags &= ~uint32_t(WV_DISPATCH_PROPERTYPUT);
    const uint32_t count = s.in->Byte() % 8;
    s.texts.reserve(s.texts.size() + count + 1);  // the texts stay where the values point
    std::vector<WVValue> args;
    for (uint32_t i = 0; i < count; ++i) args.push_back(MakeValue(s));
    WVValue result{};
    s.d->vtbl->Invoke(s.d, id, flags, args.empty() ? nullptr : args.data(), count, &result);
    s.d->vtbl->ClearValue(s.d, &result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Cursor in(data, size);
    Session s;
    s.in = &in;
    if (wvcomp::CreateControlObject(&s.d) != WV_S_OK) return 0;
    const std::string folder = fuzz::FuzzScratchFolder();
    WVValue path{};
    path.type = WV_STR;
    path.str = const_cast<char*>(folder.c_str());
    s.d->vtbl->Invoke(s.d, 6, WV_DISPATCH_PROPERTYPUT, &path, 1, nullptr);
    // Events call back into the control, as a host's handler may.
    WVEventSink sink{&s, [](void* context, int32_t, const WVValue*, uint32_t) {
                         auto* session = static_cast<Session*>(context);
                         if (session->depth > 2 || session->in->Empty()) return;
                         if (session->in->Byte() % 4 != 0) return;
                         ++session->depth;
                         OneCall(*session);
                         --session->depth;
                     }};
    s.d->vtbl->Advise(s.d, &sink);
    for (int calls = 0; calls < 64 && !in.Empty(); ++calls) OneCall(s);
    s.d->vtbl->Advise(s.d, nullptr);
    s.d->vtbl->Release(s.d);
    return 0;
}
