#pragma once

// The session's own choices, whatever document is open: the privilege login (frmPrivilege; the
// restricted options a document's PID file may set).
struct SessionSettings {
    bool PrivilegeMode = false;
};
