#pragma once

#include <QIODevice>
#include <QString>

#include "platform/SystemPath.h"
#include "stdfile/RegularFileWriter.h"

// A file written as a stream and put in place only when whole: the bytes go to a new file beside
// the target, which takes the target's place at Commit; until then, and after any failure, the
// old file stays as it was. A link at the target is followed to the file it leads to, which is
// replaced; the name goes to the system as its own bytes.
class WholeFileDevice : public QIODevice {
public:
    // `writer`, when given, is the writer's word its new file's name carries
    // (RegularFileWriter::kImport), so that what it leaves when cut short is told from a save.
    explicit WholeFileDevice(const SystemPath& path, const char* writer = nullptr);
    ~WholeFileDevice() override;

    // Write only; false (Error() says why) when the new file cannot be made.
    bool open(OpenMode mode) override;
    // Puts the new file in the target's place; false (Error() says why, the old file stays)
    // when a write, the sync or the rename failed.
    bool Commit();
    // Drops the new file; the old one stays.
    void Cancel();
    // The system's error number of the last failure.
    int Error() const { return error_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    SystemPath path_;
    const char* writerWord_;
    RegularFileWriter writer_;
    bool failed_ = false;
    int error_ = 0;
};
