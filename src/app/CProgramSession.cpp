#include "app/CProgramSession.h"

#include <unistd.h>

#include "document/modUserFiles.h"
#include "editors/common/IFormLayout.h"
#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modEditing.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/customer/modCustomerForms.h"
#include "editors/sequence/TestTableForms.h"
#include "legacy/OldArchiveImport.h"
#include "model/Document.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "platform/FileAccess.h"
#include "platform/PathText.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/SystemPath.h"
#include "platform/widgets/MdiHost.h"
#include "reports/rptSummary.h"
#include "shell/CTableLayout.h"
#include "shell/HelpChoice.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"
#include "shell/modSystemFolders.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// The largest template copied: the shipped ones take a few kilobytes.
constexpr std::size_t kMaxTemplateBytes = std::size_t{16} << 20;

// Copies a shipped template into the user's templates folder. Only a regular file within the
// bound is copied, and the copy takes its name only when whole: a named pipe or a device in the
// program folder is passed over (File > New then says what is missing), never waited on.
void CopyTemplate(const SystemPath& shipped, const SystemPath& provided) {
    QByteArray bytes;
    RegularFileReader reader(kMaxTemplateBytes);
    if (reader.Read(shipped.StdString(), bytes) != RegularFileReader::Result::Done) {
        return;
    }
    // A start killed while it put the template there left its copy hidden: the shipped bytes,
    // nothing of the user's, so it goes. Any other file of that name is left alone.
    const std::string target = provided.StdString();
    RegularFileWriter::LeftBehind(
        provided.Parent().StdString(), {}, [&](const RegularFileWriter::Leftover& found) {
            QByteArray left;
            if (found.target == target && found.writer.empty() &&
                RegularFileReader(kMaxTemplateBytes).Read(found.path, left) ==
                    RegularFileReader::Result::Done &&
                left == bytes) {
                ::unlink(found.path.c_str());
            }
        });
    WriteUserFile(FileAccess::Current(), provided, bytes);
}

// New opens a template from the templates folder: a fresh install finds there the empty one and
// the wizard's (group method, one full test), which the program ships.
void ProvideTemplates(const SystemPath& templatesFolder) {
    const struct {
        const char* shipped;
        const char* provided;
    } templates[] = {{"New.qvt", "New.qvt"}, {"vorn_def.qvt", "VORN Wizard.qvt"}};
    if (templatesFolder.IsEmpty()) return;
    for (const auto& t : templates) {
        const SystemPath shipped =
            Paths::FindFileNoCase(Paths::ProgramDir(), QString::fromLatin1(t.shipped));
        const QString provided = QString::fromLatin1(t.provided);
        if (shipped.IsEmpty()) continue;
        if (!Paths::FindFileNoCase(templatesFolder, provided).IsEmpty()) continue;
        CopyTemplate(shipped, templatesFolder.Join(provided));
    }
}

}  // namespace

CProgramSession::CProgramSession(const QStringList& arguments) {
    // The start-up choices.
    HelpChoice::Current().Select();
    TableWindowState::Current().FitGridsOnResize = true;
    SessionObjects::Current().settings.PrivilegeMode = false;
    // The folders as the system gives them to this program now (a copy started in a process of
    // its own may have other ones than the process it came from).
    SessionObjects::Current().system = FindSystemFolders();
    // The window of every table, and the registry that keeps them.
    RegisterConnectionWindows(tableForms_);
    RegisterTestWindows(tableForms_);
    InstallTableWindows(&tableForms_, SessionAnnouncer());
    // Opening a .vor file imports the old archive, asking the user what it cannot decide. What
    // imports of copies killed in the middle left is settled once the import is there.
    OldArchiveImport::RemoveLeftBehind();
    SessionDocumentKeeper::UseArchiveImport(&archiveImport_);
    // So are the files and locks of copies that ended without closing, and the settings a copy
    // killed while it saved them left hidden.
    SessionDocumentKeeper::SettleLeftBehind();
    SettingsStore::SettleCutShortWrites();
    // Every table's ReportForm gives its printable layout.
    ReportForms::Install(&reportForms_);

    window_ = std::make_unique<frmMDImain>();
    window_->SetCommandLine(arguments);
    ITableWindowHost::Install(window_.get());
    MdiHost::Install(window_.get());
    IFormLayout::Install(&window_->TableLayout());
    window_->Load();
    SetShowRecordCount(true);
    ProvideTemplates(SessionObjects::Current().folders.Path(UserFolders::Templates));
}

CProgramSession::~CProgramSession() {
    // A document still open and its windows go while the main window and the application still
    // exist.
    CloseCustomerWindows();
    SessionDocumentKeeper::Close();
    ITableWindowHost::Install(nullptr);
    MdiHost::Install(nullptr);
    IFormLayout::Install(nullptr);
    rptSummary::ReleaseInstance();
    SessionDocumentKeeper::UseArchiveImport(nullptr);
    window_.reset();
    ReportForms::Install(nullptr);
    InstallTableWindows(nullptr, SessionAnnouncer());
}

void CProgramSession::Show() { window_->show(); }
