/*
 * Writes and removes the control's entries in an INI-style registration file rather than a system
 * registry. RegisterServer and UnregisterServer each make two passes through Update: first the
 * type library with its dispatch and event interfaces, then the control and property page classes
 * with their ProgID sections. The second pass runs only when the first returned WV_S_OK. Update
 * loads the file, applies one change in memory, creates the file's parent folders and saves,
 * turning any failure into the code its caller passes. Section names come from GuidText of fixed
 * GUID constants, so adding and removing address the same sections.
 */
#include "compiler/WVCompRegistry.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "compiler/CompileText.h"
#include "stdfile/RegistrationFile.h"

namespace wvcomp {

namespace {

const WVGuid kLibId = WVCOMP_LIBID_INIT;
const WVGuid kDispatchId = WVCOMP_IID_DISPATCH_INIT;
const WVGuid kEventsId = WVCOMP_IID_EVENTS_INIT;
const WVGuid kControlId = WVCOMP_CLSID_CONTROL_INIT;
const WVGuid kPropPageId = WVCOMP_CLSID_PROPPAGE_INIT;

// Sections nest with backslashes, e.g. TypeLib\{guid}\1.0 for version 1.0; the same helpers serve
// adding and removing.
std::string TypeLibSection() { return "TypeLib\\" + GuidText(kLibId) + "\\1.0"; }
std::string InterfaceSection(const WVGuid& g) { return "Interface\\" + GuidText(g); }
std::string ClassSection(const WVGuid& g) { return "CLSID\\" + GuidText(g); }
std::string ProgIdSection(const char* progId) { return std::string("ProgID\\") + progId; }

// mkdir -p of the folder part of a path.
bool MakeParentFolders(const std::string& path) {
    // Only the part before the last '/' is a folder; a path with no slash, or only a leading one
    // such as "/reg.ini", needs none made.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    std::string folder = path.substr(0, slash);
    // Each prefix ending at a '/' or at the end is made from the top down: for "/a/b/reg.ini" the
    // folder is "/a/b", and mkdir runs on "/a" then "/a/b". Starting at 1 skips the root, and
    // EEXIST counts as success so registering again works.
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            std::string part = folder.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

// A failed load, a change answering false, a folder that cannot be made or a failed save all
// return `failure`; the file is saved only after the change succeeds.
WVResult Update(const std::function<bool(RegistrationFile&)>& change, WVResult failure) {
    const std::string path = RegistrationFile::Path();
    if (path.empty()) return failure;
    RegistrationFile ini;
    if (ini.Load(path) != RegularFileReader::Result::Done) return failure;
    if (!change(ini)) return failure;
    if (!MakeParentFolders(path) || !ini.Save(path)) return failure;
    return WV_S_OK;
}

bool AddTypeLib(RegistrationFile& ini, const std::string& libraryPath) {
    // Path records the absolute library path that DllRegisterServer found.
    ini.SetSection(TypeLibSection(), {{"Name", "WVCOMPLib"},
                                      {"HelpString", "WVComp ActiveX Control module"},
                                      {"HelpFile", "WVComp.hlp"},
                                      {"Locale", "0"},
                                      {"Path", libraryPath}});
    // Both interface sections point back to the library through its GuidText and version.
    ini.SetSection(InterfaceSection(kDispatchId),
                   {{"Name", "_DWVComp"},
                    {"HelpString", "Dispatch interface for WinVORN Comiler Control"},
                    {"Flags", "hidden, dispatchable"},
                    {"TypeLib", GuidText(kLibId)},
                    {"Version", "1.0"}});
    ini.SetSection(InterfaceSection(kEventsId),
                   {{"Name", "_DWVCompEvents"},
                    {"HelpString", "Event interface for WinVORN Comiler Control"},
                    {"TypeLib", GuidText(kLibId)},
                    {"Version", "1.0"}});
    return true;
}

bool AddClasses(RegistrationFile& ini, const std::string& libraryPath) {
    // InprocServer32 is the library path a host loads the class from; ToolboxBitmap32 is that same
    // path with ", 1" appended.
    ini.SetSection(ClassSection(kControlId), {{"Name", "VORN Compiler Control"},
                                              {"ClassName", "WVComp"},
                                              {"HelpString", "WinVORN Comiler Control"},
                                              {"ProgID", WVCOMP_PROGID_CONTROL},
                                              {"InprocServer32", libraryPath},
                                              {"ThreadingModel", "Apartment"},
                                              {"Control", "1"},
                                              {"MiscStatus", "131217"},
                                              {"ToolboxBitmap32", libraryPath + ", 1"},
                                              {"TypeLib", GuidText(kLibId)},
                                              {"Version", "1.0"}});
    // The ProgID section maps the name back to the class GUID, the lookup a host starts from
    // before reading the CLSID section.
    ini.SetSection(ProgIdSection(WVCOMP_PROGID_CONTROL),
                   {{"Name", "VORN Compiler Control"}, {"CLSID", GuidText(kControlId)}});
    ini.SetSection(ClassSection(kPropPageId), {{"Name", "VORN Compiler Property Page"},
                                               {"Caption", "General"},
                                               {"ProgID", WVCOMP_PROGID_PROPPAGE},
                                               {"InprocServer32", libraryPath},
                                               {"ThreadingModel", "Apartment"}});
    ini.SetSection(ProgIdSection(WVCOMP_PROGID_PROPPAGE),
                   {{"Name", "VORN Compiler Property Page"}, {"CLSID", GuidText(kPropPageId)}});
    return true;
}

// Both remove functions always answer true, so an unregistering pass fails only on loading, making
// folders or saving.
bool RemoveTypeLib(RegistrationFile& ini) {
    ini.RemoveSection(TypeLibSection());
    ini.RemoveSection(InterfaceSection(kDispatchId));
    ini.RemoveSection(InterfaceSection(kEventsId));
    return true;
}

bool RemoveClasses(RegistrationFile& ini) {
    ini.RemoveSection(ClassSection(kControlId));
    ini.RemoveSection(ProgIdSection(WVCOMP_PROGID_CONTROL));
    ini.RemoveSection(ClassSection(kPropPageId));
    ini.RemoveSection(ProgIdSection(WVCOMP_PROGID_PROPPAGE));
    return true;
}

}  // namespace

// Uppercase hex in braces: 8 digits of data1, 4 each of data2 and data3, then data4 as one group
// of 2 bytes and one of 6, e.g. data1 = 0x1 gives "{00000001-...".
std::string GuidText(const WVGuid& g) {
    return StrFormat("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2,
                     g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                     g.data4[5], g.data4[6], g.data4[7]);
}

WVResult RegisterServer(const std::string& libraryPath) {
    // If the type library pass fails, the classes are never written and WV_SELFREG_E_TYPELIB is
    // returned.
    WVResult rc = Update([&](RegistrationFile& ini) { return AddTypeLib(ini, libraryPath); },
                         WV_SELFREG_E_TYPELIB);
    if (rc != WV_S_OK) return rc;
    // A failure here returns WV_SELFREG_E_CLASS with the type library entries already saved.
    return Update([&](RegistrationFile& ini) { return AddClasses(ini, libraryPath); },
                  WV_SELFREG_E_CLASS);
}

WVResult UnregisterServer() {
    // Removal keeps the same order and error codes as registration.
    WVResult rc = Update(RemoveTypeLib, WV_SELFREG_E_TYPELIB);
    if (rc != WV_S_OK) return rc;
    return Update(RemoveClasses, WV_SELFREG_E_CLASS);
}

}  // namespace wvcomp
