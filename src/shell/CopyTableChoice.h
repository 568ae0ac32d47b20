#pragma once

#include <QString>
#include <cstdint>

#include "platform/SessionServices.h"

// The source of the last "Copy Table from Other Tab": the netlist chosen in its dialog and the
// table taken from it, kept by the dialog (frmCopyDetail). The session's, not the document's: by
// name, so it outlives the netlist.
struct CopyTableChoice {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    QString netlist;
    int16_t table = 0;  // TableIndex

    // The session's one.
    static CopyTableChoice& Current();
};
