/*
 * A write-only QIODevice that passes each write to a RegularFileWriter opened on the file
 * ReplacedFile resolves from the path. Calls go open, writes, then Commit to finish the writer, or
 * Cancel, which the destructor also runs, to close it. A failed write sets failed_, so later
 * writes and Commit fail without touching the writer; error_ keeps the system error number for
 * Error().
 */
#include "platform/WholeFileDevice.h"

#include <cerrno>
#include <cstring>

#include "platform/NativeFiles.h"

WholeFileDevice::WholeFileDevice(const SystemPath& path, const char* writer)
    : path_(path), writerWord_(writer) {}

WholeFileDevice::~WholeFileDevice() { Cancel(); }

bool WholeFileDevice::open(OpenMode mode) {
    // Reading, reopening or opening without write are refused.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        error_ = EINVAL;
        return false;
    }
    const SystemPath target = ReplacedFile(path_);
    if (target.IsEmpty()) {
        error_ = ENOENT;
        return false;
    }
    failed_ = false;
    error_ = 0;
    if (writer_.Open(target.StdString(), writerWord_) != RegularFileWriter::Result::Done) {
        // EEXIST stands in when the writer gives no number.
        error_ = writer_.Error() ? writer_.Error() : EEXIST;
        setErrorString(QString::fromLocal8Bit(std::strerror(error_)));
        return false;
    }
    // Unbuffered: QIODevice keeps no buffer in front of writeData.
    return QIODevice::open(mode | Unbuffered);
}

bool WholeFileDevice::Commit() {
    if (!isOpen()) return false;
    // Closed first, so the device is closed whatever the outcome and a second Commit answers
    // false.
    QIODevice::close();
    if (failed_) {
        writer_.Close();
        return false;
    }
    if (writer_.Finish() != RegularFileWriter::Result::Done) {
        error_ = writer_.Error() ? writer_.Error() : EIO;
        setErrorString(QString::fromLocal8Bit(std::strerror(error_)));
        return false;
    }
    return true;
}

void WholeFileDevice::Cancel() {
    if (isOpen()) QIODevice::close();
    writer_.Close();
}

qint64 WholeFileDevice::readData(char*, qint64) { return -1; }

qint64 WholeFileDevice::writeData(const char* data, qint64 size) {
    if (failed_) return -1;
    if (!writer_.Write(data, std::size_t(size))) {
        failed_ = true;
        error_ = writer_.Error() ? writer_.Error() : EIO;
        setErrorString(QString::fromLocal8Bit(std::strerror(error_)));
        // The caller takes the system's reason from errno, as from any device.
        errno = error_;
        return -1;
    }
    return size;
}
