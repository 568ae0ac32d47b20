// The four exports of the control library.
#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "compiler/WVComp.h"
#include "compiler/WVCompDispatch.h"
#include "compiler/WVCompRegistry.h"

namespace {

// The absolute path of this library.
std::string OwnPath() {
    Dl_info info{};
    // dladdr on the address of DllRegisterServer finds the file this code was loaded from; when it
    // cannot, the empty result makes DllRegisterServer fail with WV_SELFREG_E_TYPELIB and nothing
    // is written.
    if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname) return "";
    char resolved[PATH_MAX];
    // realpath makes a relative or linked load path absolute; if it fails, the path as dladdr gave
    // it is kept.
    if (realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

}  // namespace

extern "C" {

WVCOMP_API WVResult DllGetClassObject(const WVGuid* clsid, const WVGuid* iid, void** out) {
    return wvcomp::GetClassFactory(clsid, iid, out);
}

WVCOMP_API WVResult DllCanUnloadNow(void) {
    // Unloading is allowed only at a count of zero; any live object makes the answer WV_S_FALSE.
    return wvcomp::LiveObjectCount() == 0 ? WV_S_OK : WV_S_FALSE;
}

WVCOMP_API WVResult DllRegisterServer(void) {
    const std::string path = OwnPath();
    if (path.empty()) return WV_SELFREG_E_TYPELIB;
    return wvcomp::RegisterServer(path);
}

WVCOMP_API WVResult DllUnregisterServer(void) { return wvcomp::UnregisterServer(); }

}  // extern "C"
