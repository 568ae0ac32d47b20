#pragma once

// Self-registration into an INI registry file (in place of the system registry): the type
// library, the dispatch and event interfaces, the control class and the property page, with
// their ProgIDs and the library's own path.
//
// The file is RegistrationFile's (stdfile/RegistrationFile.h). Sections a host reads:
//   [ProgID\WVCOMP.WVCompCtrl.1]  CLSID={2CBCDA07-...}
//   [CLSID\{2CBCDA07-...}]         InprocServer32=<absolute path of libWVComp.so>

#include <string>

#include "compiler/WVComp.h"

namespace wvcomp {

std::string GuidText(const WVGuid& guid);

// 0, WV_SELFREG_E_TYPELIB or WV_SELFREG_E_CLASS.
WVResult RegisterServer(const std::string& libraryPath);
WVResult UnregisterServer();

}  // namespace wvcomp
