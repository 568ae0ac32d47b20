/*
 * Builds the main window's menu bar, two menus that are never shown on it, and two toolbars, and
 * keeps named handles to their items and buttons so that other classes can enable, check or hide
 * them. AddItem and AddMenu create the menu entries and register each action in items_ under its
 * object name. The toolbar buttons come from the two static tables and are found again by key in
 * ResolveButtons. The same tables answer later lookups: TableOfCaption maps a tables-toolbar
 * caption to its table, and ItemOfButton maps a main-toolbar key to the menu item it runs.
 */
#include "shell/MainMenus.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/widgets/ScrollingMenuStyle.h"
#include "shell/ToolbarImages.h"
#include "shell/modDisplaySettings.h"

namespace mds = modDisplaySettings;

namespace {

// Main-toolbar buttons: key, tool tip, and the menu item a click runs.
struct MainButton {
    // Key given to the toolbar button; Button and ItemOfButton search by it.
    const char* key;
    const char* toolTip;
    // Object name of the menu item; it must match the name used in BuildMenus exactly, case
    // included, as mnucopy does.
    const char* menuItem;
};
// Each row becomes one button, in this order, in the loop in BuildToolbars.
const MainButton kMainButtons[] = {
    {"Sequence", "Show Program Sequence (Ctrl+F12)", "mnuShowHide"},
    {"New", "Create a new VORN file (Ctrl+N)", "mnuNew"},
    {"Open", "Open an existing VORN file (Ctrl+O)", "mnuOpen"},
    {"Save", "Save the current VORN file (Ctrl+S)", "mnuSave"},
    {"Print", "Print a data table (Ctrl+P)", "mnuPrint"},
    {"Cut", "Cut text (Ctrl+X)", "mnuCut"},
    {"Copy", "Copy text (Ctrl+C)", "mnucopy"},
    {"Paste", "Paste text (Ctrl+V)", "mnuPaste"},
    {"Wizard", "Run the VORN Wizard (Ctrl+F3)", "mnuVornWizard"},
    {"Labels", "Design labels (Ctrl+F4)", "mnuLabels"},
    {"Compile", "Compile program into a binary file (Ctrl+F1)", "mnuCompile"},
    {"Download", "Download to the analyzer (Ctrl+F2)", "mnuDownload"},
};

// Tables-toolbar buttons: caption, key, tool tip, and the table a click shows.
struct TableButton {
    // Shown text, and what TableOfCaption compares a trimmed caption against.
    const char* caption;
    const char* key;
    const char* toolTip;
    // Empty for View All and Hide All, which name no single table.
    std::optional<TableKind> kind;
};
// Switches, Test Parameters, Reversible Pairs, Wire Colors, Messages and Instruction List get no
// button here; they are reached only from the menus.
const TableButton kTablesButtons[] = {
    {"View All", "ViewAll", "View all tables with data entered (Shift+F1)", std::nullopt},
    {"Hide All", "HideAll", "Hide all tables (Shift+F2)", std::nullopt},
    {"Connectors", "Connectors", "View Connectors table (Shift+F3)", TableKind::Connectors},
    {"Wires", "Wires", "View Wires table (Shift+F4)", TableKind::Wires},
    {"Pins", "Pins", "View Pins table (Shift+F5)", TableKind::Pins},
    {"Splices", "Splices", "View Splices table (Shift+F6)", TableKind::Splices},
    {"Components", "Components", "View Components table (Shift+F7)", TableKind::Components},
    {"Groups", "Groups", "View Groups table (Shift+F8)", TableKind::Groups},
    {"Fixture", "Fixture", "View Fixture table (Shift+F9)", TableKind::Fixture},
};

}  // namespace

MainMenus::MainMenus(QMainWindow& window) {
    BuildMenus(window);
    BuildToolbars(window);
}

// Creates one menu item and registers it in items_ under its name so it can be looked up by
// string. An empty shortcut sets none. The item starts enabled unless enabled is false.
QAction* MainMenus::AddItem(QMenu* menu, const char* name, const QString& caption,
                            const QKeySequence& shortcut, bool enabled) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    item->setEnabled(enabled);
    items_.insert(item->objectName(), item);
    return item;
}

// The menu and its menu-bar action share the name. The action, not the menu, is registered and
// handed back through handle, so disabling or hiding the handle acts on the menu's title on the
// bar.
QMenu* MainMenus::AddMenu(QMainWindow& window, QAction*& handle, const char* name,
                          const QString& caption) {
    QMenu* menu = window.menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    items_.insert(menu->objectName(), menu->menuAction());
    handle = menu->menuAction();
    return menu;
}

void MainMenus::BuildMenus(QMainWindow& window) {
    file = AddMenu(window, mnuFile, "mnuFile", "&File");
    mnuNew = AddItem(file, "mnuNew", "&New", QKeySequence("Ctrl+N"));
    mnuOpen = AddItem(file, "mnuOpen", "&Open...", QKeySequence("Ctrl+O"));
    mnuSave = AddItem(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"));
    // Save As, Save As Template and Close start greyed, unlike New, Open and Save.
    mnuSaveAs = AddItem(file, "mnuSaveAs", "Save &As...", QKeySequence("Ctrl+A"), false);
    mnuTemplate = AddItem(file, "mnuTemplate", "Save As &Template", {}, false);
    mnuClose = AddItem(file, "mnuClose", "&Close", {}, false);
    file->addSeparator();
    mnuImportPidFile = AddItem(file, "mnuImportPidFile", "&Import PID...", QKeySequence("Ctrl+I"));
    mnuExportPidFile = AddItem(file, "mnuExportPidFile", "&Export PID...", QKeySequence("Ctrl+E"));
    file->addSeparator();
    mnuPrint = AddItem(file, "mnuPrint", "&Print...", QKeySequence("Ctrl+P"), false);
    file->addSeparator();
    mnuProperties = AddItem(file, "mnuProperties", "P&roperties");
    mnuSettings = AddItem(file, "mnuSettings", "Settin&gs");
    file->addSeparator();
    mnuExit = AddItem(file, "mnuExit", "E&xit");

    edit = AddMenu(window, mnuEdit, "mnuEdit", "&Edit");
    // The netlist list at its end can hold thousands of items: the menu scrolls within the
    // screen, so that each of them can be reached.
    ScrollingMenuStyle::Apply(*edit);
    // These captions show their shortcut as text only; no QKeySequence is set, so these items
    // carry no shortcut of their own.
    mnuCut = AddItem(edit, "mnuCut", "C&ut       (Ctrl + X)", {}, false);
    mnucopy = AddItem(edit, "mnucopy", "&Copy    (Ctrl + C)", {}, false);
    mnuPaste = AddItem(edit, "mnuPaste", "&Paste   (Ctrl + V)", {}, false);
    edit->addSeparator();
    mnuAddLine = AddItem(edit, "mnuAddLine", "Add line      (Ctrl + End)");
    mnuInsertLine = AddItem(edit, "mnuInsertLine", "&Insert Line  (Ctrl + Insert)");
    mnuDeleteLine = AddItem(edit, "mnuDeleteLine", "Delete &Line (Ctrl + Delete)");
    mnuEscape = AddItem(edit, "mnuEscape", "&Abort Edit   (Escape key)");
    edit->addSeparator();
    mnuCopyTable = AddItem(edit, "mnuCopyTable", "Copy Table from &Other Tab");
    mnuImportTable = AddItem(edit, "mnuImportTable", "Import Table from other &File");
    mnuClearTable = AddItem(edit, "mnuClearTable", "Clear &Table");
    edit->addSeparator();
    // Checkable and checked from the start, matching the main toolbar, which is created visible.
    mnuToolbar = AddItem(edit, "mnuToolbar", "Tool&bar", QKeySequence("Ctrl+T"));
    mnuToolbar->setCheckable(true);
    mnuToolbar->setChecked(true);
    edit->addSeparator();
    mnuAddNetlist = AddItem(edit, "mnuAddNetlist", "&New Netlist Tab", {}, false);
    mnuDeleteNetlist = AddItem(edit, "mnuDeleteNetlist", "&Delete Netlist Tab", {}, false);
    mnuRenameNetlist = AddItem(edit, "mnuRenameNetlist", "&Rename Netlist Tab", {}, false);
    // This trailing separator sets off the netlist list that is appended after it.
    edit->addSeparator();

    netlistTables = AddMenu(window, mnuNetlist, "mnuNetlist", "&Netlist Tables");
    QMenu* t = netlistTables;
    mnuViewAll = AddItem(t, "mnuViewAll", "&View All Tables", QKeySequence("Shift+F1"), false);
    mnuHideAll = AddItem(t, "mnuHideAll", "&Hide All Tables", QKeySequence("Shift+F2"), false);
    mnuConnectorTable =
        AddItem(t, "mnuConnectorTable", "&Connectors", QKeySequence("Shift+F3"), false);
    mnuSwitchesTable = AddItem(t, "mnuSwitchesTable", "Switc&hes", {}, false);
    mnuWireTable = AddItem(t, "mnuWireTable", "&Wires", QKeySequence("Shift+F4"), false);
    mnuPinsTable = AddItem(t, "mnuPinsTable", "&Pins", QKeySequence("Shift+F5"), false);
    mnuSpliceTable = AddItem(t, "mnuSpliceTable", "&Splices", QKeySequence("Shift+F6"), false);
    mnuComponentTable =
        AddItem(t, "mnuComponentTable", "C&omponents", QKeySequence("Shift+F7"), false);
    mnuTestParameterTable = AddItem(t, "mnuTestParameterTable", "&Test Parameters", {}, false);
    mnuGroupTable = AddItem(t, "mnuGroupTable", "&Groups", QKeySequence("Shift+F8"), false);
    mnuReverseTable = AddItem(t, "mnuReverseTable", "&Reversible Pairs", {}, false);
    // Wire Colors is the only item in this menu that is created enabled.
    mnuColorTable = AddItem(t, "mnuColorTable", "W&ire Colors");
    mnuFixtureTable =
        AddItem(t, "mnuFixtureTable", "&Fixture Connections", QKeySequence("Shift+F9"), false);

    sequence = AddMenu(window, mnuSequence, "mnuSequence", "&Sequence");
    mnuShowHide = AddItem(sequence, "mnuShowHide", "&Show", QKeySequence("Ctrl+F12"), false);
    mnuMessageTable = AddItem(sequence, "mnuMessageTable", "&Messages", {}, false);
    mnuSequenceList = AddItem(sequence, "mnuSequenceList", "Instruction &List", {}, false);

    tools = AddMenu(window, mnuTools, "mnuTools", "&Tools");
    mnuCompile = AddItem(tools, "mnuCompile", "&Compile", QKeySequence("Ctrl+F1"), false);
    mnuDownload = AddItem(tools, "mnuDownload", "&Download", QKeySequence("Ctrl+F2"), false);
    tools->addSeparator();
    mnuVornSettings = AddItem(tools, "mnuVornSettings", "VORN &Settings");
    tools->addSeparator();
    mnuVornWizard = AddItem(tools, "mnuVornWizard", "VORN &Wizard", QKeySequence("Ctrl+F3"), false);
    tools->addSeparator();
    mnuLabels = AddItem(tools, "mnuLabels", "Labels", QKeySequence("Ctrl+F4"));

    customer = AddMenu(window, mnuMorvinel, "mnuMorvinel", "&Morvinel");
    mnuFeatureCodes = AddItem(customer, "mnuFeatureCodes", "&Feature Codes...");
    mnuNetlistInfo = AddItem(customer, "mnuNetlistInfo", "&Netlist Info...");
    mnuAssemblyOrder = AddItem(customer, "mnuAssemblyOrder", "&Assembly Order...");
    mnuQEXTestCompile = AddItem(customer, "mnuQEXTestCompile", "QEX Test Compile...");
    mnuMemoryStatus = AddItem(customer, "mnuMemoryStatus", "Memory Status");

    // this->window is the member; the parameter window is the main window being built.
    this->window = AddMenu(window, mnuWindow, "mnuWindow", "&Window");
    QMenu* w = this->window;
    mnuTileHorizontal = AddItem(w, "mnuTileHorizontal", "Tile &Horizontally", {}, false);
    mnuTileVertical = AddItem(w, "mnuTileVertical", "Tile &Vertically", {}, false);
    mnuCascade = AddItem(w, "mnuCascade", "&Cascade", {}, false);
    mnuDefault = AddItem(w, "mnuDefault", "&Default", {}, false);
    mnuDefaultSave = AddItem(w, "mnuDefaultSave", "&Save New Default");

    help = AddMenu(window, mnuHelp, "mnuHelp", "&Help");
    mnuHelpTopics = AddItem(help, "mnuHelpTopics", "&VORN Help Topics", QKeySequence("F1"));
    help->addSeparator();
    mnuAboutVORN = AddItem(help, "mnuAboutVORN", "&About VORN");

    // Invisible menus: the netlist pop-up and the Debug menu.
    popNetlist = new QMenu(QStringLiteral("popNetlist"), &window);
    // This menu is not put on the menu bar, so AddMenu is not used; its action is named and
    // registered by hand so it can be found like the others.
    popNetlist->setObjectName(QStringLiteral("mnuPopNetlist"));
    popNetlist->menuAction()->setObjectName(QStringLiteral("mnuPopNetlist"));
    items_.insert(QStringLiteral("mnuPopNetlist"), popNetlist->menuAction());
    mnuPopAddNetlist = AddItem(popNetlist, "mnuPopAddNetlist", "&New Netlist Tab");
    mnuPopDeleteNetlist = AddItem(popNetlist, "mnuPopDeleteNetlist", "&Delete Netlist Tab");
    mnuPopRenameNetlist = AddItem(popNetlist, "mnuPopRenameNetlist", "&Rename Netlist Tab");
    // The Debug menu's handle is a local that no member keeps. The menu is hidden once its items
    // exist, and those items stay reachable through items_.
    QAction* debugMenu = nullptr;
    debug = AddMenu(window, debugMenu, "mnuDebug", "Debug");
    mnuDebugShow = AddItem(debug, "mnuDebugShow", "Show");
    mnuDebugHide = AddItem(debug, "mnuDebugHide", "Hide");
    debugMenu->setVisible(false);

    // Pairs each menu item with the table it shows, including the two tables in the Sequence menu.
    tableItems = {
        {mnuConnectorTable, TableKind::Connectors},
        {mnuSwitchesTable, TableKind::Switches},
        {mnuWireTable, TableKind::Wires},
        {mnuPinsTable, TableKind::Pins},
        {mnuSpliceTable, TableKind::Splices},
        {mnuComponentTable, TableKind::Components},
        {mnuGroupTable, TableKind::Groups},
        {mnuTestParameterTable, TableKind::TestParameters},
        {mnuReverseTable, TableKind::Reversible},
        {mnuColorTable, TableKind::Colors},
        {mnuFixtureTable, TableKind::Fixture},
        {mnuMessageTable, TableKind::Messages},
        {mnuSequenceList, TableKind::SequenceList},
    };
    // The Morvinel, Help and Debug menus are not in this list.
    busyMenus = {mnuFile, mnuEdit, mnuTools, mnuNetlist, mnuSequence, mnuWindow};
}

void MainMenus::BuildToolbars(QMainWindow& window) {
    // Fixed at the top with 16 by 16 icons; the normal and hot image lists come from
    // ToolbarImages' Toolbar256 and HotToolbar256 sets.
    mainToolbar = new QToolBar(QStringLiteral("mainToolbar"), &window);
    mainToolbar->setObjectName(QStringLiteral("mainToolbar"));
    mainToolbar->setMovable(false);
    mainToolbar->setIconSize(QSize(16, 16));
    window.addToolBar(Qt::TopToolBarArea, mainToolbar);
    mds::SetImageList(mainToolbar, ToolbarImages::Name(ToolbarImages::Set::Toolbar256),
                      ToolbarImages::Make(ToolbarImages::Set::Toolbar256));
    mds::SetHotImageList(mainToolbar, ToolbarImages::Name(ToolbarImages::Set::HotToolbar256),
                         ToolbarImages::Make(ToolbarImages::Set::HotToolbar256));
    for (const MainButton& b : kMainButtons) {
        const QString key = QString::fromLatin1(b.key);
        // Only the Sequence button is a check button, and it takes the image named Show instead of
        // its own key.
        const bool sequenceButton = key == QLatin1String("Sequence");
        QAction* button = mds::AddButton(mainToolbar, key,
                                         sequenceButton ? mds::kStyleCheck : mds::kStyleDefault);
        button->setText(key);
        button->setToolTip(QString::fromLatin1(b.toolTip));
        mds::SetButtonImage(mainToolbar, button, sequenceButton ? QStringLiteral("Show") : key);
    }

    tablesToolbar = new QToolBar(QStringLiteral("tablesToolBar"), &window);
    tablesToolbar->setObjectName(QStringLiteral("tablesToolBar"));
    tablesToolbar->setMovable(false);
    tablesToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Placed at the bottom, text only, and both disabled and hidden from the start.
    window.addToolBar(Qt::BottomToolBarArea, tablesToolbar);
    for (const TableButton& b : kTablesButtons) {
        const QString key = QString::fromLatin1(b.key);
        // Each table button is preceded by a separator named Sep plus its key, and a last one,
        // SepEnd, closes the row. For Wires this gives SepWires, then Wires.
        mds::AddButton(tablesToolbar, QStringLiteral("Sep") + key, mds::kStyleSeparator);
        QAction* button = mds::AddButton(tablesToolbar, key);
        button->setText(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.toolTip));
    }
    mds::AddButton(tablesToolbar, QStringLiteral("SepEnd"), mds::kStyleSeparator);
    tablesToolbar->setEnabled(false);
    tablesToolbar->setVisible(false);
    // Runs only after both toolbars exist, since Button searches both of them.
    ResolveButtons();
    // Cut, Copy and Paste start off like their menu items; their enabling follows what decides it.
    for (QAction* button : {buttons.Cut, buttons.Copy, buttons.Paste}) button->setEnabled(false);
}

// Fills the named button handles by key; a key found on neither toolbar leaves its handle null.
void MainMenus::ResolveButtons() {
    buttons.Sequence = Button(QStringLiteral("Sequence"));
    buttons.New = Button(QStringLiteral("New"));
    buttons.Open = Button(QStringLiteral("Open"));
    buttons.Save = Button(QStringLiteral("Save"));
    buttons.Print = Button(QStringLiteral("Print"));
    buttons.Cut = Button(QStringLiteral("Cut"));
    buttons.Copy = Button(QStringLiteral("Copy"));
    buttons.Paste = Button(QStringLiteral("Paste"));
    buttons.Wizard = Button(QStringLiteral("Wizard"));
    buttons.Labels = Button(QStringLiteral("Labels"));
    buttons.Compile = Button(QStringLiteral("Compile"));
    buttons.Download = Button(QStringLiteral("Download"));
    // Cleared first so that a repeated call adds no duplicates. Buttons that are not found are
    // skipped, so tableButtons keeps the order of kTablesButtons without them.
    tableButtons.clear();
    for (const TableButton& b : kTablesButtons) {
        if (QAction* button = Button(QString::fromLatin1(b.key))) tableButtons << button;
    }
}

// Searches the main toolbar before the tables toolbar and returns the first action whose object
// name equals key. A null toolbar is skipped.
QAction* MainMenus::Button(const QString& key) const {
    for (QToolBar* bar : {mainToolbar, tablesToolbar}) {
        if (!bar) continue;
        for (QAction* button : bar->actions()) {
            if (button->objectName() == key) return button;
        }
    }
    return nullptr;
}

// Surrounding spaces are ignored but case is not. " Wires " gives TableKind::Wires, while "View
// All" and an unknown caption both give no table, so the result alone does not tell them apart.
std::optional<TableKind> MainMenus::TableOfCaption(const QString& caption) {
    const QString key = caption.trimmed();
    for (const TableButton& b : kTablesButtons) {
        if (key == QLatin1String(b.caption)) return b.kind;
    }
    return std::nullopt;
}

// Maps a main-toolbar key to its menu item by name, for example "Copy" to mnucopy; a key not in
// kMainButtons gives null.
QAction* MainMenus::ItemOfButton(const QString& key) const {
    for (const MainButton& b : kMainButtons) {
        if (key == QLatin1String(b.key)) return Item(QString::fromLatin1(b.menuItem));
    }
    return nullptr;
}
