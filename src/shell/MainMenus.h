#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "model/TableKind.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's menus and its two toolbars, built once, with a typed handle for every item
// and button so the commands and their enabling never look one up by name. The name look-ups
// below serve the model's command states (which name items) and the tests.
class MainMenus final {
public:
    explicit MainMenus(QMainWindow& window);
    MainMenus(const MainMenus&) = delete;
    MainMenus& operator=(const MainMenus&) = delete;

    // A menu item, top-level menu action or pop-up item by objectName; nullptr when none.
    QAction* Item(const QString& name) const { return items_.value(name); }
    // A button of the main or tables toolbar by key; nullptr when none.
    QAction* Button(const QString& key) const;
    // Takes the button handles again from the toolbars (after the buttons were recreated).
    void ResolveButtons();

    // The table shown by a tables-toolbar button's caption; none when it shows none.
    static std::optional<TableKind> TableOfCaption(const QString& caption);
    // The menu item a main-toolbar button runs; nullptr when none (Print runs its own).
    QAction* ItemOfButton(const QString& key) const;

    // --- menus ---
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* netlistTables = nullptr;
    QMenu* sequence = nullptr;
    QMenu* tools = nullptr;
    QMenu* customer = nullptr;
    QMenu* window = nullptr;
    QMenu* help = nullptr;
    QMenu* popNetlist = nullptr;
    QMenu* debug = nullptr;

    // File
    QAction* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuTemplate = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuImportPidFile = nullptr;
    QAction* mnuExportPidFile = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuProperties = nullptr;
    QAction* mnuSettings = nullptr;
    QAction* mnuExit = nullptr;
    // Edit
    QAction* mnuEdit = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnucopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuAddLine = nullptr;
    QAction* mnuInsertLine = nullptr;
    QAction* mnuDeleteLine = nullptr;
    QAction* mnuEscape = nullptr;
    QAction* mnuCopyTable = nullptr;
    QAction* mnuImportTable = nullptr;
    QAction* mnuClearTable = nullptr;
    QAction* mnuToolbar = nullptr;
    QAction* mnuAddNetlist = nullptr;
    QAction* mnuDeleteNetlist = nullptr;
    QAction* mnuRenameNetlist = nullptr;
    // Netlist Tables
    QAction* mnuNetlist = nullptr;
    QAction* mnuViewAll = nullptr;
    QAction* mnuHideAll = nullptr;
    QAction* mnuConnectorTable = nullptr;
    QAction* mnuSwitchesTable = nullptr;
    QAction* mnuWireTable = nullptr;
    QAction* mnuPinsTable = nullptr;
    QAction* mnuSpliceTable = nullptr;
    QAction* mnuComponentTable = nullptr;
    QAction* mnuTestParameterTable = nullptr;
    QAction* mnuGroupTable = nullptr;
    QAction* mnuReverseTable = nullptr;
    QAction* mnuColorTable = nullptr;
    QAction* mnuFixtureTable = nullptr;
    // Sequence
    QAction* mnuSequence = nullptr;
    QAction* mnuShowHide = nullptr;
    QAction* mnuMessageTable = nullptr;
    QAction* mnuSequenceList = nullptr;
    // Tools
    QAction* mnuTools = nullptr;
    QAction* mnuCompile = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuVornSettings = nullptr;
    QAction* mnuVornWizard = nullptr;
    QAction* mnuLabels = nullptr;
    // The customer menu
    QAction* mnuMorvinel = nullptr;
    QAction* mnuFeatureCodes = nullptr;
    QAction* mnuNetlistInfo = nullptr;
    QAction* mnuAssemblyOrder = nullptr;
    QAction* mnuQEXTestCompile = nullptr;
    QAction* mnuMemoryStatus = nullptr;
    // Window
    QAction* mnuWindow = nullptr;
    QAction* mnuTileHorizontal = nullptr;
    QAction* mnuTileVertical = nullptr;
    QAction* mnuCascade = nullptr;
    QAction* mnuDefault = nullptr;
    QAction* mnuDefaultSave = nullptr;
    // Help
    QAction* mnuHelp = nullptr;
    QAction* mnuHelpTopics = nullptr;
    QAction* mnuAboutVORN = nullptr;
    // The netlist pop-up and the hidden Debug menu
    QAction* mnuPopAddNetlist = nullptr;
    QAction* mnuPopDeleteNetlist = nullptr;
    QAction* mnuPopRenameNetlist = nullptr;
    QAction* mnuDebugShow = nullptr;
    QAction* mnuDebugHide = nullptr;

    // The table items of the Netlist Tables and Sequence menus with the table each shows.
    struct TableItem {
        QAction* item;
        TableKind kind;
    };
    QList<TableItem> tableItems;
    // The six top-level menus the busy state disables.
    QList<QAction*> busyMenus;

    // --- toolbars ---
    QToolBar* mainToolbar = nullptr;
    QToolBar* tablesToolbar = nullptr;
    struct MainButtons {
        QAction* Sequence = nullptr;
        QAction* New = nullptr;
        QAction* Open = nullptr;
        QAction* Save = nullptr;
        QAction* Print = nullptr;
        QAction* Cut = nullptr;
        QAction* Copy = nullptr;
        QAction* Paste = nullptr;
        QAction* Wizard = nullptr;
        QAction* Labels = nullptr;
        QAction* Compile = nullptr;
        QAction* Download = nullptr;
    } buttons;
    // The tables-toolbar buttons the busy state disables and the idle state enables.
    QList<QAction*> tableButtons;

private:
    void BuildMenus(QMainWindow& window);
    void BuildToolbars(QMainWindow& window);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}, bool enabled = true);
    QMenu* AddMenu(QMainWindow& window, QAction*& handle, const char* name, const QString& caption);

    QHash<QString, QAction*> items_;
};
