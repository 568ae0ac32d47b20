/*
 * Runs the main window's tool commands. Most handlers hand the session document (State() or
 * OpenState()) and the main window to a dialog or helper and return. Two pieces of state outlive a
 * call. The compiler libraries sit in an optional and are rebuilt only when the session's program
 * folder changes. The netlist names that earlier test compiles returned are passed to each later
 * test compile, and rename and delete notices keep them in step. Compile and Download both end by
 * making the main window's enabling follow the program file.
 */
#include "shell/MainToolCommands.h"

#include "compile/CompileContext.h"
#include "compile/CompileSource.h"
#include "compile/DownloadableProgram.h"
#include "compile/windows/frmCompiler.h"
#include "compile/windows/frmDownload.h"
#include "compile/windows/modTestCompileCommand.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modTableWindows.h"
#include "editors/connection/modFixtureCommands.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/frmNetlistInfo.h"
#include "editors/customer/frmOrderNetlists.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/BusyCursor.h"
#include "platform/CaughtException.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/Prompter.h"
#include "platform/Variant.h"
#include "reports/frmPrint.h"
#include "reports/modReportFrame.h"
#include "shell/MainCommandEnabling.h"
#include "shell/NewsWindowStages.h"
#include "shell/SessionDocument.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"
#include "shell/frmProperties.h"
#include "shell/frmSettings.h"
#include "shell/frmVornSettings.h"
#include "shell/frmWizard.h"
#include "shell/modTableImportCommands.h"
#include "shell/modToolsCommands.h"

namespace {

// What a compile uses of the session: its folders, file access, support files and clock.
CompileContext SessionCompileContext() {
    // Built afresh on every call, so each compile sees the folders, file access, support files and
    // clock the session holds at that moment rather than ones captured earlier.
    SessionObjects& session = SessionObjects::Current();
    return CompileContext{session.folders, FileAccess::Current(), session.support,
                          Clock::Current()};
}

}  // namespace

MainToolCommands::MainToolCommands(frmMDImain& main) : main_(main) {}

CompilerLibraries& MainToolCommands::SessionCompilerLibraries() {
    const SystemPath& folder = SessionObjects::Current().system.program;
    // On the first call the optional is empty, so the libraries load. Later calls reuse them while
    // the folder matches. When the folder differs, emplace destroys the old libraries before
    // loading those of the new folder.
    if (!compilerLibraries_ || compilerLibraries_->ProgramFolder() != folder) {
        compilerLibraries_.emplace(folder);
    }
    return *compilerLibraries_;
}

void MainToolCommands::mnuPrint_Click() { frmPrint::ShowPrintReports(State(), &main_); }

void MainToolCommands::mnuLabels_Click() { StartLabels(); }
void MainToolCommands::mnuHelpTopics_Click() { ShowHelpTopics(); }
void MainToolCommands::mnuAboutVORN_Click() { ShowAbout(); }
void MainToolCommands::mnuDebugShow_Click() { ShowDebugWindow(&main_); }
void MainToolCommands::mnuDebugHide_Click() { HideDebugWindow(); }
void MainToolCommands::mnuMemoryStatus_Click() { ShowMemoryStatus(&main_); }
void MainToolCommands::mnuFeatureCodes_Click() {
    CCustomerWindow::ShowModal<frmFeatureCode>(State());
}
void MainToolCommands::mnuNetlistInfo_Click() {
    CCustomerWindow::ShowModal<frmNetlistInfo>(State());
}
void MainToolCommands::mnuAssemblyOrder_Click() {
    CCustomerWindow::ShowModal<frmOrderNetlists>(State());
}

void MainToolCommands::mnuImportPidFile_Click() { ImportPidCommand(); }

void MainToolCommands::mnuExportPidFile_Click() { ExportPidCommand(); }

void MainToolCommands::mnuQEXTestCompile_Click() {
    // The hourglass from the checks to the end of the test compile.
    const BusyCursor busy;
    // Declared outside the inner scope so the result survives the end of the stages window. That
    // window is destroyed, and so closed, before the stored names change or the customer data
    // window opens.
    TestCompileOutcome outcome;
    {
        // The processing window shows the stages until the run ends, whatever way it ends.
        NewsWindowStages stages(&main_);
        outcome = RunTestCompile(State(), &main_, stages, testCompileNetlists_,
                                 SessionCompilerLibraries(), SessionCompileContext());
    }
    // The stored names are replaced only after a run that returns. If RunTestCompile throws, the
    // list handed to the next test compile stays as it was.
    testCompileNetlists_ = std::move(outcome.netlistNames);
    ShowCustomerDataWindow(State(), outcome.missing);
}

void MainToolCommands::RenameTestCompileNetlist(const QString& oldName, const QString& newName) {
    // Every entry equal to oldName is renamed, not just the first.
    for (QString& name : testCompileNetlists_) {
        if (name == oldName) name = newName;
    }
}

void MainToolCommands::ForgetTestCompileNetlist(const QString& name) {
    // Walks from Count() down to 1, matching the 1-based Item and Remove calls. Removing from the
    // back leaves the indices still to visit unchanged. For example, with {A, B, A} and A deleted:
    // i=3 removes, i=2 keeps B, i=1 removes, leaving {B}.
    for (int i = testCompileNetlists_.Count(); i >= 1; --i) {
        if (*testCompileNetlists_.Item(i) == name) testCompileNetlists_.Remove(i);
    }
}

void MainToolCommands::mnuProperties_Click() {
    frmProperties dialog(&main_);
    dialog.exec();
}

void MainToolCommands::mnuVornSettings_Click() {
    frmVornSettings dialog(&main_);
    dialog.exec();
}

void MainToolCommands::mnuVornWizard_Click() {
    // With none open the wizard begins by opening one.
    Document* document = OpenState();
    // The Group check applies only when a document is open. With none open, the command goes on to
    // the wizard.
    if (document && !document->ParamList().ValIsTrue(QStringLiteral("Group"))) {
        MsgBox(QStringLiteral("Wizard is only currently implemented for Group method."),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Abort Operation"));
        return;
    }
    UnloadAllChildForms(SessionAnnouncer(), document);
    // Closing a child window can be refused. The main window then still has an active child, and
    // the wizard is not opened.
    if (main_.HasActiveChild()) return;  // a window kept its edit: no wizard over it
    auto* wizard = new frmWizard(main_);
    // The wizard is installed before Load and show, so it is already in place as the IWizard while
    // it loads.
    IWizard::Install(wizard);
    wizard->Load();
    wizard->show();
}

void MainToolCommands::mnuAutoGen_Click() { GenerateFixture(State()); }

void MainToolCommands::PrintActiveTable() {
    // Declared outside the try so the catch can name the table in its message if the failure came
    // after the table was found.
    CTable* table = nullptr;
    try {
        ITableForm* form = main_.ActiveTableForm();
        table = form ? form->ParentTable() : nullptr;
        if (!table) {
            MsgBox(QStringLiteral("Table/List Not Found!"), MsgButtons::OKOnly,
                   MsgIcon::Exclamation);
            return;
        }
        PrintTableReport(table, false);
        // Printing may run the event loop: the window may have gone meanwhile.
        if (ITableForm::IsLive(form)) form->SetFocus();
    } catch (...) {
        LogCaughtException("printing the active table");
        // For example, a table captioned Wires that fails to print gives "The report of the Wires
        // table could not be printed." When the failure came before a table was found, the message
        // names the active window instead.
        const QString what = table ? QStringLiteral(
                                         "The report of the %1 table could not be "
                                         "printed.")
                                         .arg(table->Caption())
                                   : QStringLiteral("The active window could not be printed.");
        MsgBox(what + QStringLiteral("\nIt stopped on this error: ") +
                   CutForBox(CaughtExceptionText()) +
                   QStringLiteral(". Check the printer, then print again; File > Print... "
                                  "previews the report first."),
               MsgButtons::OKOnly, MsgIcon::Exclamation);
    }
}

void MainToolCommands::mnuCompile_Click() {
    frmCompiler window(CompileSource::Program(State()), SessionCompilerLibraries(),
                       SessionCompileContext(), &main_);
    // Runs modally, so the enabling below follows the program file only after the compile window
    // has closed.
    window.exec();
    // A compile of unchanged tables may change no mark of the document: Download follows the
    // program it wrote all the same.
    main_.Enabling().FollowProgramFile();
}

bool MainToolCommands::mnuDownload_Click() {
    // Without a program the window says why at once: there is nothing to ask about.
    if (DownloadableProgram::Sendable(State()) && State().ChangedSinceCompile() &&
        // The title says why the question comes; a window system may cut a title, so the
        // body says it as well.
        MsgBox(QStringLiteral("Do you want to proceed with download?\n"
                              "Data has changed since last compile: the program on file was "
                              "built from the tables as they were before. Choose Cancel and "
                              "compile to download the tables as they are now."),
               MsgButtons::OKCancel, MsgIcon::None,
               QStringLiteral("Data has changed since last compile"), 2) != MsgResult::OK) {
        // The question is asked only when a program is sendable and the data changed since the
        // compile. Any answer but OK returns false without opening a download window. Every other
        // case goes straight to the download window, which explains itself when there is no
        // program.
        return false;
    }
    // The download window uses the session's communication object.
    frmDownload window(State(), SessionObjects::Current().comm, &main_);
    window.exec();
    main_.Enabling().FollowProgramFile();
    return true;
}

void MainToolCommands::mnuSettings_Click() {
    frmSettings dialog(main_);
    dialog.exec();
}
