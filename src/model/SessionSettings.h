#pragma once

#include "platform/SessionServices.h"

// The session's own choices, whatever document is open: the privilege login (frmPrivilege; the
// restricted options a document's PID file may set) and the debug window's trace of destroyed
// netlists.
struct SessionSettings {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Model;
    bool PrivilegeMode = false;
    bool DebugTrace = false;

    // The session's one.
    static SessionSettings& Current();
};
