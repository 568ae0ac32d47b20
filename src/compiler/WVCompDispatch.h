#pragma once

// The C dispatch interface of the control: the control object with its reference count, event
// sink and site, the member table by dispatch id, and the class factory.

#include "compiler/WVComp.h"

namespace wvcomp {

// Creates a control object (reference count 1) behind the dispatch interface.
WVResult CreateControlObject(WVDispatch** out);

// The class factory of a class id, or WV_CLASS_E_CLASSNOTAVAILABLE.
WVResult GetClassFactory(const WVGuid* clsid, const WVGuid* iid, void** out);

// Control objects alive plus factory locks; 0 means the library could be unloaded.
long LiveObjectCount();

bool SameGuid(const WVGuid& a, const WVGuid& b);

// The member of a dispatch id by name (case ignored); WV_DISP_E_UNKNOWNNAME when none.
WVResult DispatchIdOfName(const char* name, int32_t* dispid);

}  // namespace wvcomp
