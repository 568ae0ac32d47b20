#include "shell/SessionDocumentKeeper.h"

#include <QDir>
#include <cerrno>
#include <memory>

#include "document/CheckedDocumentFile.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "document/modProgramFile.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"

namespace {

// Makes `path` a whole one: a bare name names a file in the working folder. False, after saying
// so, when that folder cannot be found: no path is made from it, and nothing is opened.
bool MakeWholePath(QString& path) {
    if (QDir::isAbsolutePath(path)) return true;
    int error = 0;
    // Empty when the folder was removed, or its path is longer than any the system takes.
    const QString folder = CurrentFolder(&error);
    if (folder.isEmpty()) {
        const QString why = error == ENOENT
                                ? QStringLiteral("it was removed")
                                : QStringLiteral("its path is longer than the system allows");
        MsgBox(QStringLiteral("%1 was not opened: the folder the program was started in cannot be "
                              "found (%2).\nName the document with its whole path, or start the "
                              "program in another folder.")
                   .arg(path, why),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Abort File Open"));
        return false;
    }
    path = QDir::cleanPath(folder + u'/' + path);
    return true;
}

}  // namespace

SessionDocumentKeeper& SessionDocumentKeeper::Kept() {
    return SessionServices::Current().Own<SessionDocumentKeeper>();
}

bool SessionDocumentKeeper::Open(QString& path, bool asNew) {
    // The windows follow once, when the open has ended either way; reading the document
    // changes its tables but is no edit. The session's announcer: the document open now goes
    // and another is made.
    DocumentAnnouncer& announcer = SessionAnnouncer();
    const DocumentAnnouncer::Batch batch(announcer);
    const DocumentAnnouncer::NotAnEdit reading(announcer);
    const QString ext = GetExtension(path).toUpper();
    const bool documentFile = ext == QLatin1String("QVT") || ext == QLatin1String("QVF");
    const bool fromTemplate = ext == QLatin1String("QVT") && asNew;
    // Without the legacy import installed (headless uses) an archive is an unknown extension.
    IOldArchiveImport* importer = IOldArchiveImport::Installed();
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
        file = CheckDocument(path, told);
        told.Show();
    }
    if (!archive && !file) return false;
    // A document open in another copy is left to it: opening it here would write its program
    // over the other's, and closing would delete it. A template opened as new has no file of
    // its own to share. An archive's import locks the document it makes, once it is named.
    DocumentLock lock;
    if (!fromTemplate && !archive && !TakeLock(path, LockPurpose::Open, &lock)) return false;

    Close();
    Document& document = MakeDocument();
    bool read = false;
    if (archive) {
        read = ImportOpenedArchive(document, path, *importer, [&lock](const QString& named) {
            return TakeLock(named, LockPurpose::Open, &lock);
        });
    } else {
        read = ReadOpenedDocument(document, *file, told);
        told.Show();
        if (read && fromTemplate) {
            path = UserFolders::Current().Path(UserFolders::Programs) + QStringLiteral("/New.qvt");
        }
    }
    // A failed read or import leaves no document open, and nothing it built behind.
    if (!read) {
        Close();
        return false;
    }
    document.NamedAs(path);
    Kept().lock_ = std::move(lock);
    // A save over the file asks first when it is no longer as read here; a template is no file
    // of the document's.
    Kept().stamp_.reset();
    if (file && !fromTemplate) Kept().stamp_ = file->Stamp();
    // The import wrote the document after its lock was taken: the lock follows the file written.
    if (archive) FollowSavedFile(path);
    if (!archive && !fromTemplate) {
        SettleCutShortSaves(path, told);
        told.Show();
    }
    return true;
}

void SessionDocumentKeeper::Close() {
    // What a close ends is the session's document, if one is open.
    const Document* document = OpenState();
    if (!document) return;
    const DocumentAnnouncer::Batch batch(document->Announcer());
    // A document without a file of its own (one a failed open or import made) has no program.
    if (!document->DocumentPath().isEmpty()) DeleteProgramFiles(document->DocumentPath());
    // The windows let go of the document while its data is still there; then it goes, its data
    // torn down first.
    document->Announcer().AnnounceClosing();
    DropDocument();
    Kept().lock_ = DocumentLock();
    Kept().stamp_.reset();
}

Document& SessionDocumentKeeper::OpenEmpty() {
    Close();
    return MakeDocument();
}

bool SessionDocumentKeeper::TakeLock(const QString& path, LockPurpose purpose, DocumentLock* lock) {
    const bool open = purpose == LockPurpose::Open;
    const QString verb = open ? QStringLiteral("open") : QStringLiteral("save");
    DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
    DocumentLock& held = Kept().lock_;
    *lock = DocumentLock::Take(path, &outcome, held);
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

void SessionDocumentKeeper::KeepLock(DocumentLock lock) { Kept().lock_ = std::move(lock); }

void SessionDocumentKeeper::GiveBackLock(DocumentLock lock) {
    Kept().lock_.TakeBack(std::move(lock));
}

void SessionDocumentKeeper::FollowSavedFile(const QString& path) {
    Kept().lock_.FollowSavedFile(path);
    Kept().stamp_ = FileStamp::At(path);
}

bool SessionDocumentKeeper::ChangedOnDisk(const QString& path) {
    const std::optional<FileStamp>& known = Kept().stamp_;
    if (!known) return false;
    // Gone since, it holds nothing to lose; anything but a file the write itself refuses.
    const std::optional<FileStamp> now = FileStamp::At(path);
    return now && *now != *known;
}
