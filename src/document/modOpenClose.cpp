#include "document/modOpenClose.h"

#include <QDir>
#include <cerrno>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentLock.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "document/modProgramFile.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"

namespace {

// The failure ending: no document is open, and nothing a failed read or import built stays
// behind.
bool FailOpen() {
    CloseDocument();
    return false;
}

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

bool OpenDocument(QString& path, bool asNew) {
    // The windows follow once, when the open has ended either way; reading the document
    // changes its tables but is no edit.
    // The session's announcer: the document open now goes and another is made.
    const DocumentAnnouncer::Batch batch(SessionAnnouncer());
    const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());
    const QString ext = GetExtension(path).toUpper();
    const bool documentFile = ext == QLatin1String("QVT") || ext == QLatin1String("QVF");
    // Without the legacy import installed (headless uses) an archive is an unknown extension.
    IOldArchiveImport* importer = IOldArchiveImport::Installed();
    const bool archive = ext == QLatin1String("VOR") && importer;

    // A file that is no document, or no sound one, is refused before the open document is
    // closed: it stays as it was.
    std::unique_ptr<CheckedDocumentFile> file;
    if (!documentFile && !archive) {
        MsgBox(QStringLiteral("Invalid file extention - .") + ext, MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Abort File Open"));
    } else if (!MakeWholePath(path)) {
        return false;
    } else if (documentFile) {
        file = CheckDocument(path);
    }
    if (!archive && !file) return false;
    // A document open in another copy is left to it: opening it here would write its program
    // over the other's, and closing would delete it. A template opened as new has no file of
    // its own to share.
    // An archive's import locks the document it makes, once it is named.
    DocumentLock lock;
    if (!(ext == QLatin1String("QVT") && asNew) && !archive &&
        !TakeDocumentLock(path, LockPurpose::Open, &lock)) {
        return false;
    }

    CloseDocument();
    Document& document = MakeDocument();
    document.ParamList().LoadFilePropertyParameters();

    if (archive) {
        if (!importer->ImportOldArchive(document, path)) return FailOpen();
        document.NamedAs(path);
    } else {
        if (!ReadDocument(document, *file)) return FailOpen();
        // The Test Parameters window adds no rows: a document or template made without its
        // sets offers them all the same.
        if (document.MainNetlist() && document.MainNetlist()->TestParameterTable) {
            document.MainNetlist()->TestParameterTable->ProvideSets();
        }
        if (ext == QLatin1String("QVT") && asNew) {
            path = UserFolders::Current().Path(UserFolders::Programs) + QStringLiteral("/New.qvt");
        }
        document.NamedAs(path);
        DocumentLock::Keep(std::move(lock));
        if (!(ext == QLatin1String("QVT") && asNew)) SettleCutShortSaves(path);
    }
    return true;
}

bool TakeDocumentLock(const QString& path, LockPurpose purpose, DocumentLock* lock) {
    const bool open = purpose == LockPurpose::Open;
    const QString verb = open ? QStringLiteral("open") : QStringLiteral("save");
    DocumentLock::Outcome outcome = DocumentLock::Outcome::Unavailable;
    *lock = DocumentLock::Take(path, &outcome);
    if (outcome == DocumentLock::Outcome::HeldElsewhere) {
        MsgBox(lock->RefusalText(path, verb), MsgButtons::OKOnly, MsgIcon::Critical,
               open ? QStringLiteral("Abort File Open") : QStringLiteral("Abort File Write"));
        return false;
    }
    if (outcome == DocumentLock::Outcome::Unchecked &&
        MsgBox(lock->RefusalText(path, verb), MsgButtons::OKCancel, MsgIcon::Exclamation,
               QStringLiteral("Document Lock")) != MsgResult::OK) {
        DocumentLock::GiveBack(std::move(*lock));
        return false;
    }
    return true;
}

void CloseDocument() {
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
    DocumentLock::Release();
}

bool IsNewOrTemplate(const QString& path) {
    const QString ext = GetExtension(path).toUpper();
    return ext == QLatin1String("~VT") || ext == QLatin1String("QVT") ||
           GetBaseName(path).toUpper() == QLatin1String("NEW");
}

bool IsOldArchive(const QString& path) {
    return GetExtension(path).compare(QLatin1String("VOR"), Qt::CaseInsensitive) == 0;
}
