#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/SystemPath.h"

// Colours the main window maps to its palette.
enum class CommandColor {
    Window,            // the window background of an open document
    InactiveTitleBar,  // the background while no document is open
    ButtonFace,        // edge lines while no document is open
    Black              // edge lines of an open document
};

// What the open or closed document asks of the main window's controls. An entry whose value is
// nullopt stays as it is. The main window applies the whole description in one go (status
// bar after the other controls, the tab strip's visibility last).
struct DocumentCommandState {
    bool documentOpen = false;

    CommandColor backColor = CommandColor::InactiveTitleBar;
    // Item 0 ("MAIN") of the netlist menu list.
    bool mainNetlistItemEnabled = false;
    // Main toolbar buttons by key ("Sequence", "New", "Open", "Save", "Wizard", "Compile").
    QList<QPair<QString, std::optional<bool>>> toolbarButtons;
    // The tables toolbar: enabled and shown (placed above the status bar), or neither.
    bool tablesToolbarShown = false;
    // The netlist bar holding the tab strip: full height (tab strip + 4 pixels) or 2 pixels.
    bool netlistBarFullHeight = false;
    bool tabStripShown = false;
    // Edge lines: TabSideLine2/3 shown, BottomLine3 shown, colour of BottomLine1/RightLine1.
    bool tabSideLinesShown = false;
    bool bottomLine3Shown = true;
    CommandColor edgeLineColor = CommandColor::ButtonFace;
    // Menu items by objectName.
    QList<QPair<QString, std::optional<bool>>> menus;
    // Status bar: panel 1 := the program short name of documentPath, panel 2 := documentPath
    // (both emptied when no document is open; panel widths unchanged then).
    SystemPath documentPath;

    // The states that fit the open document (or none) now; `activeChild`: the main window has
    // an active child window.
    static DocumentCommandState Describe(bool activeChild);
};
