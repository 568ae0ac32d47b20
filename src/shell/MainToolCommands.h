#pragma once

#include <QString>
#include <optional>

#include "compile/CompilerLibraries.h"
#include "platform/Collection.h"

class frmMDImain;

// The commands that open the program's tools: print, compile, download, the wizard, labels,
// PID import and export, the customer edition's windows, settings, help and the debug window.
class MainToolCommands final {
public:
    explicit MainToolCommands(frmMDImain& main);
    MainToolCommands(const MainToolCommands&) = delete;
    MainToolCommands& operator=(const MainToolCommands&) = delete;

    // File > Print...: the "Print Reports" dialog, modal.
    void mnuPrint_Click();
    // Toolbar Print: the active table window's report straight to the printer, then the focus
    // back to that window; "Table/List Not Found!" when no table is behind it, and what failed
    // when the print fails.
    void PrintActiveTable();
    // Tools > Compile: a new compile window (and so a new compiler control) for a normal
    // compile, shown modally.
    void mnuCompile_Click();
    // Tools > Download: asks first when the data changed since the last compile; answers
    // whether a download window was shown (the wizard waits on it).
    bool mnuDownload_Click();
    // Tools > VORN Wizard: only for the group method, and only once every child window let go.
    void mnuVornWizard_Click();
    // Customer menu > QEX Test Compile: the checks and the preparation in the processing
    // window, then a test compile of its own copies (the document is only read), handed the
    // netlist names earlier test compiles named; the window that edits missing customer data
    // opens after.
    void mnuQEXTestCompile_Click();
    // Rebuilds the current netlist's fixture table after the user agreed that its rows will
    // be lost; the wizard runs it without the question.
    void mnuAutoGen_Click();
    void mnuLabels_Click();
    void mnuHelpTopics_Click();
    void mnuAboutVORN_Click();
    void mnuDebugShow_Click();
    void mnuDebugHide_Click();
    void mnuMemoryStatus_Click();
    void mnuFeatureCodes_Click();
    void mnuNetlistInfo_Click();
    void mnuAssemblyOrder_Click();
    void mnuImportPidFile_Click();
    void mnuExportPidFile_Click();
    // File > Properties, File > Settings, Tools > VORN Settings: modal.
    void mnuProperties_Click();
    void mnuSettings_Click();
    void mnuVornSettings_Click();

    // The netlist names kept for the test compiles follow a netlist the document renames and
    // forget one it deletes (told by its announcer).
    void RenameTestCompileNetlist(const QString& oldName, const QString& newName);
    void ForgetTestCompileNetlist(const QString& name);

private:
    frmMDImain& main_;
    // The netlist names the session's test compiles named, each once, which every later one
    // takes too.
    Collection<QString> testCompileNetlists_;
    // The compiler libraries the session's compiles loaded, handed to each compile window: those
    // of the session's program folder (made anew when the session hands another).
    CompilerLibraries& SessionCompilerLibraries();
    std::optional<CompilerLibraries> compilerLibraries_;
};
