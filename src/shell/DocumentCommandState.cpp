#include "shell/DocumentCommandState.h"

#include "compile/DownloadableProgram.h"
#include "model/CParamList.h"
#include "model/Document.h"
#include "shell/SessionDocument.h"

DocumentCommandState DocumentCommandState::Describe(bool activeChild) {
    Document* document = OpenState();
    DocumentCommandState d;
    const bool open = document != nullptr;
    d.documentOpen = open;
    d.backColor = open ? CommandColor::Window : CommandColor::InactiveTitleBar;
    d.mainNetlistItemEnabled = open;
    if (open) {
        d.toolbarButtons = {
            {QStringLiteral("Sequence"), true}, {QStringLiteral("New"), true},
            {QStringLiteral("Open"), true},     {QStringLiteral("Wizard"), true},
            {QStringLiteral("Compile"), true},  {QStringLiteral("Save"), std::nullopt}};
    } else {
        // The Wizard button goes with Tools > VORN Wizard: nothing for the wizard to work on.
        d.toolbarButtons = {{QStringLiteral("Sequence"), false}, {QStringLiteral("Save"), false},
                            {QStringLiteral("Compile"), false},  {QStringLiteral("New"), true},
                            {QStringLiteral("Open"), true},      {QStringLiteral("Wizard"), false}};
    }
    d.tablesToolbarShown = open;
    d.netlistBarFullHeight = open;
    d.tabStripShown = open;
    d.tabSideLinesShown = open;
    d.bottomLine3Shown = !open;
    d.edgeLineColor = open ? CommandColor::Black : CommandColor::ButtonFace;

    static const char* const kDocumentMenus[] = {
        "mnuShowHide",     "mnuSave",           "mnuSaveAs",
        "mnuTemplate",     "mnuClose",          "mnuPrint",
        "mnuViewAll",      "mnuHideAll",        "mnuFixtureTable",
        "mnuGroupTable",   "mnuConnectorTable", "mnuWireTable",
        "mnuColorTable",   "mnuComponentTable", "mnuReverseTable",
        "mnuPinsTable",    "mnuMessageTable",   "mnuTestParameterTable",
        "mnuSpliceTable",  "mnuProperties",     "mnuSettings",
        "mnuCompile",      "mnuVornWizard",     "mnuTileHorizontal",
        "mnuTileVertical", "mnuCascade",        "mnuDefault",
        "mnuDefaultSave"};
    for (const char* name : kDocumentMenus) d.menus.append({QString::fromLatin1(name), open});
    // Download goes with its toolbar button: offered once the document's program was written,
    // and while its file is there or this copy knows it (the command then says what became of
    // it).
    d.menus.append(
        {QStringLiteral("mnuDownload"), open && DownloadableProgram::Offered(*document)});
    // Import PID and Export PID act on the document in front of the user, however it was
    // opened (File > Open, New or the command line) and after a Close answered Cancel.
    for (const char* name : {"mnuImportPidFile", "mnuExportPidFile"}) {
        d.menus.append({QString::fromLatin1(name), open});
    }

    std::optional<bool> switches = false;
    if (open) {
        switches = std::nullopt;  // unchanged unless "Switches" is 0 or 1
        CParamList& params = document->ParamList();
        if (params.ValEquals(QStringLiteral("Switches"), 1)) switches = true;
        if (params.ValEquals(QStringLiteral("Switches"), 0)) switches = false;
    }
    d.menus.append({QStringLiteral("mnuSwitchesTable"), switches});
    d.menus.append({QStringLiteral("mnuClearTable"), open && activeChild});
    if (open) d.documentPath = document->DocumentPath();
    return d;
}
