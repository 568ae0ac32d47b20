#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <optional>

// What UpdateDocumentState asks of the main window's controls. An entry whose value is
// nullopt stays as it is. The main window applies the whole description in one go (status
// bar after the other controls, the tab strip's visibility last).
struct DocumentCommandState {
    bool documentOpen = false;

    // System colour codes: window 0x80000005 (open), inactive title bar 0x80000003 (closed).
    uint32_t backColor = 0x80000003u;
    // Item 0 ("MAIN") of the netlist menu list.
    bool mainNetlistItemEnabled = false;
    // Main toolbar buttons by key ("Sequence", "New", "Open", "Save", "Wizard", "Compile").
    QList<QPair<QString, std::optional<bool>>> toolbarButtons;
    // The tables toolbar: enabled and shown (placed above the status bar), or neither.
    bool tablesToolbarShown = false;
    // The netlist bar holding the tab strip: full height (tab strip + 4 pixels) or 2 pixels.
    bool netlistBarFullHeight = false;
    bool tabStripShown = false;
    // Edge lines: TabSideLine2/3 shown, BottomLine3 shown, colour of BottomLine1/RightLine1
    // (0 black, or the button-face colour 0x8000000F).
    bool tabSideLinesShown = false;
    bool bottomLine3Shown = true;
    uint32_t edgeLineColor = 0x8000000Fu;
    // Menu items by objectName.
    QList<QPair<QString, std::optional<bool>>> menus;
    // Status bar: panel 1 := the program short name of documentPath, panel 2 := documentPath
    // (both emptied when no document is open; panel widths unchanged then).
    QString documentPath;

    // The entry of a button or menu, nullopt when absent or unchanged.
    std::optional<bool> Toolbar(const QString& key) const;
    std::optional<bool> Menu(const QString& name) const;
};
