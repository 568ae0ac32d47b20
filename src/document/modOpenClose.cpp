#include "document/modOpenClose.h"

#include "document/CheckedDocumentFile.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentReader.h"
#include "document/modProgramFile.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/PathText.h"
#include "platform/Prompter.h"

namespace {

// The failure ending: no document is open, and nothing a failed read or import built stays
// behind.
bool FailOpen() {
    CloseDocument();
    return false;
}

}  // namespace

bool OpenDocument(QString& path, bool asNew) {
    // The windows follow once, when the open has ended either way; reading the document
    // changes its tables but is no edit.
    const DocumentAnnouncer::Batch batch;
    const DocumentAnnouncer::NotAnEdit reading;
    const QString ext = GetExtension(path).toUpper();
    const bool document = ext == QLatin1String("QVT") || ext == QLatin1String("QVF");
    // Without the legacy import installed (headless uses) an archive is an unknown extension.
    IOldArchiveImport* importer = IOldArchiveImport::Installed();
    const bool archive = ext == QLatin1String("VOR") && importer;

    // A file that is no document, or no sound one, is refused before the open document is
    // closed: it stays as it was.
    std::unique_ptr<CheckedDocumentFile> file;
    if (!document && !archive) {
        MsgBox(QStringLiteral("Invalid file extention - .") + ext, MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Abort File Open"));
    } else if (document) {
        file = CheckDocument(path);
    }
    if (!archive && !file) return false;

    CloseDocument();
    Document& state = MakeDocument();
    state.ParamList().LoadFilePropertyParameters();

    if (archive) {
        if (!importer->ImportOldArchive(state, path)) return FailOpen();
        state.NamedAs(path);
    } else {
        if (!ReadDocument(state, *file)) return FailOpen();
        // The Test Parameters window adds no rows: a document or template made without its
        // sets offers them all the same.
        if (state.MainNetlist && state.MainNetlist->TestParameterTable) {
            state.MainNetlist->TestParameterTable->ProvideSets();
        }
        if (ext == QLatin1String("QVT") && asNew) {
            path = UserFolders::Current().Path(UserFolders::Programs) + QStringLiteral("/New.qvt");
        }
        state.NamedAs(path);
    }
    return true;
}

void CloseDocument() {
    // What a close ends is the session's document, if one is open.
    const Document* state = OpenState();
    if (!state) return;
    const DocumentAnnouncer::Batch batch;
    // A document without a file of its own (one a failed open or import made) has no program.
    if (!state->DocumentPath().isEmpty()) DeleteProgramFiles(state->DocumentPath());
    // The windows let go of the document while its data is still there; then it goes, its data
    // torn down first.
    DocumentAnnouncer::Current().AnnounceClosing();
    DropDocument();
}

bool IsNewOrTemplate(const QString& path) {
    const QString ext = GetExtension(path).toUpper();
    return ext == QLatin1String("~VT") || ext == QLatin1String("QVT") ||
           GetBaseName(path).toUpper() == QLatin1String("NEW");
}

bool IsOldArchive(const QString& path) {
    return GetExtension(path).compare(QLatin1String("VOR"), Qt::CaseInsensitive) == 0;
}
