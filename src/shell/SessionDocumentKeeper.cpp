#include "shell/SessionDocumentKeeper.h"

#include <unistd.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <memory>

#include "document/CheckedDocumentFile.h"
#include "document/IOldArchiveImport.h"
#include "document/SupportFiles.h"
#include "document/modCutShortSaves.h"
#include "document/modDocumentReader.h"
#include "document/modOpenClose.h"
#include "document/modProgramFile.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Clock.h"
#include "platform/EndedCopies.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"
#include "shell/SessionDocument.h"
#include "shell/SessionObjects.h"

namespace {

// Makes `path` a whole one: a bare name names a file in the working folder. False, after saying
// so, when that folder cannot be found: no path is made from it, and nothing is opened.
bool MakeWholePath(SystemPath& path) {
    if (path.IsAbsolute()) return true;
    int error = 0;
    // Empty when the folder was removed, or its path is longer than any the system takes.
    const SystemPath folder = CurrentFolder(&error);
    if (folder.IsEmpty()) {
        const QString why = error == ENOENT
                                ? QStringLiteral("it was removed")
                                : QStringLiteral("its path is longer than the system allows");
        MsgBox(QStringLiteral("%1 was not opened: the folder the program was started in cannot be "
                              "found (%2).\nName the document with its whole path, or start the "
                              "program in another folder.")
                   .arg(path.Shown(), why),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Abort File Open"));
        return false;
    }
    path = folder.Join(path).Cleaned();
    return true;
}

// The folder of the files of documents that have no file of their own yet: the program's in the
// user's runtime folder, which the system empties when the user logs out.
SystemPath FolderOfCopysOwn() {
    const SystemFolders& folders = SessionObjects::Current().system;
    return folders.runtime.IsEmpty() ? folders.cache : folders.runtime;
}

// A name only this copy uses, named after its process, for the files of a document that has no
// file of its own yet.
SystemPath NameOfThisCopysOwn() {
    const SystemPath folder = FolderOfCopysOwn();
    MakeFolderPath(folder);
    return folder.Join(QStringLiteral("new-%1-%2.qvt")
                           .arg(qint64(::getpid()))
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// Why a file could not be removed, from the system's error number: what its folder is.
QString WhyNotRemoved(int error) {
    constexpr FileAccess::Mode kWrite = FileAccess::Mode::Write;
    if (error == EPERM) return QStringLiteral("its folder lets only the file's owner remove it");
    if (error == EACCES || error == EROFS) return FileAccess::FolderReason(error, kWrite);
    return FileAccess::Reason(error, kWrite);
}

}  // namespace

void SessionDocumentKeeper::SettleLeftBehind() {
    // The files of documents with no file of their own yet, named after the copy that made them
    // (NameOfThisCopysOwn), and the programs copies kept in the cache folder.
    static const QRegularExpression kOwn(QStringLiteral("^new-([0-9]+)-[0-9a-f]{8}\\.(bin|dgn)$"));
    const SystemFolders& folders = SessionObjects::Current().system;
    RemoveFilesOfEndedCopies(FolderOfCopysOwn(), kOwn);
    DeleteCachedProgramsOfEndedCopies(folders.cache);
    DocumentLock::SettleLeftBehind(FileAccess::Current(), folders);
}

SessionDocumentKeeper& SessionDocumentKeeper::Kept() {
    return SessionServices::Current().Own<SessionDocumentKeeper>();
}

void SessionDocumentKeeper::UseArchiveImport(IOldArchiveImport* archiveImport) {
    Kept().archiveImport_ = archiveImport;
}

bool SessionDocumentKeeper::Open(const SystemPath& named, bool asNew) {
    SystemPath path = named;
    // The windows follow once, when the open has ended either way; reading the document
    // changes its tables but is no edit. The session's announcer: the document open now goes
    // and another is made.
    DocumentAnnouncer& announcer = SessionAnnouncer();
    const DocumentAnnouncer::Batch batch(announcer);
    const DocumentAnnouncer::NotAnEdit reading(announcer);
    const QString ext = GetExtension(path.FileName()).toUpper();
    const bool documentFile = ext == QLatin1String("QVT") || ext == QLatin1String("QVF");
    const bool fromTemplate = ext == QLatin1String("QVT") && asNew;
    // Without the legacy import handed (headless uses) an archive is an unknown extension.
    IOldArchiveImport* importer = Kept().archiveImport_;
    const bool archive = ext == QLatin1String("VOR") && importer;

    // A file that is no document, or no sound one, is refused before the open document is
    // closed: it stays as it was.
    std::unique_ptr<CheckedDocumentFile> file;
    MessageReport told;
    if (!documentFile && !archive) {
        MsgBox(QStringLiteral("Invalid file extention - .") + ext, MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Abort File Open"));
    } else if (!MakeWholePath(path)) {
        return false;
    } else if (documentFile) {
        Expected<std::unique_ptr<CheckedDocumentFile>> checked =
            CheckedDocumentFile::Read(FileAccess::Current(), path);
        if (checked) {
            file = std::move(checked).Value();
        } else {
            told.Tell(checked.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
        }
        told.Show();
    }
    if (!archive && !file) return false;
    // A document open in another copy is left to it: opening it here would write its program
    // over the other's, and closing would delete it. A template opened as new has no file of
    // its own, and writes nothing under the template's names nor under New.qvt's: its program is
    // kept under a name of this copy's own. An archive's import locks the document it makes, once
    // it is named.
    DocumentLock lock;
    if (!fromTemplate && !archive && !TakeLock(path, LockPurpose::Open, &lock)) return false;

    Document* document = nullptr;
    // The open document goes only now, or, for an archive, once the import found it sound.
    const auto replaceOpenDocument = [&document, fromTemplate]() -> Document& {
        Close();
        document = &MakeDocument();
        if (fromTemplate) Kept().noFileYet_ = NameOfThisCopysOwn();
        return *document;
    };
    // A template opened as new is named New.qvt in the programs folder once read.
    const SystemPath opened = path;
    bool read = false;
    if (archive) {
        read = ImportOpenedArchive(
            path, *importer, Clock::Current(), FileAccess::Current(),
            SessionObjects::Current().support,
            [&lock](const SystemPath& named) { return TakeLock(named, LockPurpose::Open, &lock); },
            replaceOpenDocument);
    } else {
        Document& into = replaceOpenDocument();
        read = ReadOpenedDocument(into, FileAccess::Current(), SessionObjects::Current().support,
                                  *file, Kept().noFileYet_, told);
        told.Show();
        if (read && fromTemplate) {
            path = SessionObjects::Current()
                       .folders.Path(UserFolders::Programs)
                       .Join(QStringLiteral("New.qvt"));
        }
    }
    // An archive refused before the open document went leaves it as it was, with its lock.
    if (!document) {
        GiveBackLock(std::move(lock));
        return false;
    }
    // A failed read or import leaves no document open, and nothing it built behind.
    if (!read) {
        Close();
        return false;
    }
    document->NamedAs(path);
    Kept().lock_ = std::move(lock);
    // The files under the document's names are this copy's now: with its lock held no copy
    // that runs writes there, so a copy that ended left them, or the read wrote them. Its close
    // removes them while they stay as they are. In a folder this copy may not change, it wrote
    // none of them and can remove none: they stay whoever's they are, unnamed at its close.
    // Another user's file in a shared folder that lets only owners replace files stays theirs
    // too: this copy may neither replace nor remove it.
    const FileAccess& access = FileAccess::Current();
    if (!fromTemplate && !access.Denied(path.Absolute().Parent(), FileAccess::Mode::Write)) {
        for (const SystemPath& file : {ProgramBeside(path), DiagnosticsBeside(path)}) {
            if (access.Denied(file, FileAccess::Mode::Write) == EPERM) continue;
            document->Own().Take(file);
        }
    }
    // A save over the file asks first when it is no longer as read here; a template is no file
    // of the document's.
    Kept().stamp_.reset();
    if (file && !fromTemplate) Kept().stamp_ = file->Stamp();
    // The import wrote the document after its lock was taken: the lock follows the file written.
    if (archive) Kept().FollowWrittenFile(access, path);
    if (!archive && !fromTemplate) {
        SettleCutShortSaves(access, path, told);
        TellOtherNamesNotSearched(path, told);
        told.Show();
        DocumentLock::SettleLeftBehind(access, SessionObjects::Current().system, path.Parent());
    } else if (fromTemplate) {
        // The template's folder (the templates folder, for File > New) is settled as a
        // document's: a Save As Template killed before its file took its place left the
        // template it wrote hidden there, and its lock file.
        SettleCutShortSaves(access, opened, told);
        told.Show();
        DocumentLock::SettleLeftBehind(access, SessionObjects::Current().system, opened.Parent());
    }
    return true;
}

void SessionDocumentKeeper::Close() {
    // What a close ends is the session's document, if one is open.
    const Document* document = OpenState();
    if (!document) return;
    const SystemPath path = document->DocumentPath();
    // A document without a file of its own (one a failed open or import made) has no program.
    const SystemPath files = FilesNamedAfter();
    const bool ownFile = Kept().noFileYet_.IsEmpty();
    QList<FileLeft> left;  // files this copy made for the document that could not be removed
    {
        const DocumentAnnouncer::Batch batch(document->Announcer());
        const FileAccess& access = FileAccess::Current();
        if (!files.IsEmpty())
            left = DeleteProgramFiles(access, document->ProgramCache(), files, document->Own());
        Kept().noFileYet_ = SystemPath();
        // The windows let go of the document while its data is still there; then it goes, its
        // data torn down first.
        document->Announcer().AnnounceClosing();
        DropDocument();
        // A lock file that stays where its folder lets it go was no file this copy made (another
        // user's, taken over): the next copy takes it over in turn.
        for (const SystemPath& lock : Kept().lock_.Release(access)) {
            const int denied = access.Denied(lock.Absolute().Parent(), FileAccess::Mode::Write);
            if (denied) left.append({lock, denied});
        }
        Kept().lock_ = DocumentLock();
        Kept().stamp_.reset();
    }
    // A document with no file yet keeps its program in this copy's own runtime folder: nothing
    // there is the user's to remove.
    if (left.isEmpty() || path.IsEmpty() || !ownFile) return;
    QStringList lines;
    for (const FileLeft& file : left) {
        lines << QStringLiteral("%1 (%2)").arg(file.path.Shown(), WhyNotRemoved(file.error));
    }
    MsgBox(QStringLiteral("VORN-QEX could not remove these files it made for %1:\n%2\nRemove "
                          "them once you may; a copy of VORN-QEX that opens %1 there takes them "
                          "over.")
               .arg(path.Shown(), lines.join(u'\n')),
           MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Files Left Behind"));
}

Document& SessionDocumentKeeper::OpenEmpty() {
    Close();
    return MakeDocument();
}

bool SessionDocumentKeeper::TakeLock(const SystemPath& path, LockPurpose purpose,
                                     DocumentLock* lock) {
    const bool open = purpose == LockPurpose::Open;
    const QString verb = open ? QStringLiteral("open") : QStringLiteral("save");
    DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
    DocumentLock& held = Kept().lock_;
    *lock = DocumentLock::Take(FileAccess::Current(), SessionObjects::Current().system, path,
                               &outcome, held);
    if (outcome == DocumentLock::Outcome::HeldElsewhere) {
        MsgBox(lock->RefusalText(path, verb), MsgButtons::OKOnly, MsgIcon::Critical,
               open ? QStringLiteral("Abort File Open") : QStringLiteral("Abort File Write"));
        return false;
    }
    if (outcome == DocumentLock::Outcome::Unchecked &&
        MsgBox(lock->RefusalText(path, verb), MsgButtons::OKCancel, MsgIcon::Exclamation,
               QStringLiteral("Document Lock")) != MsgResult::OK) {
        held.TakeBack(std::move(*lock));
        return false;
    }
    return true;
}

void SessionDocumentKeeper::GiveBackLock(DocumentLock lock) {
    Kept().lock_.TakeBack(std::move(lock));
}

void SessionDocumentKeeper::Saved(const SystemPath& previousPath, const SystemPath& path,
                                  DocumentLock* newName) {
    SessionDocumentKeeper& kept = Kept();
    const SystemPath previousFiles = kept.noFileYet_.IsEmpty() ? previousPath : kept.noFileYet_;
    // Held until the old name's files are settled.
    DocumentLock previous;
    if (newName) {
        previous = std::move(kept.lock_);
        kept.lock_ = std::move(*newName);
    }
    kept.noFileYet_ = SystemPath();
    // The writer put a new file in place: the lock follows it.
    const FileAccess& access = FileAccess::Current();
    kept.FollowWrittenFile(access, path);
    if (const Document* document = OpenState()) {
        DeleteProgramFilesOfOldName(access, document->ProgramCache(), previousFiles, path,
                                    document->Own());
    }
    previous.Release(access);
}

SystemPath SessionDocumentKeeper::FilesNamedAfter() {
    const Document* document = OpenState();
    if (!document) return SystemPath();
    return Kept().noFileYet_.IsEmpty() ? document->DocumentPath() : Kept().noFileYet_;
}

void SessionDocumentKeeper::FollowWrittenFile(const FileAccess& access, const SystemPath& path) {
    lock_.FollowSavedFile(access, SessionObjects::Current().system, path);
    stamp_ = FileStamp::At(path, true);
}

bool SessionDocumentKeeper::ChangedOnDisk(const SystemPath& path) {
    const std::optional<FileStamp>& known = Kept().stamp_;
    if (!known) return false;
    // Gone since, it holds nothing to lose; anything but a file the write itself refuses.
    const std::optional<FileStamp> now = FileStamp::At(path);
    return now && known->ContentChanged(*now, path);
}
