#include "document/modOpenClose.h"

#include <optional>

#include "document/modDocumentReader.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/PathText.h"

bool ReadOpenedDocument(Document& into, const FileAccess& access, SupportFiles& support,
                        const CheckedDocumentFile& file, const SystemPath& programFor,
                        MessageReport& told) {
    // What the read fills in is no edit, whichever document it is.
    const DocumentAnnouncer::NotAnEdit reading(into.Announcer());
    into.ParamList().LoadFilePropertyParameters();
    if (!ReadDocument(into, access, support, file, told, programFor)) return false;
    // The Test Parameters window adds no rows: a document or template made without its sets
    // offers them all the same.
    if (into.MainNetlist() && into.MainNetlist()->TestParameterTable) {
        into.MainNetlist()->TestParameterTable->ProvideSets();
    }
    return true;
}

bool ImportOpenedArchive(SystemPath& path, IOldArchiveImport& importer, const Clock& clock,
                         const FileAccess& access, SupportFiles& support,
                         const IOldArchiveImport::LockNamed& lockNamed,
                         const IOldArchiveImport::MakeInto& makeInto) {
    std::optional<DocumentAnnouncer::NotAnEdit> reading;
    const bool imported =
        importer.ImportOldArchive(path, clock, access, support, lockNamed, [&]() -> Document& {
            Document& into = makeInto();
            reading.emplace(into.Announcer());
            into.ParamList().LoadFilePropertyParameters();
            return into;
        });
    return imported;
}

bool IsNewOrTemplate(const SystemPath& path) {
    // A name of the DOS edition ("C:\\X\\NEW.QVF") is cut at its backslashes too.
    const QString text = path.Text();
    const QString ext = GetExtension(text).toUpper();
    return ext == QLatin1String("~VT") || ext == QLatin1String("QVT") ||
           GetBaseName(text).toUpper() == QLatin1String("NEW");
}

bool IsOldArchive(const SystemPath& path) {
    return GetExtension(path.FileName()).compare(QLatin1String("VOR"), Qt::CaseInsensitive) == 0;
}
