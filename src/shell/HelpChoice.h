#pragma once

#include <QString>

#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

// The help file the session shows (Help > Contents): chosen once at start-up by Select.
struct HelpChoice {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    SystemPath HelpFile;
    bool UseWinHelp = false;  // the plain help file, not the compiled one

    // "Vorn-qex.chm" when a compiled-help viewer is on PATH, else "VORN.hlp" with UseWinHelp, in
    // the program folder; when that file is not there, the program's own manual.
    void Select();

    // The session's one.
    static HelpChoice& Current();
};

// The program's own manual: plain HTML in the program folder, which the program shows itself.
SystemPath HelpManualFile();
