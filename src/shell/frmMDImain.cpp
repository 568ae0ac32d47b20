#include "shell/frmMDImain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "compile/frmCompiler.h"
#include "compile/frmDownload.h"
#include "compile/frmFeatureCode.h"
#include "compile/frmNetlistInfo.h"
#include "compile/frmNews.h"
#include "compile/frmOrderNetlists.h"
#include "compile/modCustomerForms.h"
#include "compile/modNetlistSwap.h"
#include "compile/modTestCompile.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "document/modPaths.h"
#include "editors/connection/TableEditorWindow.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/DocumentCommandState.h"
#include "model/IGrid.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"
#include "model/modCustomerData.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/Twips.h"
#include "reports/frmPrint.h"
#include "reports/modReportFrame.h"
#include "shell/CTableLayout.h"
#include "shell/CopyDataText.h"
#include "shell/ToolbarImages.h"
#include "shell/frmA.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmProgress.h"
#include "shell/frmProperties.h"
#include "shell/frmRenameNetlist.h"
#include "shell/frmSettings.h"
#include "shell/frmVornSettings.h"
#include "shell/frmWizard.h"
#include "shell/modDisplaySettings.h"
#include "shell/modTableImportCommands.h"
#include "shell/modToolsCommands.h"

namespace mds = modDisplaySettings;

namespace {

const QString kApp = QStringLiteral("VORN-QEX");
const QString kPlacementSection = QStringLiteral("Default Settings");
const QString kLeftKey = QStringLiteral("Main Form Left");
const QString kTopKey = QStringLiteral("Main Form Top");
const QString kStateKey = QStringLiteral("Main Form Window State");
const QString kWidthKey = QStringLiteral("Main Form Width");
const QString kHeightKey = QStringLiteral("Main Form Height");

const QString kCaption = QStringLiteral("Quarvel VORN-QEX");
const QString kCaptionPrefix = QStringLiteral("Quarvel VORN-QEX - ");
const QString kClosedCaption = QStringLiteral("Quarvel VORN 6.0");

const char* const kOpenFilter = "VORN Files (*.qvf;*.vor)|*.qvf;*.vor|VORN Templates (*.qvt)|*.qvt";
const char* const kTemplateFilter = "VORN Templates (*.qvt)|*.qvt";
const char* const kDocumentFilter = "VORN Files (*.qvf)|*.qvf";

// The six top-level menus the busy state disables.
const char* const kBusyMenus[] = {"mnuFile",    "mnuEdit",     "mnuTools",
                                  "mnuNetlist", "mnuSequence", "mnuWindow"};
// The tables-toolbar buttons the busy state disables and the idle state enables.
const char* const kTableButtons[] = {"ViewAll", "HideAll",    "Connectors", "Wires",  "Pins",
                                     "Splices", "Components", "Groups",     "Fixture"};

// Main-toolbar buttons: key, tool tip, and the menu item a click runs.
struct MainButton {
    const char* key;
    const char* toolTip;
    const char* menuItem;
};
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

// Tables-toolbar buttons: caption, key, tool tip.
struct TableButton {
    const char* caption;
    const char* key;
    const char* toolTip;
};
const TableButton kTablesButtons[] = {
    {"View All", "ViewAll", "View all tables with data entered (Shift+F1)"},
    {"Hide All", "HideAll", "Hide all tables (Shift+F2)"},
    {"Connectors", "Connectors", "View Connectors table (Shift+F3)"},
    {"Wires", "Wires", "View Wires table (Shift+F4)"},
    {"Pins", "Pins", "View Pins table (Shift+F5)"},
    {"Splices", "Splices", "View Splices table (Shift+F6)"},
    {"Components", "Components", "View Components table (Shift+F7)"},
    {"Groups", "Groups", "View Groups table (Shift+F8)"},
    {"Fixture", "Fixture", "View Fixture table (Shift+F9)"},
};

// The table items of the Netlist Tables and Sequence menus and the table each shows.
struct TableItem {
    const char* item;
    int16_t tableIndex;
};
const TableItem kTableItems[] = {
    {"mnuConnectorTable", 3}, {"mnuSwitchesTable", 12},      {"mnuWireTable", 5},
    {"mnuPinsTable", 6},      {"mnuSpliceTable", 7},         {"mnuComponentTable", 8},
    {"mnuGroupTable", 1},     {"mnuTestParameterTable", 10}, {"mnuReverseTable", 14},
    {"mnuColorTable", 4},     {"mnuFixtureTable", 2},        {"mnuMessageTable", 9},
    {"mnuSequenceList", 13},
};
// The tables-toolbar buttons that show a table, by caption.
const TableItem kTableCaptions[] = {
    {"Groups", 1},     {"Wires", 5},   {"Connectors", 3}, {"Pins", 6},
    {"Components", 8}, {"Splices", 7}, {"Fixture", 2},
};
// View All's order.
const int16_t kViewAllOrder[] = {3, 5, 6, 7, 8, 1, 2, 14};

// Colours of the manual netlist's tab: 0xFF0000 in the blue-green-red order is pure blue.
QColor FromBgr(uint32_t color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QString SingleText(double value) { return Variant::SingleToText(float(value)); }

float ReadSingle(const QString& key, double defaultValue) {
    const QString text = SettingsStore::GetSetting(kApp, kPlacementSection, key);
    if (text.isEmpty()) return float(defaultValue);
    VariantError error{};
    const float value = Variant(text).ToSingle(&error);
    return error == VariantError{} ? value : float(defaultValue);
}

QFrame* MakeLine(QWidget* parent, const QString& name, bool vertical) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Composition

frmMDImain::frmMDImain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMDImain"));
    setWindowTitle(kCaption);
    BuildMenus();
    BuildToolbars();
    BuildCentre();
    BuildStatusBar();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(100);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(500);
    timer2_->setSingleShot(true);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    timer2_->start();
    connect(timer1_, &QTimer::timeout, this,
            [this] { RunCommand([this] { Timer1_Timer(); }, true); });
    timer1_->start();

    KeyState::Track();
    MdiHost::SetArea(mdi_);
    layout_ = std::make_unique<CTableLayout>(*this, *mainToolbar_);
    IFormLayout::SetCurrent(layout_.get());
}

frmMDImain::~frmMDImain() {
    if (MdiHost::Area() == mdi_) MdiHost::SetArea(nullptr);
    if (IFormLayout::Current() == layout_.get()) IFormLayout::SetCurrent(nullptr);
}

QAction* frmMDImain::AddItem(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, bool enabled) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    item->setEnabled(enabled);
    items_.insert(item->objectName(), item);
    return item;
}

void frmMDImain::Connect(const char* name, void (frmMDImain::*handler)()) {
    connect(items_.value(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
}

void frmMDImain::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto topMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        items_.insert(menu->objectName(), menu->menuAction());
        return menu;
    };

    QMenu* file = topMenu("mnuFile", "&File");
    AddItem(file, "mnuNew", "&New", QKeySequence("Ctrl+N"));
    AddItem(file, "mnuOpen", "&Open...", QKeySequence("Ctrl+O"));
    AddItem(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"));
    AddItem(file, "mnuSaveAs", "Save &As...", QKeySequence("Ctrl+A"), false);
    AddItem(file, "mnuTemplate", "Save As &Template", {}, false);
    AddItem(file, "mnuClose", "&Close", {}, false);
    file->addSeparator();
    AddItem(file, "mnuImportPidFile", "&Import PID...", QKeySequence("Ctrl+I"));
    AddItem(file, "mnuExportPidFile", "&Export PID...", QKeySequence("Ctrl+E"));
    file->addSeparator();
    AddItem(file, "mnuPrint", "&Print...", QKeySequence("Ctrl+P"), false);
    file->addSeparator();
    AddItem(file, "mnuProperties", "P&roperties");
    AddItem(file, "mnuSettings", "Settin&gs");
    file->addSeparator();
    AddItem(file, "mnuExit", "E&xit");

    QMenu* edit = topMenu("mnuEdit", "&Edit");
    mnuEdit_ = edit;
    // Delete and Rename Netlist Tab follow the document when the Edit menu itself drops down.
    connect(edit, &QMenu::aboutToShow, this, [this] { mnuNetlist_Click(); });
    AddItem(edit, "mnuCut", "C&ut       (Ctrl + X)", {}, false);
    AddItem(edit, "mnucopy", "&Copy    (Ctrl + C)", {}, false);
    AddItem(edit, "mnuPaste", "&Paste   (Ctrl + V)", {}, false);
    edit->addSeparator();
    AddItem(edit, "mnuAddLine", "Add line      (Ctrl + End)");
    AddItem(edit, "mnuInsertLine", "&Insert Line  (Ctrl + Insert)");
    AddItem(edit, "mnuDeleteLine", "Delete &Line (Ctrl + Delete)");
    AddItem(edit, "mnuEscape", "&Abort Edit   (Escape key)");
    edit->addSeparator();
    AddItem(edit, "mnuCopyTable", "Copy Table from &Other Tab");
    AddItem(edit, "mnuImportTable", "Import Table from other &File");
    AddItem(edit, "mnuClearTable", "Clear &Table");
    edit->addSeparator();
    QAction* toolbar = AddItem(edit, "mnuToolbar", "Tool&bar", QKeySequence("Ctrl+T"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    edit->addSeparator();
    AddItem(edit, "mnuAddNetlist", "&New Netlist Tab", {}, false);
    AddItem(edit, "mnuDeleteNetlist", "&Delete Netlist Tab", {}, false);
    AddItem(edit, "mnuRenameNetlist", "&Rename Netlist Tab", {}, false);
    edit->addSeparator();
    QAction* main = AddNetlistMenuItem(QStringLiteral("MAIN"));
    main->setEnabled(false);

    QMenu* tables = topMenu("mnuNetlist", "&Netlist Tables");
    AddItem(tables, "mnuViewAll", "&View All Tables", QKeySequence("Shift+F1"), false);
    AddItem(tables, "mnuHideAll", "&Hide All Tables", QKeySequence("Shift+F2"), false);
    AddItem(tables, "mnuConnectorTable", "&Connectors", QKeySequence("Shift+F3"), false);
    AddItem(tables, "mnuSwitchesTable", "Switc&hes", {}, false);
    AddItem(tables, "mnuWireTable", "&Wires", QKeySequence("Shift+F4"), false);
    AddItem(tables, "mnuPinsTable", "&Pins", QKeySequence("Shift+F5"), false);
    AddItem(tables, "mnuSpliceTable", "&Splices", QKeySequence("Shift+F6"), false);
    AddItem(tables, "mnuComponentTable", "C&omponents", QKeySequence("Shift+F7"), false);
    AddItem(tables, "mnuTestParameterTable", "&Test Parameters", {}, false);
    AddItem(tables, "mnuGroupTable", "&Groups", QKeySequence("Shift+F8"), false);
    AddItem(tables, "mnuReverseTable", "&Reversible Pairs", {}, false);
    AddItem(tables, "mnuColorTable", "W&ire Colors");
    AddItem(tables, "mnuFixtureTable", "&Fixture Connections", QKeySequence("Shift+F9"), false);
    connect(tables, &QMenu::aboutToShow, this, [this] { mnuNetlist_Click(); });

    QMenu* sequence = topMenu("mnuSequence", "&Sequence");
    AddItem(sequence, "mnuShowHide", "&Show", QKeySequence("Ctrl+F12"), false);
    AddItem(sequence, "mnuMessageTable", "&Messages", {}, false);
    AddItem(sequence, "mnuSequenceList", "Instruction &List", {}, false);

    QMenu* tools = topMenu("mnuTools", "&Tools");
    AddItem(tools, "mnuCompile", "&Compile", QKeySequence("Ctrl+F1"), false);
    AddItem(tools, "mnuDownload", "&Download", QKeySequence("Ctrl+F2"), false);
    tools->addSeparator();
    AddItem(tools, "mnuVornSettings", "VORN &Settings");
    tools->addSeparator();
    AddItem(tools, "mnuVornWizard", "VORN &Wizard", QKeySequence("Ctrl+F3"), false);
    tools->addSeparator();
    AddItem(tools, "mnuLabels", "Labels", QKeySequence("Ctrl+F4"));

    QMenu* customer = topMenu("mnuMorvinel", "&Morvinel");
    AddItem(customer, "mnuFeatureCodes", "&Feature Codes...");
    AddItem(customer, "mnuNetlistInfo", "&Netlist Info...");
    AddItem(customer, "mnuAssemblyOrder", "&Assembly Order...");
    AddItem(customer, "mnuQEXTestCompile", "QEX Test Compile...");
    AddItem(customer, "mnuMemoryStatus", "Memory Status");
    connect(customer, &QMenu::aboutToShow, this, [this] { mnuMorvinel_Click(); });

    QMenu* window = topMenu("mnuWindow", "&Window");
    mnuWindow_ = window;
    connect(window, &QMenu::aboutToShow, this, [this] { ListChildWindows(); });
    AddItem(window, "mnuTileHorizontal", "Tile &Horizontally", {}, false);
    AddItem(window, "mnuTileVertical", "Tile &Vertically", {}, false);
    AddItem(window, "mnuCascade", "&Cascade", {}, false);
    AddItem(window, "mnuDefault", "&Default", {}, false);
    AddItem(window, "mnuDefaultSave", "&Save New Default");

    QMenu* help = topMenu("mnuHelp", "&Help");
    AddItem(help, "mnuHelpTopics", "&VORN Help Topics", QKeySequence("F1"));
    help->addSeparator();
    AddItem(help, "mnuAboutVORN", "&About VORN");

    // Invisible menus: the netlist pop-up and the Debug menu.
    mnuPopNetlist_ = new QMenu(QStringLiteral("popNetlist"), this);
    mnuPopNetlist_->setObjectName(QStringLiteral("mnuPopNetlist"));
    mnuPopNetlist_->menuAction()->setObjectName(QStringLiteral("mnuPopNetlist"));
    items_.insert(QStringLiteral("mnuPopNetlist"), mnuPopNetlist_->menuAction());
    AddItem(mnuPopNetlist_, "mnuPopAddNetlist", "&New Netlist Tab");
    AddItem(mnuPopNetlist_, "mnuPopDeleteNetlist", "&Delete Netlist Tab");
    AddItem(mnuPopNetlist_, "mnuPopRenameNetlist", "&Rename Netlist Tab");
    mnuDebug_ = topMenu("mnuDebug", "Debug");
    AddItem(mnuDebug_, "mnuDebugShow", "Show");
    AddItem(mnuDebug_, "mnuDebugHide", "Hide");
    mnuDebug_->menuAction()->setVisible(false);

    Connect("mnuNew", &frmMDImain::mnuNew_Click);
    Connect("mnuOpen", &frmMDImain::mnuOpen_Click);
    Connect("mnuSave", &frmMDImain::mnuSave_Click);
    Connect("mnuSaveAs", &frmMDImain::mnuSaveAs_Click);
    Connect("mnuTemplate", &frmMDImain::mnuTemplate_Click);
    Connect("mnuClose", &frmMDImain::mnuClose_Click);
    Connect("mnuExit", &frmMDImain::mnuExit_Click);
    Connect("mnuShowHide", &frmMDImain::mnuShowHide_Click);
    Connect("mnuToolbar", &frmMDImain::mnuToolbar_Click);
    Connect("mnuCompile", &frmMDImain::mnuCompile_Click);
    Connect("mnuAddNetlist", &frmMDImain::mnuAddNetlist_Click);
    Connect("mnuRenameNetlist", &frmMDImain::mnuRenameNetlist_Click);
    Connect("mnuDeleteNetlist", &frmMDImain::mnuDeleteNetlist_Click);
    Connect("mnuPopAddNetlist", &frmMDImain::mnuAddNetlist_Click);
    Connect("mnuPopRenameNetlist", &frmMDImain::mnuRenameNetlist_Click);
    Connect("mnuPopDeleteNetlist", &frmMDImain::mnuDeleteNetlist_Click);
    Connect("mnuPrint", &frmMDImain::mnuPrint_Click);
    Connect("mnuAddLine", &frmMDImain::mnuAddLine_Click);
    Connect("mnuInsertLine", &frmMDImain::mnuInsertLine_Click);
    Connect("mnuDeleteLine", &frmMDImain::mnuDeleteLine_Click);
    Connect("mnuEscape", &frmMDImain::mnuEscape_Click);
    Connect("mnuClearTable", &frmMDImain::mnuClearTable_Click);
    Connect("mnuCut", &frmMDImain::mnuCut_Click);
    Connect("mnucopy", &frmMDImain::mnuCopy_Click);
    Connect("mnuPaste", &frmMDImain::mnuPaste_Click);
    Connect("mnuViewAll", &frmMDImain::mnuViewAll_Click);
    Connect("mnuHideAll", &frmMDImain::mnuHideAll_Click);
    Connect("mnuCascade", &frmMDImain::mnuCascade_Click);
    Connect("mnuTileHorizontal", &frmMDImain::mnuTileHorizontal_Click);
    Connect("mnuTileVertical", &frmMDImain::mnuTileVertical_Click);
    Connect("mnuDefault", &frmMDImain::mnuDefault_Click);
    Connect("mnuDefaultSave", &frmMDImain::mnuDefaultSave_Click);
    for (const TableItem& t : kTableItems) {
        const int16_t index = t.tableIndex;
        connect(items_.value(QString::fromLatin1(t.item)), &QAction::triggered, this,
                [this, index] { RunCommand([this, index] { ShowTable(index); }); });
    }
    Connect("mnuLabels", &frmMDImain::mnuLabels_Click);
    Connect("mnuHelpTopics", &frmMDImain::mnuHelpTopics_Click);
    Connect("mnuAboutVORN", &frmMDImain::mnuAboutVORN_Click);
    Connect("mnuDebugShow", &frmMDImain::mnuDebugShow_Click);
    Connect("mnuDebugHide", &frmMDImain::mnuDebugHide_Click);
    Connect("mnuMemoryStatus", &frmMDImain::mnuMemoryStatus_Click);
    Connect("mnuFeatureCodes", &frmMDImain::mnuFeatureCodes_Click);
    Connect("mnuNetlistInfo", &frmMDImain::mnuNetlistInfo_Click);
    Connect("mnuAssemblyOrder", &frmMDImain::mnuAssemblyOrder_Click);
    Connect("mnuImportTable", &frmMDImain::mnuImportTable_Click);
    Connect("mnuCopyTable", &frmMDImain::mnuCopyTable_Click);
    Connect("mnuImportPidFile", &frmMDImain::mnuImportPidFile_Click);
    Connect("mnuExportPidFile", &frmMDImain::mnuExportPidFile_Click);
    Connect("mnuVornWizard", &frmMDImain::mnuVornWizard_Click);
    Connect("mnuQEXTestCompile", &frmMDImain::mnuQEXTestCompile_Click);
    Connect("mnuProperties", &frmMDImain::mnuProperties_Click);
    Connect("mnuSettings", &frmMDImain::mnuSettings_Click);
    Connect("mnuVornSettings", &frmMDImain::mnuVornSettings_Click);
    connect(items_.value(QStringLiteral("mnuDownload")), &QAction::triggered, this,
            [this] { RunCommand([this] { mnuDownload_Click(); }); });
}

QAction* frmMDImain::AddNetlistMenuItem(const QString& caption) {
    auto* item = new QAction(caption, mnuEdit_);
    item->setObjectName(QStringLiteral("mnuMainNetlist"));
    item->setCheckable(true);
    item->setChecked(true);
    const int index = int(netlistItems_.size());
    item->setProperty("Index", index);
    mnuEdit_->addAction(item);
    netlistItems_ << item;
    connect(item, &QAction::triggered, this, [this, item] {
        // The item keeps the check mark the netlist selection gives it.
        item->setChecked(!item->isChecked());
        const int at = int(netlistItems_.indexOf(item));
        RunCommand([this, at] { mnuMainNetlist_Click(at); });
    });
    return item;
}

void frmMDImain::BuildToolbars() {
    mainToolbar_ = new QToolBar(QStringLiteral("mainToolbar"), this);
    mainToolbar_->setObjectName(QStringLiteral("mainToolbar"));
    mainToolbar_->setMovable(false);
    mainToolbar_->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, mainToolbar_);
    mds::SetImageList(mainToolbar_, ToolbarImages::Name(ToolbarImages::Set::Toolbar256),
                      ToolbarImages::Make(ToolbarImages::Set::Toolbar256));
    mds::SetHotImageList(mainToolbar_, ToolbarImages::Name(ToolbarImages::Set::HotToolbar256),
                         ToolbarImages::Make(ToolbarImages::Set::HotToolbar256));
    for (const MainButton& b : kMainButtons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* button = mds::AddButton(
            mainToolbar_, key,
            key == QLatin1String("Sequence") ? mds::kStyleCheck : mds::kStyleDefault);
        button->setText(key);
        button->setToolTip(QString::fromLatin1(b.toolTip));
        mds::SetButtonImage(mainToolbar_, button,
                            key == QLatin1String("Sequence") ? QStringLiteral("Show") : key);
        // Cut, Copy and Paste start off like their menu items; the 100 ms timer enables them.
        if (key == QLatin1String("Cut") || key == QLatin1String("Copy") ||
            key == QLatin1String("Paste")) {
            button->setEnabled(false);
        }
    }
    // Buttons are found by key at the click: a rebuilt toolbar keeps working.
    connect(mainToolbar_, &QToolBar::actionTriggered, this, [this](QAction* button) {
        if (button->isCheckable()) button->setChecked(!button->isChecked());
        mainToolbar_ButtonClick(button->objectName());
    });

    tablesToolBar_ = new QToolBar(QStringLiteral("tablesToolBar"), this);
    tablesToolBar_->setObjectName(QStringLiteral("tablesToolBar"));
    tablesToolBar_->setMovable(false);
    tablesToolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::BottomToolBarArea, tablesToolBar_);
    for (const TableButton& b : kTablesButtons) {
        const QString key = QString::fromLatin1(b.key);
        mds::AddButton(tablesToolBar_, QStringLiteral("Sep") + key, mds::kStyleSeparator);
        QAction* button = mds::AddButton(tablesToolBar_, key);
        button->setText(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.toolTip));
    }
    mds::AddButton(tablesToolBar_, QStringLiteral("SepEnd"), mds::kStyleSeparator);
    connect(tablesToolBar_, &QToolBar::actionTriggered, this,
            [this](QAction* button) { tablesToolBar_ButtonClick(button->text()); });
    tablesToolBar_->setEnabled(false);
    tablesToolBar_->setVisible(false);
}

void frmMDImain::BuildCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    picture1_ = new QWidget(centre);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFixedHeight(0);
    picture1_->installEventFilter(this);
    column->addWidget(picture1_);

    topEdge_ = new QWidget(centre);
    topEdge_->setObjectName(QStringLiteral("TopEdge"));
    for (int i = 1; i <= 4; ++i) {
        lines_.insert(QStringLiteral("TopLine%1").arg(i),
                      MakeLine(topEdge_, QStringLiteral("TopLine%1").arg(i), i == 4));
    }
    column->addWidget(topEdge_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    leftEdge_ = new QWidget(centre);
    leftEdge_->setObjectName(QStringLiteral("LeftEdge"));
    rightEdge_ = new QWidget(centre);
    rightEdge_->setObjectName(QStringLiteral("RightEdge"));
    for (int i = 1; i <= 2; ++i) {
        lines_.insert(QStringLiteral("LeftLine%1").arg(i),
                      MakeLine(leftEdge_, QStringLiteral("LeftLine%1").arg(i), true));
        lines_.insert(QStringLiteral("RightLine%1").arg(i),
                      MakeLine(rightEdge_, QStringLiteral("RightLine%1").arg(i), true));
    }
    mdi_ = new QMdiArea(centre);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->viewport()->installEventFilter(this);
    middle->addWidget(leftEdge_);
    middle->addWidget(mdi_, 1);
    middle->addWidget(rightEdge_);
    column->addLayout(middle, 1);

    netlistToolbar_ = new QWidget(centre);
    netlistToolbar_->setObjectName(QStringLiteral("NetlistToolbar"));
    netlistToolbar_->installEventFilter(this);
    tabStrip_ = new QTabBar(netlistToolbar_);
    tabStrip_->setObjectName(QStringLiteral("TabStrip"));
    tabStrip_->setExpanding(false);
    tabStrip_->setDrawBase(false);
    tabStrip_->addTab(QStringLiteral("MAIN"));
    tabStrip_->installEventFilter(this);
    tabStrip_->setVisible(false);
    connect(tabStrip_, &QTabBar::tabBarClicked, this,
            [this](int index) { RunCommand([this, index] { TabStrip_Click(index); }); });
    for (int i = 1; i <= 3; ++i) {
        lines_.insert(QStringLiteral("BottomLine%1").arg(i),
                      MakeLine(netlistToolbar_, QStringLiteral("BottomLine%1").arg(i), i == 2));
    }
    for (int i = 1; i <= 4; ++i) {
        lines_.insert(QStringLiteral("TabSideLine%1").arg(i),
                      MakeLine(netlistToolbar_, QStringLiteral("TabSideLine%1").arg(i), true));
    }
    netlistToolbar_->setFixedHeight(2);
    column->addWidget(netlistToolbar_);

    setCentralWidget(centre);
    SetBackColorRole(QStringLiteral("InactiveTitleBar"));
}

void frmMDImain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(panels_[i], i == 0 ? 0 : 1);
    }
    panels_[0]->setFixedWidth(TwipsToPixelsX(1500, this));
}

// ---------------------------------------------------------------------------------------------
// Life

void frmMDImain::Load() {
    TableIndex = 0;
    SharedState& state = State();
    state.DocumentOpen = false;
    UpdateControls();
    UpdateDocumentState();
    RestoreMainWindowPlacement();
    CParamList& params = state.ParamList();
    params.LoadDirectoryParameters();
    params.LoadCommParameters();
    folder_ = params.Val(QStringLiteral("ProgramsDirectory")).ToString();
    ChooseToolbarImages();
    if (QAction* sequence = ToolbarButton(QStringLiteral("Sequence"))) {
        mds::SetButtonImage(mainToolbar_, sequence, QStringLiteral("Show"));
    }
    SizeNetlistTabs();
    LayoutMainWindowEdges();
    EnablePidMenus(false);
}

void frmMDImain::ChooseToolbarImages() {
    using ToolbarImages::Set;
    if (mds::GetColorDepth(netlistToolbar_) > 8) {
        mds::SetDisabledImageList(mainToolbar_, ToolbarImages::Name(Set::DisabledToolbar256),
                                  ToolbarImages::Make(Set::DisabledToolbar256));
        return;
    }
    mds::SaveToolbarButtons(mainToolbar_);
    mds::SetImageList(mainToolbar_, ToolbarImages::Name(Set::Toolbar16),
                      ToolbarImages::Make(Set::Toolbar16));
    mds::SetHotImageList(mainToolbar_, ToolbarImages::Name(Set::HotToolbar16),
                         ToolbarImages::Make(Set::HotToolbar16));
    mds::RestoreToolbarButtons(mainToolbar_);
}

void frmMDImain::Timer2_Timer() {
    timer2_->stop();
    const QString path = commandLine_.trimmed();
    if (path.isEmpty()) return;
    RunCommand([path] {
        if (QFileInfo(path).isFile()) {
            QString open = path;
            OpenDocument(open, false);
            UpdateDocumentState();
        } else {
            MsgBox(path + QStringLiteral(" not found"), MsgButtons::OKOnly, MsgIcon::Critical,
                   QStringLiteral("Abort Operation"));
        }
    });
}

void frmMDImain::RunCommand(const std::function<void()>& command, bool quiet) {
    try {
        command();
    } catch (const std::exception& e) {
        if (!quiet) MsgBox(QString::fromLocal8Bit(e.what()), MsgButtons::OKOnly, MsgIcon::Critical);
    } catch (...) {
        if (!quiet)
            MsgBox(QStringLiteral("The command failed."), MsgButtons::OKOnly, MsgIcon::Critical);
    }
}

void frmMDImain::mainToolbar_ButtonClick(const QString& key) {
    RunCommand(
        [this, key] {
            if (key == QLatin1String("Print")) {
                if (HasActiveChild()) PrintActiveTable();
                return;
            }
            for (const MainButton& b : kMainButtons) {
                if (key != QLatin1String(b.key)) continue;
                QAction* item = MenuItem(QString::fromLatin1(b.menuItem));
                // The button runs the item's command even where the item itself is greyed:
                // the button's own enabling decides.
                if (item) {
                    const bool enabled = item->isEnabled();
                    item->setEnabled(true);
                    item->trigger();
                    if (item) item->setEnabled(enabled);
                }
                return;
            }
        },
        true);
}

void frmMDImain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!State().DocumentOpen || !State().CurrentNetlist) return;
    if (ITableForm* sequence = MainSequenceWindow()) sequence->FormAdjust();
}

void frmMDImain::NetlistToolbar_Resize() {
    if (netlistToolbar_->width() <= 0) return;
    LayoutMainWindowEdges();
}

bool frmMDImain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        MDIForm_DblClick();
    } else if (watched == netlistToolbar_ && event->type() == QEvent::Resize) {
        NetlistToolbar_Resize();
    } else if (watched == tabStrip_ && (event->type() == QEvent::MouseButtonPress ||
                                        event->type() == QEvent::MouseButtonRelease)) {
        // The right button opens the pop-up and neither switches tabs nor reaches the bar.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress && State().DocumentOpen) {
                TabStrip_RightButton(mouse->globalPosition().toPoint());
            }
            return true;
        }
    } else if ((watched == netlistToolbar_ || watched == picture1_) &&
               event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && State().DocumentOpen) {
            mnuPopNetlist_->popup(mouse->globalPosition().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDImain::MDIForm_DblClick() {
    if (!KeyState::IsDown(KeyState::Key::LeftControl)) return;
    QAction* debug = mnuDebug_->menuAction();
    debug->setVisible(!debug->isVisible());
}

bool frmMDImain::DebugMenuVisible() const { return mnuDebug_->menuAction()->isVisible(); }

void frmMDImain::mnuExit_Click() { close(); }

void frmMDImain::closeEvent(QCloseEvent* event) {
    if (closing_) return event->accept();
    SharedState& state = State();
    bool saveAs = false;
    if (SaveChanges(true, saveAs, false) == 2) return event->ignore();
    // Table windows go first, while their netlists still exist; one that refuses its close
    // keeps the program running.
    if (!UnloadChildWindows()) return event->ignore();
    CloseCustomerWindows();
    CloseAbout();  // an unowned window would keep the program running
    if (state.DocumentOpen) {
        const QString base = StripExtension(state.DocumentPath);
        DeleteFileIfExists(base + QStringLiteral(".bin"));
        DeleteFileIfExists(base + QStringLiteral(".dgn"));
    }
    debugLines_.clear();
    ClearCustomerData();
    DestroyAllNetlists();
    state.DocumentOpen = false;
    state.DocumentPath.clear();
    SavePlacement();
    closing_ = true;
    event->accept();
}

void frmMDImain::SavePlacement() {
    const double tx = TwipsPerPixelX(this);
    const double ty = TwipsPerPixelY(this);
    int windowState = 0;
    if (isMinimized()) windowState = 1;
    if (isMaximized()) windowState = 2;
    const QRect frame = frameGeometry();
    SettingsStore::SaveSetting(kApp, kPlacementSection, kLeftKey, SingleText(frame.x() * tx));
    SettingsStore::SaveSetting(kApp, kPlacementSection, kTopKey, SingleText(frame.y() * ty));
    SettingsStore::SaveSetting(kApp, kPlacementSection, kStateKey, QString::number(windowState));
    if (windowState == 0) {
        SettingsStore::SaveSetting(kApp, kPlacementSection, kWidthKey,
                                   SingleText(frame.width() * tx));
        SettingsStore::SaveSetting(kApp, kPlacementSection, kHeightKey,
                                   SingleText(frame.height() * ty));
    }
}

// ---------------------------------------------------------------------------------------------
// Child windows

QMdiSubWindow* frmMDImain::CurrentChild() const {
    QMdiSubWindow* child = mdi_->activeSubWindow();
    if (!child) child = mdi_->currentSubWindow();
    if (child && !child->isVisible()) child = nullptr;
    return child;
}

bool frmMDImain::HasActiveChild() const { return CurrentChild() != nullptr; }

ITableForm* frmMDImain::ActiveTableForm() const {
    ITableForm* form = MdiHost::TableFormOf(CurrentChild());
    return ITableForm::IsLive(form) ? form : nullptr;
}

bool frmMDImain::CloseChild(QMdiSubWindow* window) {
    if (!window) return false;
    QPointer<QMdiSubWindow> watched(window);
    const bool closed = window->close();
    return closed || !watched || !watched->isVisible();
}

bool frmMDImain::UnloadActiveChild() { return CloseChild(CurrentChild()); }

bool frmMDImain::UnloadChildWindows() {
    // Each round closes one window or stops: the loop cannot ask for ever.
    const QList<QMdiSubWindow*> children = mdi_->subWindowList();
    for (QMdiSubWindow* child : children) {
        QPointer<QMdiSubWindow> watched(child);
        if (!watched) continue;
        if (!watched->isVisible() && !MdiHost::TableFormOf(watched)) continue;
        if (!watched->close() && watched && watched->isVisible()) return false;
    }
    return true;
}

void frmMDImain::UnloadTableForms() {
    SetMousePointer(11);
    const QList<ITableForm*> forms = ITableForm::AllForms();
    for (ITableForm* form : forms) {
        if (!ITableForm::IsLive(form)) continue;
        const int16_t index = form->TableIndex();
        if (index > 0 && index != 13 && form->IsLoaded()) form->Unload();
    }
    SetMousePointer(0);
}

void frmMDImain::ResetMainWindow() {
    // A customer window left open writes its list as it closes: into this document, never the
    // next one.
    CloseCustomerWindows();
    UnloadTableForms();
    setWindowTitle(kClosedCaption);
    SetBackColorRole(QStringLiteral("InactiveTitleBar"));
}

void frmMDImain::SetMousePointer(int pointer) {
    if (pointer == 11) {
        if (!busy_) busy_ = std::make_unique<BusyCursor>();
    } else {
        busy_.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Status bar

void frmMDImain::SetPanelText(int index, const QString& text) {
    if (index >= 1 && index <= 3) panels_[index - 1]->setText(text);
}

QString frmMDImain::PanelText(int index) const {
    return index >= 1 && index <= 3 ? panels_[index - 1]->text() : QString();
}

int frmMDImain::PanelWidth(int index) const {
    return index >= 1 && index <= 3 ? panels_[index - 1]->width() : 0;
}

// ---------------------------------------------------------------------------------------------
// Lookups

QAction* frmMDImain::MenuItem(const QString& name) const { return items_.value(name); }

QStringList frmMDImain::MenuItemNames() const { return items_.keys(); }

QAction* frmMDImain::ToolbarButton(const QString& key) const {
    for (QToolBar* bar : {mainToolbar_, tablesToolBar_}) {
        for (QAction* button : bar->actions()) {
            if (button->objectName() == key) return button;
        }
    }
    return nullptr;
}

void frmMDImain::SetButtonEnabled(const char* key, bool enabled) {
    if (QAction* button = ToolbarButton(QString::fromLatin1(key))) button->setEnabled(enabled);
}

void frmMDImain::SetMenuEnabled(const char* name, bool enabled) {
    if (QAction* item = items_.value(QString::fromLatin1(name))) item->setEnabled(enabled);
}

void frmMDImain::SetBackColorRole(const QString& role) {
    backRole_ = role;
    const QPalette palette = QApplication::palette();
    const QColor colour = role == QLatin1String("Window")
                              ? palette.color(QPalette::Active, QPalette::Base)
                              : palette.color(QPalette::Inactive, QPalette::Mid);
    mdi_->setBackground(colour);
}

// ---------------------------------------------------------------------------------------------
// Command enabling

void frmMDImain::UpdateControls() {
    SharedState& state = State();
    if (state.ShowRecordCount) {
        QMdiSubWindow* child = CurrentChild();
        if (!child) {
            SetStatusText(QString());
        } else if (ITableForm* form = ActiveTableForm(); form && form->ParentTable()) {
            SetStatusText(form->Caption() + QStringLiteral(": ") +
                          QString::number(form->ParentTable()->gridarray.RowCount()) +
                          QStringLiteral(" Records"));
        } else {
            // A child that is no table window (the compile window) shows its caption alone.
            SetStatusText(child->windowTitle());
        }
    }

    if (state.EditingInProcess || state.WizardMode) {
        for (const char* key : {"Labels", "Sequence", "New", "Open", "Save", "Print", "Wizard",
                                "Compile", "Download"}) {
            SetButtonEnabled(key, false);
        }
        for (const char* key : kTableButtons) SetButtonEnabled(key, false);
        for (const char* name : kBusyMenus) SetMenuEnabled(name, false);
        return;
    }

    mainToolbar_->setEnabled(true);
    if (state.CurrentNetlist) {
        SetButtonEnabled("Sequence", true);
        SetMenuEnabled("mnuShowHide", true);
    }
    for (const char* key : {"New", "Open", "Wizard", "Compile", "Download"}) {
        SetButtonEnabled(key, true);
    }
    for (const char* key : kTableButtons) SetButtonEnabled(key, true);
    for (const char* name : kBusyMenus) SetMenuEnabled(name, true);

    const bool child = HasActiveChild();
    for (const char* name : {"mnuClearTable", "mnuAddLine", "mnuInsertLine", "mnuDeleteLine",
                             "mnuEscape", "mnuCopyTable", "mnuImportTable"}) {
        SetMenuEnabled(name, child);
    }
    SetButtonEnabled("Save", IsModified());

    if (state.DocumentOpen) {
        SetButtonEnabled("Labels", true);
        SetMenuEnabled("mnuLabels", true);
        SetMenuEnabled("mnuAddNetlist", true);
        ITableForm* form = ActiveTableForm();
        SetButtonEnabled("Print", form && form->TableIndex() > 0);
        const bool program =
            QFileInfo(StripExtension(state.DocumentPath) + QStringLiteral(".bin")).isFile();
        SetButtonEnabled("Download", program);
        SetMenuEnabled("mnuDownload", program);
    } else {
        for (const char* name :
             {"mnuAddNetlist", "mnuDeleteNetlist", "mnuRenameNetlist", "mnuLabels"}) {
            SetMenuEnabled(name, false);
        }
        for (const char* key : {"Labels", "Download", "Compile", "Print", "Save", "Wizard"}) {
            SetButtonEnabled(key, false);
        }
    }
}

void frmMDImain::UpdateTableMenu() {
    SharedState& state = State();
    if (!state.MainNetlist || !state.CurrentNetlist) return;
    CParamList& params = state.ParamList();
    const bool manual = state.CurrentNetlist->netlistType == 1;
    const bool onMain = state.CurrentNetlist->netlistIndex() == 0;
    const bool switchesOn = params.ValEquals(QStringLiteral("Switches"), 1);
    const bool switchesOff = params.ValEquals(QStringLiteral("Switches"), 0);
    VariantError error{};
    const bool group =
        params.Val(QStringLiteral("Group")).ToBoolean(&error) && error == VariantError{};
    for (int16_t k = 1; k <= state.MainNetlist->GetTableCount(); ++k) {
        CTable* table = state.MainNetlist->GetTable(k);
        if (!table) continue;
        bool enabled = true;
        bool visible = true;
        if (manual) {
            enabled = visible = false;
        } else {
            if (!onMain && !IsNetlistTable(table)) enabled = visible = false;
            if (switchesOn) SetMenuEnabled("mnuSwitchesTable", true);
            if (switchesOff) SetMenuEnabled("mnuSwitchesTable", false);
            switch (table->TableIndex) {
                case 5:
                case 6:
                case 7:
                case 8:
                case 10:
                case 14:
                    if (group) enabled = visible = false;
                    break;
                default:
                    break;
            }
        }
        EnableTableMenu(table->TableIndex, enabled, visible);
    }
}

void frmMDImain::EnableTableMenu(int16_t index, bool enabled, bool visible) {
    struct Entry {
        const char* item;
        const char* button;
    };
    static const Entry kEntries[15] = {{nullptr, nullptr},
                                       {"mnuGroupTable", "Groups"},
                                       {"mnuFixtureTable", "Fixture"},
                                       {"mnuConnectorTable", "Connectors"},
                                       {"mnuColorTable", nullptr},
                                       {"mnuWireTable", "Wires"},
                                       {"mnuPinsTable", "Pins"},
                                       {"mnuSpliceTable", "Splices"},
                                       {"mnuComponentTable", "Components"},
                                       {"mnuMessageTable", nullptr},
                                       {"mnuTestParameterTable", nullptr},
                                       {nullptr, nullptr},
                                       {"mnuSwitchesTable", nullptr},
                                       {nullptr, nullptr},
                                       {"mnuReverseTable", nullptr}};
    if (index < 1 || index > 14) {
        MsgBox(QStringLiteral("BAD INDEX #") + QString::number(index));
        return;
    }
    const Entry& entry = kEntries[index];
    if (entry.item) SetMenuEnabled(entry.item, enabled);
    // The instruction list goes with the messages: both are MAIN's.
    if (index == 9) SetMenuEnabled("mnuSequenceList", enabled);
    if (entry.button) {
        const QString key = QString::fromLatin1(entry.button);
        if (QAction* button = ToolbarButton(key)) {
            button->setEnabled(enabled);
            button->setVisible(visible);
        }
        if (QAction* separator = ToolbarButton(QStringLiteral("Sep") + key)) {
            separator->setVisible(visible);
        }
    }
}

void frmMDImain::ShowHideButton(bool hide) {
    ShowSequenceWindow(!hide);
    const QString image = hide ? QStringLiteral("Show") : QStringLiteral("Hide");
    if (QAction* button = ToolbarButton(QStringLiteral("Sequence"))) {
        mds::SetButtonImage(mainToolbar_, button, image);
        button->setToolTip(hide ? QStringLiteral("Show Program Sequence")
                                : QStringLiteral("Hide Program Sequence"));
        button->setCheckable(true);
        button->setChecked(!hide);
    }
    if (QAction* item = MenuItem(QStringLiteral("mnuShowHide"))) item->setText(image);
}

bool frmMDImain::IsSequenceTableDisplayed() const {
    QAction* button = ToolbarButton(QStringLiteral("Sequence"));
    return button && button->isEnabled() &&
           button->property(mds::kImage).toString() == QLatin1String("Hide");
}

void frmMDImain::mnuShowHide_Click() {
    QAction* button = ToolbarButton(QStringLiteral("Sequence"));
    const bool hidden = button && button->property(mds::kImage).toString() == QLatin1String("Show");
    ShowHideButton(!hidden);
}

void frmMDImain::mnuToolbar_Click() {
    QAction* item = MenuItem(QStringLiteral("mnuToolbar"));
    mainToolbar_->setVisible(item->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Table windows

void frmMDImain::ShowTable(int16_t tableIndex) {
    SharedState& state = State();
    const bool shared = tableIndex == 4 || tableIndex == 9 || tableIndex == 10 || tableIndex == 13;
    CNetList* netlist = (shared ? state.MainNetlist : state.CurrentNetlist).get();
    CTable* table = netlist ? netlist->GetTable(tableIndex) : nullptr;
    ITableForm* form = table ? table->TableForm.get() : nullptr;
    if (!form) return;
    form->Show();
    form->SetFocus();
}

void frmMDImain::mnuViewAll_Click() {
    CNetList* netlist = State().CurrentNetlist.get();
    if (!netlist) return;
    for (int16_t index : kViewAllOrder) {
        CTable* table = netlist->GetTable(index);
        if (!table) continue;
        const bool linkedFixture = index == 2 && netlist->FixtureTable->gridMain;
        if (table->gridarray.RowCount() > 0 || linkedFixture) ShowTable(index);
    }
    if (netlist->netlistType != 0) ShowTable(15);
}

void frmMDImain::mnuHideAll_Click() {
    // Each round closes one window or stops: a window that keeps its edit ends Hide All.
    while (HasActiveChild()) {
        if (!UnloadActiveChild()) return;
    }
    ShowHideButton(true);
}

void frmMDImain::tablesToolBar_ButtonClick(const QString& caption) {
    RunCommand(
        [this, caption] {
            const QString key = caption.trimmed();
            if (key == QLatin1String("View All")) return mnuViewAll_Click();
            if (key == QLatin1String("Hide All")) return mnuHideAll_Click();
            for (const TableItem& t : kTableCaptions) {
                if (key == QLatin1String(t.item)) return ShowTable(t.tableIndex);
            }
        },
        true);
}

void frmMDImain::RestoreSequenceWindow() {
    CNetList* netlist = State().CurrentNetlist.get();
    CTable* sequence = netlist ? netlist->GetTable(11) : nullptr;
    if (sequence && sequence->TableForm) layout_->LoadFormSettings(*sequence->TableForm);
}

void frmMDImain::mnuCascade_Click() {
    mdi_->cascadeSubWindows();
    RestoreSequenceWindow();
}

void frmMDImain::TileChildren(bool sideBySide) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (child->isVisible() && !child->isMinimized()) windows << child;
    }
    if (windows.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* child = windows.at(i);
        if (child->isMaximized()) child->showNormal();
        if (sideBySide) {
            const int left = area.width() * i / count;
            child->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        } else {
            const int top = area.height() * i / count;
            child->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        }
    }
}

void frmMDImain::mnuTileHorizontal_Click() {
    TileChildren(false);
    RestoreSequenceWindow();
}

void frmMDImain::mnuTileVertical_Click() {
    TileChildren(true);
    RestoreSequenceWindow();
}

void frmMDImain::mnuDefault_Click() {
    layout_->LoadTableDefaults();
    CNetList* main = State().MainNetlist.get();
    if (!main) return;
    for (int16_t n = 1; n <= 15; ++n) {
        if (ITableForm* form = main->GetForm(n, 0)) layout_->LoadFormSettings(*form);
    }
}

void frmMDImain::mnuDefaultSave_Click() {
    if (MsgBox(QStringLiteral("Do you want to change table size and location defaults?"),
               MsgButtons::OKCancel) == MsgResult::OK) {
        layout_->SaveTableDefaults();
    }
}

void frmMDImain::ListChildWindows() {
    for (QAction* item : windowItems_) {
        mnuWindow_->removeAction(item);
        item->deleteLater();
    }
    windowItems_.clear();
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        if (child->isVisible()) children << child;
    }
    if (children.isEmpty()) return;
    windowItems_ << mnuWindow_->addSeparator();
    for (int i = 0; i < children.size(); ++i) {
        QPointer<QMdiSubWindow> child = children.at(i);
        QAction* item =
            mnuWindow_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == mdi_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, child] {
            if (child) mdi_->setActiveSubWindow(child);
        });
        windowItems_ << item;
    }
}

// ---------------------------------------------------------------------------------------------
// Edit commands

void frmMDImain::RunRowCommand(TableCommand command) {
    ITableForm* form = ActiveTableForm();
    if (!form || !form->Has(command)) return;
    switch (command) {
        case TableCommand::Add:
            return form->cmdAdd_Click();
        case TableCommand::Insert:
            return form->cmdInsert_Click();
        case TableCommand::Delete:
            return form->cmdDelete_Click();
        case TableCommand::SendEscape:
            if (form->TableIndex() > 0) form->SendEscape();
            return;
        case TableCommand::ClearTable:
            return form->ClearTable();
        default:
            return;
    }
}

void frmMDImain::mnuAddLine_Click() { RunRowCommand(TableCommand::Add); }
void frmMDImain::mnuInsertLine_Click() { RunRowCommand(TableCommand::Insert); }
void frmMDImain::mnuDeleteLine_Click() { RunRowCommand(TableCommand::Delete); }
void frmMDImain::mnuEscape_Click() { RunRowCommand(TableCommand::SendEscape); }
void frmMDImain::mnuClearTable_Click() { RunRowCommand(TableCommand::ClearTable); }

void frmMDImain::CopyOrCut(bool cut) {
    SharedState& state = State();
    ITableForm* form = ActiveTableForm();
    IGrid* grid = form ? form->Grid() : nullptr;
    if (!grid) return;
    const QString selected = grid->SelText();
    if (!selected.isEmpty()) {
        Clipboard::Current()->SetText(selected);
        if (cut) grid->SetSelText(QString());
        return;
    }
    // Rows never move while a row edit is open.
    if (state.EditingInProcess || grid->SelBookmarks().isEmpty()) return;
    if (!form->Has(cut ? TableCommand::CutLines : TableCommand::CopyLines)) return;
    if (cut) {
        form->CutLines();
    } else {
        form->CopyLines();
    }
    if (state.CopyBuffer.size() >= 3) {
        Clipboard::Current()->SetText(CopyDataText::Join(state.CopyBuffer));
    }
    state.CopyBuffer = QStringList{QString()};
}

void frmMDImain::mnuCopy_Click() { CopyOrCut(false); }

void frmMDImain::mnuCut_Click() { CopyOrCut(true); }

void frmMDImain::mnuPaste_Click() {
    SharedState& state = State();
    ITableForm* form = ActiveTableForm();
    IGrid* grid = form ? form->Grid() : nullptr;
    if (!grid) return;
    const std::optional<QString> text = Clipboard::Current()->Text();
    if (!text) return;
    if (!CopyDataText::IsCopyData(*text)) {
        grid->SetSelText(*text);
        return;
    }
    if (state.EditingInProcess || !form->Has(TableCommand::PasteLines)) return;
    const auto* window = dynamic_cast<const TableEditorWindow*>(form);
    const int perRow = window ? int(window->Description().copiedColumns.size()) : 0;
    const std::optional<QStringList> buffer = CopyDataText::Split(*text, perRow);
    if (!buffer || CopyDataText::TableIndexOf(*buffer) != form->TableIndex()) {
        MsgBox(QStringLiteral("Invalid Data type for table selected"), MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Paste Aborted"));
    } else if (CopyDataText::CountOf(*buffer) > 0) {
        state.CopyBuffer = *buffer;
        form->PasteLines();
    }
    state.CopyBuffer = QStringList{QString()};
}

void frmMDImain::Timer1_Timer() {
    const SharedState& state = State();
    bool cutCopy = false;
    bool paste = false;
    ITableForm* form = state.DocumentOpen ? ActiveTableForm() : nullptr;
    if (IGrid* grid = form && form->TableIndex() > 0 ? form->Grid() : nullptr) {
        // While a row edit is open only the cell's text counts.
        cutCopy = !grid->SelText().isEmpty() ||
                  (!state.EditingInProcess && !grid->SelBookmarks().isEmpty());
        const std::optional<QString> text = Clipboard::Current()->Text();
        paste = text && !text->isEmpty() &&
                !(state.EditingInProcess && CopyDataText::IsCopyData(*text));
    }
    SetMenuEnabled("mnuCut", cutCopy);
    SetMenuEnabled("mnucopy", cutCopy);
    SetMenuEnabled("mnuPaste", paste);
    SetButtonEnabled("Cut", cutCopy);
    SetButtonEnabled("Copy", cutCopy);
    SetButtonEnabled("Paste", paste);
}

void frmMDImain::mnuMorvinel_Click() {
    const bool open = State().DocumentOpen;
    for (const char* name :
         {"mnuFeatureCodes", "mnuNetlistInfo", "mnuAssemblyOrder", "mnuQEXTestCompile"}) {
        SetMenuEnabled(name, open);
    }
    SetMenuEnabled("mnuMemoryStatus", true);
}

void frmMDImain::mnuNetlist_Click() {
    SharedState& state = State();
    if (!state.DocumentOpen) return;
    SetMenuEnabled("mnuDeleteNetlist", state.Netlists().Count() > 1);
    SetMenuEnabled("mnuRenameNetlist", tabStrip_->currentIndex() > 0);
}

void frmMDImain::ApplyDocumentState(const DocumentCommandState& d) {
    SetBackColorRole(d.backColor == CommandColor::Window ? QStringLiteral("Window")
                                                         : QStringLiteral("InactiveTitleBar"));
    if (!netlistItems_.isEmpty()) netlistItems_.first()->setEnabled(d.mainNetlistItemEnabled);
    for (const auto& [key, enabled] : d.toolbarButtons) {
        if (!enabled) continue;
        if (QAction* button = ToolbarButton(key)) button->setEnabled(*enabled);
    }
    tablesToolBar_->setEnabled(d.tablesToolbarShown);
    tablesToolBar_->setVisible(d.tablesToolbarShown);
    if (d.netlistBarFullHeight) {
        netlistToolbar_->setVisible(false);
        netlistToolbar_->setFixedHeight(tabStrip_->sizeHint().height() + 4);
        netlistToolbar_->setVisible(true);
    } else {
        netlistToolbar_->setFixedHeight(2);
    }
    lines_.value(QStringLiteral("TabSideLine2"))->setVisible(d.tabSideLinesShown);
    lines_.value(QStringLiteral("TabSideLine3"))->setVisible(d.tabSideLinesShown);
    lines_.value(QStringLiteral("BottomLine3"))->setVisible(d.bottomLine3Shown);
    const QColor edge = d.edgeLineColor == CommandColor::Black
                            ? QColor(Qt::black)
                            : QApplication::palette().color(QPalette::Button);
    for (const char* name : {"BottomLine1", "RightLine1"}) {
        QFrame* line = lines_.value(QString::fromLatin1(name));
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, edge);
        line->setPalette(palette);
    }
    for (const auto& [name, enabled] : d.menus) {
        if (!enabled) continue;
        if (QAction* item = MenuItem(name)) item->setEnabled(*enabled);
    }
    if (d.documentOpen) {
        const int rest = std::max(0, statusBar()->width() - TwipsToPixelsX(1500, this));
        panels_[0]->setFixedWidth(TwipsToPixelsX(1500, this));
        panels_[1]->setMinimumWidth(rest / 2);
        panels_[2]->setMinimumWidth(rest / 2);
        SetPanelText(1, GetProgramShortName(d.documentPath));
        SetPanelText(2, d.documentPath);
    } else {
        SetPanelText(1, QString());
        SetPanelText(2, QString());
    }
    tabStrip_->setVisible(d.tabStripShown);
}

// ---------------------------------------------------------------------------------------------
// Netlist tabs and the netlist menu list

bool frmMDImain::AddNetlist(QString& name) {
    name = Trim(name);
    if (!AddNetlistData(name)) return false;
    for (QAction* item : netlistItems_) item->setChecked(false);
    AddNetlistMenuItem(name);
    {
        const QSignalBlocker block(tabStrip_);
        const int tab = tabStrip_->addTab(name);
        tabStrip_->setCurrentIndex(tab);
        if (name == kManualNetlistName) tabStrip_->setTabTextColor(tab, FromBgr(0xFF0000u));
    }
    QString selected = name;
    SelectNetlist(selected);
    return true;
}

int frmMDImain::TabCount() const { return tabStrip_->count(); }

QString frmMDImain::TabCaption(int index) const { return tabStrip_->tabText(index); }

void frmMDImain::SetVisibleTab(int index) {
    const QSignalBlocker block(tabStrip_);
    tabStrip_->setCurrentIndex(index);
}

void frmMDImain::SetCurrentTabColor(uint32_t color) {
    const int tab = tabStrip_->currentIndex();
    if (tab < 0) return;
    // The manual netlist's tab stays blue whichever netlist is selected.
    if (tabStrip_->tabText(tab) == kManualNetlistName) color = 0xFF0000u;
    tabStrip_->setTabTextColor(tab, color == 0 ? QColor() : FromBgr(color));
}

void frmMDImain::CheckNetlistMenuItem(int index) {
    for (int i = 0; i < netlistItems_.size(); ++i) netlistItems_[i]->setChecked(i == index);
}

void frmMDImain::CutTabsToOne() {
    const QSignalBlocker block(tabStrip_);
    while (tabStrip_->count() > 1) tabStrip_->removeTab(tabStrip_->count() - 1);
    tabStrip_->setCurrentIndex(0);
    tabStrip_->setTabTextColor(0, QColor());
}

void frmMDImain::UnloadNetlistMenuItem(int index) {
    if (index <= 0 || index >= netlistItems_.size()) return;
    QAction* item = netlistItems_.takeAt(index);
    mnuEdit_->removeAction(item);
    item->deleteLater();
}

void frmMDImain::TabStrip_Click(int index) {
    SharedState& state = State();
    if (index < 0 || !state.DocumentOpen) return;
    QString name = UTrim(tabStrip_->tabText(index));
    if (!state.CurrentNetlist || name != UTrim(state.CurrentNetlist->NetlistName())) {
        SelectNetlist(name);
    }
    SetVisibleTab(index);
    uint32_t color = 0;
    if (state.CurrentNetlist && state.CurrentNetlist->netlistType == 1) {
        CTable* fixture = state.CurrentNetlist->GetTable(2);
        CTable* code = state.CurrentNetlist->GetTable(15);
        if (fixture && fixture->TableForm) fixture->TableForm->Show();
        if (code && code->TableForm) {
            code->TableForm->Show();
            code->TableForm->SetFocus();
        }
        color = 0xFF0000u;
    }
    SetCurrentTabColor(color);
    UpdateControls();
}

void frmMDImain::mnuMainNetlist_Click(int index) {
    SharedState& state = State();
    if (index < 0 || index >= netlistItems_.size()) return;
    QString name = UTrim(netlistItems_.at(index)->text());
    if (!state.CurrentNetlist || name != UTrim(state.CurrentNetlist->NetlistName())) {
        SelectNetlist(name);
    }
}

// ---------------------------------------------------------------------------------------------
// Placement and edges

void frmMDImain::RestoreMainWindowPlacement() {
    if (QAction* exit = MenuItem(QStringLiteral("mnuExit"))) {
        exit->setText(QStringLiteral("E&xit\tAlt+F4"));
    }
    const double tx = TwipsPerPixelX(this);
    const double ty = TwipsPerPixelY(this);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double screenW = available.width() * tx;
    const double screenH = available.height() * ty;
    const double w = ReadSingle(kWidthKey, screenW);
    const double h = ReadSingle(kHeightKey, screenH);
    // Centred at the size it is about to take, so a first start lies wholly on the screen.
    const double left = ReadSingle(kLeftKey, (screenW - w) / 2);
    const double top = ReadSingle(kTopKey, (screenH - h) / 2);
    VariantError error{};
    int state = 2;
    const QString stateText = SettingsStore::GetSetting(kApp, kPlacementSection, kStateKey);
    if (!stateText.isEmpty()) {
        state = Variant(stateText).ToInteger(&error);
        if (error != VariantError{}) state = 2;
    }
    setGeometry(qRound(left / tx), qRound(top / ty), qRound(w / tx), qRound(h / ty));
    if (state == 2) {
        setWindowState(Qt::WindowMaximized);
    } else if (state == 1) {
        setWindowState(Qt::WindowMinimized);
    } else {
        setWindowState(Qt::WindowNoState);
    }
}

void frmMDImain::SizeNetlistTabs() {
    const double ty = TwipsPerPixelY(this);
    const double factor = ty <= 12 ? 0.55 : 0.45;
    const double value = ty * factor;
    // The tab height follows from the value in pixels; both tab states take it.
    tabStrip_->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-height: %1px; }").arg(qRound(value * 2)));
}

void frmMDImain::LayoutMainWindowEdges() {
    topEdge_->setFixedHeight(5);
    leftEdge_->setFixedWidth(2);
    rightEdge_->setFixedWidth(2);
    const int w = netlistToolbar_->width();
    const int tabHeight = tabStrip_->sizeHint().height();
    tabStrip_->setGeometry(3, 1, std::max(0, w - 7), tabHeight);
    auto vertical = [this](const char* name, int x, int y1, int y2) {
        if (QFrame* line = lines_.value(QString::fromLatin1(name))) {
            line->setGeometry(x, y1, 1, std::max(1, y2 - y1));
        }
    };
    vertical("TabSideLine1", 0, 0, tabHeight + 3);
    vertical("TabSideLine2", 1, 0, tabHeight + 2);
    vertical("TabSideLine3", w - 2, 0, tabHeight + 3);
    vertical("TabSideLine4", w - 1, 0, tabHeight + 3);
    vertical("BottomLine2", 2, tabHeight + 3, tabHeight + 4);
    if (QFrame* line = lines_.value(QStringLiteral("BottomLine1"))) line->setGeometry(0, 0, w, 1);
    if (QFrame* line = lines_.value(QStringLiteral("BottomLine3"))) line->setGeometry(0, 1, w, 1);
    if (QFrame* line = lines_.value(QStringLiteral("TopLine4"))) {
        line->setGeometry(topEdge_->width() - 1, 0, 1, 5);
    }
    for (int i = 1; i <= 3; ++i) {
        if (QFrame* line = lines_.value(QStringLiteral("TopLine%1").arg(i))) {
            line->setGeometry(0, i, topEdge_->width(), 1);
        }
    }
}

void frmMDImain::EnablePidMenus(bool enabled) {
    SetMenuEnabled("mnuImportPidFile", enabled);
    SetMenuEnabled("mnuExportPidFile", enabled);
}

// ---------------------------------------------------------------------------------------------
// Document commands

int16_t frmMDImain::SaveChanges(bool prompt, bool& saveAs, bool templ) {
    SharedState& state = State();
    int16_t result = 6;
    if (prompt) {
        if (!state.DocumentOpen) return 0;
        if (!IsModified()) return 7;
        const QString name = GetFileName(state.DocumentPath);
        result = int16_t(MsgBox(QStringLiteral("Save Changes to ''") + name.left(name.size() - 4) +
                                    QStringLiteral("'' ?"),
                                MsgButtons::YesNoCancel));
    }
    if (result != 6) return result;
    const QString previousPath = state.DocumentPath;
    if (saveAs || IsNewOrTemplate(state.DocumentPath)) {
        result = SaveAsDialog(state.DocumentPath, templ);
        saveAs = true;
    }
    if (result != 6) return result;
    if (saveAs) setWindowTitle(kCaptionPrefix + GetFileName(state.DocumentPath));
    const int16_t written = WriteDocument(state.DocumentPath, previousPath);
    if (written != 6) {
        // Not saved: the document keeps its name and stays modified, and the command stops.
        state.DocumentPath = previousPath;
        if (saveAs) setWindowTitle(kCaptionPrefix + GetFileName(previousPath));
        result = 2;
    }
    UpdateControls();
    UpdateDocumentState();
    return result;
}

int16_t frmMDImain::SaveAsDialog(QString& newFileName, bool templ) {
    SharedState& state = State();
    const QString name = GetFileName(newFileName);
    FileDialogRequest request;
    request.filterIndex = 1;
    request.fileName = name.left(std::max<qsizetype>(0, name.size() - 4));
    if (templ) {
        request.title = QStringLiteral("Save As Template");
        request.filter = QString::fromLatin1(kTemplateFilter);
        request.directory = state.ParamList().Val(QStringLiteral("TemplatesDirectory")).ToString();
    } else {
        request.title = name == QLatin1String("New.qvt") ? QStringLiteral("Save As")
                                                         : QStringLiteral("Save As File");
        if (name == QLatin1String("New.qvt")) request.fileName.clear();
        request.filter = QString::fromLatin1(kDocumentFilter);
        request.directory = folder_;
    }
    const std::optional<QString> answer = FileDialogs::GetSaveFileName(request);
    if (!answer) return 2;
    const QString chosen = *answer;
    if (!templ) folder_ = GetDirectory(chosen);
    // Only the file name counts: a dot in a folder name is no extension.
    if (!GetFileName(chosen).contains(QLatin1Char('.'))) return 2;
    if (QFileInfo(chosen).isFile()) {
        if (MsgBox(QStringLiteral("File Exists, Overwrite?"), MsgButtons::OKCancel) !=
            MsgResult::OK) {
            return 2;
        }
    }
    newFileName = chosen;
    return 6;
}

int16_t frmMDImain::UserOpen(bool openNew) {
    SharedState& state = State();
    bool saveAs = false;
    if (SaveChanges(true, saveAs, false) == 2) return 2;

    FileDialogRequest request;
    request.filterIndex = 1;
    if (openNew) {
        request.title = QStringLiteral("New");
        request.filter = QString::fromLatin1(kTemplateFilter);
        request.directory = state.ParamList().Val(QStringLiteral("TemplatesDirectory")).ToString();
    } else {
        request.title = QStringLiteral("Open");
        request.filter = QString::fromLatin1(kOpenFilter);
        request.directory = folder_;
    }
    const std::optional<QString> answer = FileDialogs::GetOpenFileName(request);
    if (!answer) return 2;
    QString chosen = *answer;
    if (!openNew) folder_ = GetDirectory(chosen);

    int16_t result = 2;
    if (chosen.isEmpty()) {
        result = 2;
    } else if (!QFileInfo(chosen).isFile()) {
        MsgBox(chosen + QStringLiteral(" not found"), MsgButtons::OKOnly, MsgIcon::Critical,
               QStringLiteral("Abort Operation"));
        result = 2;
    } else {
        // The open document's program goes only once another file is on its way in: a
        // cancelled Open keeps what the next save embeds.
        if (state.DocumentOpen) {
            const QString base = StripExtension(state.DocumentPath);
            DeleteFileIfExists(base + QStringLiteral(".bin"));
            DeleteFileIfExists(base + QStringLiteral(".dgn"));
        }
        OpenDocument(chosen, openNew);
        result = 6;
    }
    EnablePidMenus(true);
    if (!openNew || result == 2) return result;

    bool newSaveAs = true;
    if (SaveChanges(false, newSaveAs, false) != 6) {
        CloseDocument();
        return 2;
    }
    return 6;
}

void frmMDImain::mnuNew_Click() {
    UserOpen(true);
    UpdateDocumentState();
}

void frmMDImain::mnuOpen_Click() {
    UserOpen(false);
    UpdateDocumentState();
}

void frmMDImain::mnuSave_Click() {
    bool saveAs = false;
    SaveChanges(false, saveAs, false);
}

void frmMDImain::mnuSaveAs_Click() {
    bool saveAs = true;
    SaveChanges(false, saveAs, false);
}

void frmMDImain::mnuTemplate_Click() {
    bool saveAs = true;
    SaveChanges(false, saveAs, true);
}

void frmMDImain::mnuClose_Click() {
    EnablePidMenus(false);
    bool saveAs = false;
    if (SaveChanges(true, saveAs, false) != 2) CloseDocument();
}

// ---------------------------------------------------------------------------------------------
// Progress window and timer

void frmMDImain::ShowProgress(const QString& caption, int maximum) {
    if (!progress_) progress_ = new frmProgress(this);
    progress_->ShowWith(caption, maximum);
}

void frmMDImain::SetProgressValue(int value) {
    if (progress_) progress_->progressBar()->setValue(value);
}

void frmMDImain::CloseProgress() {
    delete progress_.data();  // unloading an unloaded window does nothing
}

void frmMDImain::SetTimerEnabled(bool enabled) {
    if (enabled) {
        timer1_->start();
    } else {
        timer1_->stop();
    }
}

void frmMDImain::mnuPrint_Click() { frmPrint::ShowPrintReports(this); }

void frmMDImain::mnuLabels_Click() { StartLabels(); }
void frmMDImain::mnuHelpTopics_Click() { ShowHelpTopics(); }
void frmMDImain::mnuAboutVORN_Click() { ShowAbout(); }
void frmMDImain::mnuDebugShow_Click() { ShowDebugWindow(this); }
void frmMDImain::mnuDebugHide_Click() { HideDebugWindow(); }
void frmMDImain::mnuMemoryStatus_Click() { ShowMemoryStatus(this); }
void frmMDImain::mnuFeatureCodes_Click() { CCustomerWindow::ShowModal<frmFeatureCode>(); }
void frmMDImain::mnuNetlistInfo_Click() { CCustomerWindow::ShowModal<frmNetlistInfo>(); }
void frmMDImain::mnuAssemblyOrder_Click() { CCustomerWindow::ShowModal<frmOrderNetlists>(); }
void frmMDImain::mnuImportTable_Click() { ImportTableCommand(ActiveTableForm(), this); }

void frmMDImain::mnuCopyTable_Click() { CopyTableCommand(ActiveTableForm(), this); }

void frmMDImain::mnuImportPidFile_Click() { ImportPidCommand(); }

void frmMDImain::mnuExportPidFile_Click() { ExportPidCommand(); }

void frmMDImain::mnuQEXTestCompile_Click() {
    BusyCursor busy;
    frmNews::Load(this);
    // Whatever happens inside, the next save sees every netlist again and no window is left.
    struct Ending {
        ~Ending() {
            RestoreNetlists();
            State().CompileType = 0;
            frmNews::Unload();
        }
    } ending;
    auto stage = [](const QString& text) {
        if (frmNews* window = frmNews::Loaded()) window->SetMessage(text);
        QCoreApplication::processEvents();  // let the window paint its stage
    };
    stage(QStringLiteral("Enter Pre-Compile Stage"));
    if (RunPreCompileChecks()) {
        stage(QStringLiteral("Creating List of Netlists to Compile"));
        SelectTestCompileNetlists();
        stage(QStringLiteral("Compiling Data"));
        State().CompileType = 1;
        frmCompiler window(this);
        window.exec();
    }
    stage(QStringLiteral("Finished"));
}

void frmMDImain::mnuProperties_Click() {
    frmProperties dialog(this);
    dialog.exec();
}

void frmMDImain::mnuVornSettings_Click() {
    frmVornSettings dialog(this);
    dialog.exec();
}

void frmMDImain::mnuVornWizard_Click() {
    if (!State().ParamList().Val(QStringLiteral("Group")).ToBoolean()) {
        MsgBox(QStringLiteral("Wizard is only currently implemented for Group method."),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Abort Operation"));
        return;
    }
    UnloadAllChildForms();
    if (HasActiveChild()) return;  // a window kept its edit: no wizard over it
    auto* wizard = new frmWizard(*this);
    wizard->Load();
    wizard->show();
}

void frmMDImain::mnuAutoGen_Click() {
    if (!State().WizardMode &&
        MsgBox(QStringLiteral("***WARNING*** - The contents of the Fixture Table Will Be Lost!\n"
                              "Auto Generate the Fixture Table?"),
               MsgButtons::OKCancel) != MsgResult::OK) {
        return;
    }
    // The generation shows its own refusals.
    CNetList* current = State().CurrentNetlist.get();
    if (current && current->FixtureTable) current->FixtureTable->AutoGen();
}

void frmMDImain::PrintActiveTable() {
    bool printed = false;
    try {
        ITableForm* form = ActiveTableForm();
        if (CTable* table = form ? form->ParentTable() : nullptr) {
            PrintTableReport(table, false);
            // Printing may run the event loop: the window may have gone meanwhile.
            if (ITableForm::IsLive(form)) form->SetFocus();
            printed = true;
        }
    } catch (...) {
        // Any failure on the way ends in the same box.
    }
    if (!printed)
        MsgBox(QStringLiteral("Table/List Not Found!"), MsgButtons::OKOnly, MsgIcon::Exclamation);
}

void frmMDImain::mnuCompile_Click() {
    State().CompileType = 0;
    frmCompiler window(this);
    window.exec();
}

bool frmMDImain::mnuDownload_Click() {
    if (State().ChangedSinceCompile &&
        MsgBox(QStringLiteral("Do you want to proceed with download?"), MsgButtons::OKCancel,
               MsgIcon::None, QStringLiteral("Data has changed since last compile"),
               2) != MsgResult::OK) {
        return false;
    }
    frmDownload window(this);
    window.exec();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Netlist tab commands

void frmMDImain::AddDebugLine(const QString& line) {
    debugLines_ << line;
    frmA::AddDebugLine(line);
}

QString frmMDImain::AskRenameNetlist(const QString& presentName) {
    return frmRenameNetlist::RenameNetlist(this, presentName);
}

QString frmMDImain::AskNewNetlist(const QString& proposal, bool& linkToMain) {
    return frmRenameNetlist::AddNetlist(this, proposal, linkToMain);
}

QString frmMDImain::ChooseNetlistToDelete(const QStringList& names) {
    return frmDeleteNetlist::Choose(this, names);
}

void frmMDImain::TabStrip_RightButton(const QPoint& globalPos) {
    const bool notMain = tabStrip_->currentIndex() > 0;
    SetMenuEnabled("mnuPopDeleteNetlist", notMain);
    SetMenuEnabled("mnuPopRenameNetlist", notMain);
    mnuPopNetlist_->popup(globalPos);
}

void frmMDImain::mnuAddNetlist_Click() {
    SharedState& state = State();
    if (!state.DocumentOpen || !state.MainNetlist) return;
    QString name = AskNetlistName(QString());
    if (name.isEmpty()) return;
    if (IsManualCode(name)) {
        MsgBox(QStringLiteral("Only Unique Names Are Allowed"), MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Duplicate Name"));
        return;
    }
    if (!AddNetlist(name) || !state.CurrentNetlist) return;
    state.CurrentNetlist->ClearAllNetlistArrays();
    if (state.CurrentNetlist->FixtureTable) {
        state.CurrentNetlist->FixtureTable->gridMain = state.NewNetlistLinkToMain;
    }
    SetModified(true);
}

void frmMDImain::mnuRenameNetlist_Click() {
    SharedState& state = State();
    const int tab = tabStrip_->currentIndex();
    if (!state.DocumentOpen || !state.MainNetlist || tab <= 0) return;
    // The tab the user looks at, which is always the current netlist's.
    const QString oldName = tabStrip_->tabText(tab);
    std::shared_ptr<CNetList> netlist = GetNetlist(oldName);
    if (!netlist) {
        MsgBox(QStringLiteral("Netlist not found"));
        return;
    }
    const QString newName = AskNetlistName(oldName);
    if (newName.isEmpty()) return;
    // Re-added under its new name, the netlist comes last in the collection.
    state.Netlists().Remove(UTrim(oldName));
    netlist->SetNetlistName(newName);
    state.Netlists().Add(netlist, newName);
    state.MainNetlist->RenameNetlist(oldName, newName);
    tabStrip_->setTabText(tab, newName);
    for (QAction* item : netlistItems_) {
        if (item->text() == oldName) {
            item->setText(newName);
            break;
        }
    }
    if (state.MainNetlist->SequenceTable) {
        state.MainNetlist->SequenceTable->RenameNetlist(oldName, newName);
    }
    SetModified(true);
}

void frmMDImain::mnuDeleteNetlist_Click() {
    if (!State().DocumentOpen || !State().MainNetlist) return;
    const QString name = ConfirmDeleteNetlist();
    if (!name.isEmpty()) DeleteNetlist(name);
}

void frmMDImain::ShowFileSettings() {
    frmSettings dialog(*this);
    dialog.exec();
}

void frmMDImain::DeleteNetlist(const QString& name) {
    SharedState& state = State();
    std::shared_ptr<CNetList> netlist = GetNetlist(name);
    if (!netlist || netlist == state.MainNetlist) {
        MsgBox(QStringLiteral("Netlist not found"));
        return;
    }
    netlist->HideVisibleTables();
    state.MainNetlist->DeleteFromNetlistTable(netlist->netlistIndex());
    netlist->Destroy();
    state.Netlists().Remove(UTrim(name));
    if (state.CurrentNetlist == netlist) state.CurrentNetlist.reset();
    SetModified(true);
    const int tab = FindNetlistTab(name);

    while (netlistItems_.size() > 1) UnloadNetlistMenuItem(int(netlistItems_.size()) - 1);
    NetlistCollection& netlists = state.Netlists();
    for (int k = 2; k <= netlists.Count(); ++k) {
        const std::shared_ptr<CNetList>* item = netlists.Item(k);
        AddNetlistMenuItem(item && *item ? (*item)->NetlistName() : QString())->setChecked(false);
    }

    if (tab > 0) {
        const QSignalBlocker block(tabStrip_);
        tabStrip_->removeTab(tab);
    }
    // Tab, menu check mark and current netlist follow the tab the bar now shows.
    const int shownTab = std::max(0, tabStrip_->currentIndex());
    QString shown = tabStrip_->tabText(shownTab);
    if (state.CurrentNetlist && UTrim(state.CurrentNetlist->NetlistName()) == UTrim(shown)) {
        CheckNetlistMenuItem(shownTab);
    } else {
        SelectNetlist(shown);
    }
    UpdateControls();
}
