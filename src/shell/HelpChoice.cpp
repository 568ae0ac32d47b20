#include "shell/HelpChoice.h"

#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/SessionServices.h"
#include "shell/modToolsCommands.h"

void HelpChoice::Select() {
    // The compiled help file needs a viewer for it; without one the plain help file is used.
    if (!CompiledHelpViewer().isEmpty()) {
        HelpFile = Paths::ProgramDir().Join(QStringLiteral("Vorn-qex.chm"));
        UseWinHelp = false;
    } else {
        HelpFile = Paths::ProgramDir().Join(QStringLiteral("VORN.hlp"));
        UseWinHelp = true;
    }
    // Not there: the program's own manual, the help this program ships; when that is missing
    // too, it is the file Help names as not found.
    if (!PathExists(HelpFile)) {
        HelpFile = HelpManualFile();
        UseWinHelp = false;
    }
}

HelpChoice& HelpChoice::Current() { return SessionServices::Current().Own<HelpChoice>(); }

SystemPath HelpManualFile() { return Paths::ProgramDir().Join(QStringLiteral("help/index.html")); }
