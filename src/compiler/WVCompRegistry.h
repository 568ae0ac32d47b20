#pragma once

// Self-registration into an INI registry file (in place of the system registry): the type
// library, the dispatch and event interfaces, the control class and the property page, with
// their ProgIDs and the library's own path.
//
// The file: $WVCOMP_REGISTRY, else $XDG_CONFIG_HOME/VORN-QEX/WVComp.reg.ini (XDG_CONFIG_HOME
// defaults to $HOME/.config). Sections a host reads:
//   [ProgID\WVCOMP.WVCompCtrl.1]  CLSID={2CBCDA07-...}
//   [CLSID\{2CBCDA07-...}]         InprocServer32=<absolute path of libWVComp.so>

#include <map>
#include <string>
#include <vector>

#include "compiler/WVComp.h"

namespace wvcomp {

std::string RegistryFilePath();
std::string GuidText(const WVGuid& guid);

// An INI file as ordered sections of ordered key/value pairs.
class CIniFile {
public:
    using Section = std::vector<std::pair<std::string, std::string>>;

    bool Load(const std::string& path);        // a missing file loads empty and answers true
    bool Save(const std::string& path) const;  // atomically; false on any failure

    void SetSection(const std::string& name, Section values);
    void RemoveSection(const std::string& name);
    const Section* Find(const std::string& name) const;
    std::string Value(const std::string& section, const std::string& key) const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

// 0, WV_SELFREG_E_TYPELIB or WV_SELFREG_E_CLASS.
WVResult RegisterServer(const std::string& libraryPath);
WVResult UnregisterServer();

}  // namespace wvcomp
