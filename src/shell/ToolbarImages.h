#pragma once

#include "shell/modDisplaySettings.h"

// The main toolbar's pictures, one per image key ("Show", "Hide", "New", "Open", "Save", "Print",
// "Cut", "Copy", "Paste", "Wizard", "Labels", "Compile", "Download"): the desktop theme's icons
// for the standard commands where it has them, the program's own pictures for the rest. Each
// set is made from them for the display: hot, 16 colours, disabled.
namespace ToolbarImages {

enum class Set { Toolbar256, HotToolbar256, Toolbar16, HotToolbar16, DisabledToolbar256 };

// The name of a set as the main window calls its image list ("ImgToolbar256", ...).
QString Name(Set set);
modDisplaySettings::ImageList Make(Set set);
QStringList Keys();

}  // namespace ToolbarImages
