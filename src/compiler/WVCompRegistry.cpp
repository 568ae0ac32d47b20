#include "compiler/WVCompRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

const WVGuid kLibId = WVCOMP_LIBID_INIT;
const WVGuid kDispatchId = WVCOMP_IID_DISPATCH_INIT;
const WVGuid kEventsId = WVCOMP_IID_EVENTS_INIT;
const WVGuid kControlId = WVCOMP_CLSID_CONTROL_INIT;
const WVGuid kPropPageId = WVCOMP_CLSID_PROPPAGE_INIT;

std::string TypeLibSection() { return "TypeLib\\" + GuidText(kLibId) + "\\1.0"; }
std::string InterfaceSection(const WVGuid& g) { return "Interface\\" + GuidText(g); }
std::string ClassSection(const WVGuid& g) { return "CLSID\\" + GuidText(g); }
std::string ProgIdSection(const char* progId) { return std::string("ProgID\\") + progId; }

// mkdir -p of the folder part of a path.
bool MakeParentFolders(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    std::string folder = path.substr(0, slash);
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            std::string part = folder.substr(0, i);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

WVResult Update(const std::function<bool(CIniFile&)>& change, WVResult failure) {
    const std::string path = RegistryFilePath();
    if (path.empty()) return failure;
    CIniFile ini;
    if (!ini.Load(path)) return failure;
    if (!change(ini)) return failure;
    if (!MakeParentFolders(path) || !ini.Save(path)) return failure;
    return WV_S_OK;
}

bool AddTypeLib(CIniFile& ini, const std::string& libraryPath) {
    ini.SetSection(TypeLibSection(), {{"Name", "WVCOMPLib"},
                                      {"HelpString", "WVComp ActiveX Control module"},
                                      {"HelpFile", "WVComp.hlp"},
                                      {"Locale", "0"},
                                      {"Path", libraryPath}});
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

bool AddClasses(CIniFile& ini, const std::string& libraryPath) {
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

bool RemoveTypeLib(CIniFile& ini) {
    ini.RemoveSection(TypeLibSection());
    ini.RemoveSection(InterfaceSection(kDispatchId));
    ini.RemoveSection(InterfaceSection(kEventsId));
    return true;
}

bool RemoveClasses(CIniFile& ini) {
    ini.RemoveSection(ClassSection(kControlId));
    ini.RemoveSection(ProgIdSection(WVCOMP_PROGID_CONTROL));
    ini.RemoveSection(ClassSection(kPropPageId));
    ini.RemoveSection(ProgIdSection(WVCOMP_PROGID_PROPPAGE));
    return true;
}

}  // namespace

std::string RegistryFilePath() {
    const char* explicitPath = std::getenv("WVCOMP_REGISTRY");
    if (explicitPath && *explicitPath) return explicitPath;
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "";
        config = std::string(home) + "/.config";
    }
    return config + "/VORN-QEX/WVComp.reg.ini";
}

std::string GuidText(const WVGuid& g) {
    return StrFormat("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2,
                     g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                     g.data4[5], g.data4[6], g.data4[7]);
}

bool CIniFile::Load(const std::string& path) {
    sections_.clear();
    if (::access(path.c_str(), F_OK) != 0) return true;  // nothing registered yet
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = TrimmedCopy(line, std::string::npos);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            sections_.emplace_back(t.substr(1, t.size() - 2), Section{});
            current = &sections_.back().second;
            continue;
        }
        size_t eq = t.find('=');
        if (!current || eq == std::string::npos) continue;
        current->emplace_back(TrimmedCopy(t.substr(0, eq), std::string::npos),
                              TrimmedCopy(t.substr(eq + 1), std::string::npos));
    }
    return true;
}

bool CIniFile::Save(const std::string& path) const {
    std::ostringstream text;
    text << "; Registration of in-process components, written by their self-registration.\n";
    for (const auto& [name, values] : sections_) {
        text << "\n[" << name << "]\n";
        for (const auto& [k, v] : values) text << k << "=" << v << "\n";
    }
    const std::string data = text.str();
    const std::string scratch = path + ".tmp";
    std::FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(scratch.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(scratch.c_str());
    return ok;
}

void CIniFile::SetSection(const std::string& name, Section values) {
    for (auto& s : sections_) {
        if (s.first == name) {
            s.second = std::move(values);
            return;
        }
    }
    sections_.emplace_back(name, std::move(values));
}

void CIniFile::RemoveSection(const std::string& name) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (it->first == name) {
            sections_.erase(it);
            return;
        }
    }
}

const CIniFile::Section* CIniFile::Find(const std::string& name) const {
    for (const auto& s : sections_) {
        if (s.first == name) return &s.second;
    }
    return nullptr;
}

std::string CIniFile::Value(const std::string& section, const std::string& key) const {
    const Section* s = Find(section);
    if (!s) return "";
    for (const auto& [k, v] : *s) {
        if (k == key) return v;
    }
    return "";
}

WVResult RegisterServer(const std::string& libraryPath) {
    WVResult rc =
        Update([&](CIniFile& ini) { return AddTypeLib(ini, libraryPath); }, WV_SELFREG_E_TYPELIB);
    if (rc != WV_S_OK) return rc;
    return Update([&](CIniFile& ini) { return AddClasses(ini, libraryPath); }, WV_SELFREG_E_CLASS);
}

WVResult UnregisterServer() {
    WVResult rc = Update(RemoveTypeLib, WV_SELFREG_E_TYPELIB);
    if (rc != WV_S_OK) return rc;
    return Update(RemoveClasses, WV_SELFREG_E_CLASS);
}

}  // namespace wvcomp
