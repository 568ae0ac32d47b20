/*
 * Writes a user's file through a FileAccess check and RegularFileWriter, and turns the outcome
 * into a UserFileRefusal.
 */
#include "document/modUserFiles.h"

#include <cerrno>

#include "platform/FileAccess.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileWriter.h"

UserFileRefusal WriteUserFile(const FileAccess& access, const SystemPath& path,
                              QByteArrayView bytes, const char* writer) {
    if (const int denied = access.Denied(path, FileAccess::Mode::Write)) {
        // A denial carries the access check's own error number.
        return {denied, {}};
    }
    using Result = RegularFileWriter::Result;
    RegularFileWriter file;
    const Result result =
        file.WriteWhole(path.StdString(), bytes.data(), std::size_t(bytes.size()), writer);
    if (result == Result::Done) return {};
    // The path is not a regular file: the error is 0, and the refusal carries the kind the writer
    // names.
    if (result == Result::NotAFile) return {0, QString::fromStdString(file.Kind())};
    // A failed write without an error number counts as EIO, so Refused() is still true; begun is
    // set only for CannotWrite.
    return {file.Error() ? file.Error() : EIO, {}, result == Result::CannotWrite};
}
