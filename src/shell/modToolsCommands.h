#pragma once

#include <QString>

#include "platform/SystemPath.h"

class QWidget;

// The tools of the Tools, customer, Help and Debug menus that need nothing of the main window
// but an owner: each decides only whether and how its tool starts.

// Where the label-design program is looked for: the setting "Outside Programs"/"Label
// Application" of "VORN-QEX", else kDefaultLabelApplication.
QString LabelApplication();
inline constexpr const char* kDefaultLabelApplication = "/opt/QOR3V202/lv";

// Labels: the "Create Labels" information box, then the label program with "/LBL", or the
// "Kwintory Software Not Found" box when it is not installed. Never waits for the program.
void StartLabels();

// Help topics: the help file chosen at start-up, or "Help File Not Found" naming it. The
// program's own HTML help shows in its help window; a compiled help file goes to the viewer found
// on PATH, any other to the desktop's program for it, and the help window shows the manual when
// neither starts.
void ShowHelpTopics();

// The program's help window at `topic` of `file` (an anchor; the top when empty), or
// "Help File Not Found" naming the file when it is not there. One window serves the session.
void ShowHelpWindow(const SystemPath& file, const QString& topic);
// Closes the help window when it is open.
void CloseHelpWindow();

// The compiled-help viewer on PATH (the ones HelpChoice::Select looks for); empty when none.
QString CompiledHelpViewer();

// About: modeless and without owner; a second command raises the open box.
void ShowAbout();
// Closes the about box when it is open (the main window's unload).
void CloseAbout();

// Debug > Show: the debug window, modeless, owned by `owner`. Debug > Hide unloads it.
void ShowDebugWindow(QWidget* owner);
void HideDebugWindow();

// Memory Status: modal, unloaded when it closes.
void ShowMemoryStatus(QWidget* owner);
