#pragma once

#include "platform/SessionServices.h"

// The session's own choices, whatever document is open: the privilege login (frmPrivilege; the
// restricted options a document's PID file may set).
struct SessionSettings {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Model;
    bool PrivilegeMode = false;

    // The session's one.
    static SessionSettings& Current();
};
