// Document files: the whole read into the data model, then a save of what was read.
#include <QString>

#include "FuzzInput.h"
#include "FuzzModel.h"
#include "document/DocumentCodec.h"
#include "document/modDocumentReader.h"
#include "document/modDocumentWriter.h"
#include "model/Document.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"

// Runs once per process, before the first input: it makes the Qt application and the session, and
// points the user folders into the scratch folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes go both to the in-memory parser and, as a file, to the reader, which takes a path.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)DocumentCodec::Parse(bytes);

    const std::string path = fuzz::WriteScratch("doc.qvf", data, size);
    // The read has to land in an empty open document, not in what the last input left.
    fuzz::FreshState();
    MessageReport told;  // kept, not shown
    // The save runs only when the read succeeded, so the writer sees only documents the reader
    // accepted.
    if (ReadDocument(State(), FileAccess::Current(), fuzz::RunSupportFiles(),
                     SystemPath::FromNative(QByteArray::fromStdString(path)), told)) {
        (void)WriteDocument(State(), FileAccess::Current(),
                            SystemPath::FromNative(QByteArray::fromStdString(
                                fuzz::FuzzScratchFolder() + "/saved.qvf")),
                            told);
    }
    fuzz::FreshState();
    return 0;
}
