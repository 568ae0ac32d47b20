#include "shell/MainDocumentCommands.h"

#include "document/modDocumentWriter.h"
#include "document/modFileCauses.h"
#include "document/modOpenClose.h"
#include "document/modProgramFile.h"
#include "editors/common/modTableWindows.h"
#include "editors/customer/modCustomerForms.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "model/modText.h"
#include "platform/BusyCursor.h"
#include "platform/FileAccess.h"
#include "platform/FileDialogs.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "platform/Variant.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/SessionObjects.h"
#include "shell/frmMDImain.h"

namespace {

const char* const kOpenFilter = "VORN Files (*.qvf;*.vor)|*.qvf;*.vor|VORN Templates (*.qvt)|*.qvt";
const char* const kTemplateFilter = "VORN Templates (*.qvt)|*.qvt";
const char* const kDocumentFilter = "VORN Files (*.qvf)|*.qvf";

}  // namespace

SaveOutcome MainDocumentCommands::SaveChanges(bool prompt, bool& saveAs, bool templ) {
    // A row still being typed is the user's change too: stored as leaving it would store it,
    // or given up after its question, before anything is saved or asked.
    if (!SettleOpenRows()) return SaveOutcome::Cancelled;
    const DocumentAnnouncer::Batch batch(SessionAnnouncer());
    // A customer window's unstored values are the user's change too: saved, or asked about;
    // one the document cannot store stops the command, the window showing it.
    if (!StoreCustomerWindows()) return SaveOutcome::Cancelled;
    // Nothing to save or ask about while no document is open.
    if (!OpenState()) return SaveOutcome::NotSaved;
    Document& document = State();
    if (prompt) {
        if (!document.DocumentModified()) return SaveOutcome::NotSaved;
        const QString name = document.DocumentPath().FileName();
        const MsgResult answer = MsgBox(QStringLiteral("Save Changes to ''") +
                                            name.left(name.size() - 4) + QStringLiteral("'' ?"),
                                        MsgButtons::YesNoCancel);
        if (answer == MsgResult::No) return SaveOutcome::NotSaved;
        if (answer != MsgResult::Yes) return SaveOutcome::Cancelled;
    }
    const SystemPath previousPath = document.DocumentPath();
    // Where the program this copy keeps for the document is named after.
    const SystemPath previousFiles = SessionDocumentKeeper::FilesNamedAfter();
    SystemPath path = previousPath;
    // Saved under a new name, the document takes that name's lock: a document another copy has
    // open is not written over.
    DocumentLock lock;
    if (saveAs || IsNewOrTemplate(path)) {
        saveAs = true;
        if (!SaveAsDialog(path, templ, &lock)) return SaveOutcome::Cancelled;
    }
    if (!saveAs && !WriteOverChangedFile(path)) return SaveOutcome::Cancelled;
    SaveOutcome outcome = SaveOutcome::Saved;
    bool written = false;
    MessageReport told;
    {
        const BusyCursor busy;
        written = WriteDocument(document, FileAccess::Current(), path, told, previousFiles);
    }
    told.Show();
    if (written) {
        document.NamedAs(path);
        SessionDocumentKeeper::Saved(previousPath, path, saveAs ? &lock : nullptr);
    } else {
        // Not saved: the document keeps its name (and its lock) and stays modified, and the
        // command stops.
        if (saveAs) SessionDocumentKeeper::GiveBackLock(std::move(lock));
        outcome = SaveOutcome::Cancelled;
    }
    SessionAnnouncer().Announce(DocumentChange::Saved);
    return outcome;
}

bool MainDocumentCommands::WriteOverChangedFile(const SystemPath& path) {
    if (!SessionDocumentKeeper::ChangedOnDisk(path)) return true;
    return MsgBox(QStringLiteral("%1 was changed on disk after this copy of VORN-QEX opened or "
                                 "last saved it: another program, or a copy of VORN-QEX on "
                                 "another computer, wrote it.\nSave your document over it? What "
                                 "the other program wrote is then lost. Choose No to leave the "
                                 "file as it is; your changes stay open here, unsaved.")
                      .arg(path.Shown()),
                  MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("File Changed on Disk"),
                  2) == MsgResult::Yes;
}

bool MainDocumentCommands::SaveAsDialog(SystemPath& newFileName, bool templ, DocumentLock* lock) {
    const QString name = newFileName.FileName();
    FileDialogRequest request;
    request.filterIndex = 1;
    request.fileName = name.left(std::max<qsizetype>(0, name.size() - 4));
    if (templ) {
        request.title = QStringLiteral("Save As Template");
        request.filter = QString::fromLatin1(kTemplateFilter);
        request.directory = SessionObjects::Current().folders.Path(UserFolders::Templates);
    } else {
        request.title = name == QLatin1String("New.qvt") ? QStringLiteral("Save As")
                                                         : QStringLiteral("Save As File");
        if (name == QLatin1String("New.qvt")) request.fileName.clear();
        request.filter = QString::fromLatin1(kDocumentFilter);
        // Beside the document's own file; a document with none yet (a new one, a template)
        // starts in the folder last used.
        const bool ownFile = !newFileName.IsEmpty() && !IsNewOrTemplate(newFileName);
        request.directory = ownFile ? newFileName.Parent() : folder_;
    }
    const QString suffix = templ ? QStringLiteral("qvt") : QStringLiteral("qvf");
    request.defaultSuffix = suffix;
    const std::optional<SystemPath> answer = FileDialogs::GetSaveFileName(request);
    if (!answer) return false;
    SystemPath chosen = *answer;
    if (!templ) folder_ = answer->Parent();
    // A name typed without an extension, or with one that File > Open refuses, gets the one
    // the dialog offers (only the file name counts: a dot in a folder name is no extension).
    const QString typed = chosen.FileName();
    const QString extension =
        typed.contains(QLatin1Char('.')) ? GetExtension(typed).toUpper() : QString();
    if (extension != QLatin1String("QVF") && extension != QLatin1String("QVT")) {
        // A lone name stays one: no folder is put before it.
        const QString named = typed + u'.' + suffix;
        chosen = chosen == SystemPath(typed) ? SystemPath(named) : chosen.Parent().Join(named);
    }
    // A name another copy holds is refused before the user is asked to write over it.
    if (lock && !SessionDocumentKeeper::TakeLock(chosen, LockPurpose::Save, lock)) return false;
    if (IsFileAt(chosen)) {
        if (MsgBox(QStringLiteral("File Exists, Overwrite?\n") + chosen.Shown(),
                   MsgButtons::OKCancel) != MsgResult::OK) {
            if (lock) SessionDocumentKeeper::GiveBackLock(std::move(*lock));
            return false;
        }
    }
    newFileName = chosen;
    return true;
}

OpenOutcome MainDocumentCommands::UserOpen(bool openNew) {
    bool saveAs = false;
    if (SaveChanges(true, saveAs, false) == SaveOutcome::Cancelled) return OpenOutcome::Cancelled;

    FileDialogRequest request;
    request.filterIndex = 1;
    if (openNew) {
        request.title = QStringLiteral("New");
        request.filter = QString::fromLatin1(kTemplateFilter);
        request.directory = SessionObjects::Current().folders.Path(UserFolders::Templates);
    } else {
        request.title = QStringLiteral("Open");
        request.filter = QString::fromLatin1(kOpenFilter);
        request.directory = folder_;
    }
    const std::optional<SystemPath> answer = FileDialogs::GetOpenFileName(request);
    if (!answer) return OpenOutcome::Cancelled;
    const SystemPath chosen = *answer;
    if (!openNew) folder_ = answer->Parent();

    if (chosen.IsEmpty()) return OpenOutcome::Cancelled;
    if (!IsFileAt(chosen)) {
        MsgBox(DocumentNotFoundText(chosen), MsgButtons::OKOnly, MsgIcon::Critical,
               QStringLiteral("Abort Operation"));
        return OpenOutcome::Cancelled;
    }
    // The open document and its program go only once the chosen file has been read and found
    // sound (closing it deletes the program): a failed Open keeps them both.
    // An archive's import names the new document, which the open then answers.
    const bool archive = IsOldArchive(chosen);
    bool opened = false;
    {
        const BusyCursor busy;
        opened = SessionDocumentKeeper::Open(chosen, openNew);
    }
    if (!opened) return OpenOutcome::Failed;
    const OpenOutcome outcome = archive ? OpenOutcome::Imported : OpenOutcome::Opened;
    if (!openNew) return outcome;

    bool newSaveAs = true;
    if (SaveChanges(false, newSaveAs, false) != SaveOutcome::Saved) {
        const BusyCursor busy;
        SessionDocumentKeeper::Close();
        return OpenOutcome::Cancelled;
    }
    return outcome;
}

void MainDocumentCommands::FollowOpen(OpenOutcome outcome) {
    if (outcome == OpenOutcome::Imported) main_.ShowFileSettings();
}

void MainDocumentCommands::mnuNew_Click() {
    OpenOutcome outcome = OpenOutcome::Cancelled;
    {
        const DocumentAnnouncer::Batch batch(
            SessionAnnouncer());  // the window follows once, at the end
        outcome = UserOpen(true);
    }
    FollowOpen(outcome);
}

void MainDocumentCommands::mnuOpen_Click() {
    OpenOutcome outcome = OpenOutcome::Cancelled;
    {
        const DocumentAnnouncer::Batch batch(
            SessionAnnouncer());  // the window follows once, at the end
        outcome = UserOpen(false);
    }
    FollowOpen(outcome);
}

void MainDocumentCommands::mnuSave_Click() {
    bool saveAs = false;
    SaveChanges(false, saveAs, false);
}

void MainDocumentCommands::mnuSaveAs_Click() {
    bool saveAs = true;
    SaveChanges(false, saveAs, false);
}

void MainDocumentCommands::mnuTemplate_Click() {
    bool saveAs = true;
    SaveChanges(false, saveAs, true);
}

void MainDocumentCommands::mnuClose_Click() {
    const DocumentAnnouncer::Batch batch(SessionAnnouncer());
    bool saveAs = false;
    if (SaveChanges(true, saveAs, false) == SaveOutcome::Cancelled) return;
    const BusyCursor busy;
    SessionDocumentKeeper::Close();
}
