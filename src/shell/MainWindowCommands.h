#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

#include "model/TableKind.h"

class MainMenus;
class QAction;
class QMdiSubWindow;
class frmMDImain;

// The commands that show, hide and arrange the table windows: the Netlist Tables and Sequence
// menus, the tables toolbar, the Sequence button and the Window menu.
class MainWindowCommands final {
public:
    MainWindowCommands(frmMDImain& main, MainMenus& menus) : main_(main), menus_(menus) {}
    MainWindowCommands(const MainWindowCommands&) = delete;
    MainWindowCommands& operator=(const MainWindowCommands&) = delete;

    // Shows a table's window and gives it the focus: Wire Colors, Messages and Test Parameters
    // of MAIN, every other table of the current netlist.
    void ShowTable(TableKind kind);
    // The non-empty tables of the current netlist (the linked Fixture and the manual netlist's
    // Code table also when empty); the last one shown is active.
    void mnuViewAll_Click();
    // Unloads the active child windows one after another and hides the Sequence window; a
    // window that refuses to close ends it there.
    void mnuHideAll_Click();
    // A tables-toolbar click, by the button's caption; a failure inside is swallowed.
    void tablesToolBar_ButtonClick(const QString& caption);
    void mnuCascade_Click();
    void mnuTileHorizontal_Click();
    void mnuTileVertical_Click();
    void mnuDefault_Click();
    void mnuDefaultSave_Click();
    // True: hide MAIN's Sequence window, button in its Show state; false: the reverse.
    void ShowHideButton(bool hide);
    // The Sequence button shows its "Hide" image and is enabled.
    bool IsSequenceTableDisplayed() const;
    void mnuShowHide_Click();
    void mnuToolbar_Click();
    // The Window menu's list of open child windows, rebuilt as the menu drops down.
    void ListChildWindows();

private:
    // The visible child windows that are not minimised, bottom of the stack first; not the
    // Sequence window, which keeps its own place.
    QList<QMdiSubWindow*> ArrangedChildren() const;
    // The visible child windows that are not minimised, stacked (vertical) or side by side.
    void TileChildren(bool sideBySide);
    // Where the tiled windows go: the largest room to one side of the Sequence window where it
    // is shown and leaves room, else the whole area.
    QRect RoomBesideSequence() const;
    // After an arrangement the Sequence window goes back to its own place and height.
    void RestoreSequenceWindow();

    frmMDImain& main_;
    MainMenus& menus_;
    QList<QAction*> windowItems_;
};
