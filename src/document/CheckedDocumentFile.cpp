#include "document/CheckedDocumentFile.h"

#include <QFile>
#include <cerrno>

#include "document/modFileCauses.h"
#include "platform/FileAccess.h"

std::unique_ptr<CheckedDocumentFile> CheckedDocumentFile::Read(const QString& path,
                                                               DocumentFormatError* error) {
    const QString start = QStringLiteral("start");
    QFile file(path);
    errno = 0;
    if (FileAccess::Current().Denied(path, FileAccess::Mode::Read) ||
        !file.open(QIODevice::ReadOnly)) {
        const int why = errno;
        *error = DocumentFormatError::ReadFailure(start, file.errorString(), 0)
                     .Because(OpenCause(path, why));
        return nullptr;
    }
    std::unique_ptr<CheckedDocumentFile> checked(new CheckedDocumentFile(path));
    errno = 0;
    checked->bytes_ = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const int why = errno ? errno : EIO;
        *error = DocumentFormatError::ReadFailure(start, file.errorString(), 0)
                     .Because(OpenCause(path, why));
        return nullptr;
    }
    file.close();
    checked->map_ = DocumentFileMap::Scan(checked->bytes_, error);
    if (!checked->map_) {
        error->Because(DamagedDocumentCause(path, checked->bytes_, *error));
        return nullptr;
    }
    return checked;
}
