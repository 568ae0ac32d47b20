/*
 * Runs the commands that bring table data in: import a table from another file, copy a table from
 * another tab, and import or export a PID file. The table commands check the active window's table
 * against the current netlist and refuse with a box when a check fails, before any dialog opens.
 * The table numbers that only MAIN may receive are listed once, and both the import check and
 * CanCopyTableInto read that list. The PID commands wrap ImportPidFile and ExportPidFile and turn
 * their true or false answer into the boxes the user sees. Both PID file dialogs start from the
 * same request, built by PidRequest.
 */
#include "shell/modTableImportCommands.h"

#include <QLabel>

#include "document/SupportFiles.h"
#include "document/modPidExport.h"
#include "document/modPidImport.h"
#include "editors/common/ITableForm.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/SessionSettings.h"
#include "model/UserFolders.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/FileDialogs.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "shell/AskedImportDecisions.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/frmCopyDetail.h"
#include "shell/frmImportDetail.h"

namespace {

const QString kAbort = QStringLiteral("Abort Operation");

void Refuse(const QString& text) { MsgBox(text, MsgButtons::OKOnly, MsgIcon::Critical, kAbort); }

// Table indexes that the import refuses outside MAIN and that the copy refuses everywhere.
bool IsMainOnlyTable(int16_t table) {
    return table == 4 || table == 9 || table == 10 || table == 11 || table == 13;
}

// The current netlist's fixture uses MAIN's.
bool FixtureLinkedToMain() {
    // False when there is no current netlist or when it has no fixture table.
    const std::shared_ptr<CNetList>& current = State().CurrentNetlist();
    return current && current->FixtureTable && current->FixtureTable->gridMain;
}

QString Warning(const ITableForm& form) {
    return QStringLiteral("Warning: ") + form.Caption() +
           QStringLiteral(" table will be overwritten.");
}

// Both PID dialogs: the filter, the "pid" suffix, the PID folder and the document's name.
FileDialogRequest PidRequest(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("PID Files (*.pid)|*.pid");
    request.filterIndex = 1;
    request.defaultSuffix = QStringLiteral("pid");
    request.directory = SessionObjects::Current().folders.Path(UserFolders::Pid);
    const Document* document = OpenState();
    // With no document open, the proposed name is built from an empty path.
    request.fileName =
        StripExtension(GetFileName(document ? document->DocumentPath().Text() : QString())) +
        QStringLiteral(".pid");
    return request;
}

// The chosen name must end in ".pid" (any letter case); otherwise "Not a PID file".
bool IsPidName(const SystemPath& path) {
    const QString name = path.FileName();
    // Only the text after the last dot counts: "Board.PID" is accepted and "data.pid.bak" is
    // refused.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && name.mid(dot + 1).compare(QLatin1String("pid"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    MsgBox(QStringLiteral("Not a PID file"));
    return false;
}

// The second line of an import's message when it kept option restrictions; "" when none.
QString KeptRestrictionsLine(const QStringList& kept) {
    // An empty list adds nothing, so the message stays a single line.
    if (kept.isEmpty()) return QString();
    return QStringLiteral(
        "\r\nThe restrictions an administrator set on the File Settings options were kept; to "
        "change them, log in with privilege mode in File Settings (Alt+H).");
}

}  // namespace

void ImportTableCommand(ITableForm* form, QWidget* parent) {
    // A window without a parent table counts as no selection.
    if (!form || !form->ParentTable()) {
        Refuse(QStringLiteral("Table must be selected to import into."));
        return;
    }
    const int16_t table = form->TableIndex();
    const std::shared_ptr<CNetList>& current = State().CurrentNetlist();
    // Netlist index 0 is MAIN. When there is no current netlist the command is treated as not on
    // MAIN, so a MAIN-only table is refused.
    const bool onMain = current && current->netlistIndex() == 0;
    // Table 2 is not in the MAIN-only list, but it is still refused on a netlist whose fixture is
    // MAIN's.
    if ((IsMainOnlyTable(table) && !onMain) || (table == 2 && FixtureLinkedToMain())) {
        Refuse(QStringLiteral("Table selected can only be imported in MAIN tab."));
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("SELECT FILE TO IMPORT FROM");
    request.filter = QStringLiteral("VORN 6.0 Files (*.qvf)|*.qvf");
    request.filterIndex = 1;
    request.directory = SessionObjects::Current().folders.Path(UserFolders::Programs);
    const std::optional<SystemPath> chosen = FileDialogs::GetOpenFileName(request);
    // A dialog that gives no value ends quietly. Only a chosen but empty path is refused.
    if (!chosen) return;
    if (chosen->IsEmpty()) {
        Refuse(QStringLiteral("File not Specified"));
        return;
    }
    // Only a name with nothing behind it is not found: the reader names whatever else stands
    // there (a folder, a named pipe, a device).
    if (!PathExists(*chosen)) {
        Refuse(chosen->Shown() + QStringLiteral(" not found"));
        return;
    }
    frmImportDetail dialog(parent);
    // The warning names the target table by the window's caption.
    dialog.lblTable->setText(Warning(*form));
    dialog.ImportFile = *chosen;
    dialog.ImportTable = table;
    dialog.SelectTab();
}

void CopyTableCommand(ITableForm* form, QWidget* parent) {
    if (!form || !form->ParentTable()) {
        Refuse(QStringLiteral("Table must be selected to copy into."));
        return;
    }
    const int16_t table = form->TableIndex();
    // The order of the checks decides the message. A table that cannot be copied into is reported
    // before the fixture link or the netlist count is looked at.
    if (!CanCopyTableInto(form)) {
        Refuse(QStringLiteral("Table selected can not be copied into."));
        return;
    }
    if (table == 2 && FixtureLinkedToMain()) {
        Refuse(QStringLiteral("Table selected can only be copied into in MAIN tab."));
        return;
    }
    // MAIN is counted too, so MAIN plus one other netlist is enough.
    if (State().Netlists().Count() < 2) {
        Refuse(QStringLiteral("Multiple netlists must exist to enable Copy."));
        return;
    }
    frmCopyDetail dialog(parent);
    dialog.lblTable->setText(Warning(*form));
    dialog.SelectTab();
    dialog.ShowModal();
}

bool CanCopyTableInto(const ITableForm* form) {
    if (!form || !form->ParentTable()) return false;
    const int16_t table = form->TableIndex();
    // Table 15 is refused as well as the MAIN-only ones. A missing window or table gives false.
    return !IsMainOnlyTable(table) && table != 15;
}

void ImportPidCommand() {
    QStringList kept;
    // Any false answer shows this box, including a cancelled file dialog. A successful import is
    // reported only when restrictions were kept.
    if (!ImportPidFile(&kept)) {
        MsgBox(QStringLiteral("PID File Not Imported") + KeptRestrictionsLine(kept),
               MsgButtons::OKOnly, MsgIcon::Information, QStringLiteral("VORN 6.0"));
    } else if (!kept.isEmpty()) {
        MsgBox(QStringLiteral("PID File Imported") + KeptRestrictionsLine(kept), MsgButtons::OKOnly,
               MsgIcon::Information, QStringLiteral("Import Completed"));
    }
}

void ExportPidCommand() {
    // A cancelled save dialog or a refused name also answers false and shows this box.
    if (!ExportPidFile()) {
        MsgBox(QStringLiteral("PID File Not Exported"), MsgButtons::OKOnly, MsgIcon::Information,
               QStringLiteral("VORN 6.0"));
    }
}

bool ImportPidFile(QStringList* keptRestrictions) {
    FileDialogRequest request = PidRequest(QStringLiteral("Import PID File"));
    request.mustExist = true;
    const std::optional<SystemPath> path = FileDialogs::GetOpenFileName(request);
    // A cancelled dialog, an empty path or a name without the pid suffix ends here before the
    // document is touched. A wrong suffix also shows "Not a PID file".
    if (!path || path->IsEmpty() || !IsPidName(*path)) return false;
    // The windows follow once, when the import has ended either way.
    const DocumentAnnouncer::Batch batch(SessionAnnouncer());
    // With none open the import fills a document of its own, which goes again when it fails.
    const bool made = !OpenState();
    // The document is made here only when none was open, and `made` remembers this so that only
    // that document is closed after a failed read.
    if (made) SessionDocumentKeeper::OpenEmpty();
    // The reader puts the document back as it was when it fails: it stays open, as modified
    // as before.
    bool read = false;
    {
        const BusyCursor busy;
        AskedImportDecisions asked;
        // The privilege mode passes to the reader, which decides which option restrictions to keep
        // and lists them in keptRestrictions.
        read = ReadPidFile(State(), FileAccess::Current(), SessionObjects::Current().support, *path,
                           Clock::Now(), asked, SessionObjects::Current().settings.PrivilegeMode,
                           keptRestrictions);
        if (!read && made) SessionDocumentKeeper::Close();
    }
    if (!read) return false;
    // Only a successful read reaches this line. The batch still exists here, so the windows follow
    // once, when the function returns.
    State().Imported();
    return true;
}

bool ExportPidFile() {
    FileDialogRequest request = PidRequest(QStringLiteral("Export PID File"));
    const std::optional<SystemPath> path = FileDialogs::GetSaveFileName(request);
    // The same checks as the import: a cancelled dialog, an empty path or a wrong suffix answers
    // false.
    if (!path || path->IsEmpty() || !IsPidName(*path)) return false;
    const BusyCursor busy;
    MessageReport report;
    const Expected<void> written = WritePidFile(State(), FileAccess::Current(), *path, report);
    // Once a PID name was chosen the answer is true whether or not the write succeeded. A failure
    // is told only through the report, under the critical icon.
    if (!written)
        report.Tell(written.Error(), MsgIcon::Critical, QStringLiteral("Abort Operation"));
    report.Show();  // a failure's box goes up with the normal pointer
    return true;
}
