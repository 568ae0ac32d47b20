#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Tells every copy of the program run by the user which documents are open in one: a lock file
// per document in the user's runtime folder, named after the document's whole path. A copy that
// ended without letting go (killed, crashed) leaves a lock whose holder is gone: the next open
// takes it over. The session's document holds its lock until it is closed.
class DocumentLock {
public:
    enum class Outcome {
        Taken,          // this copy holds the lock now
        HeldElsewhere,  // another copy that runs has the document open
        Unavailable,    // no lock could be made (no runtime folder): nothing is known
    };

    DocumentLock();
    ~DocumentLock();
    DocumentLock(DocumentLock&&) noexcept;
    DocumentLock& operator=(DocumentLock&&) noexcept;

    // Takes the lock of the document at `path`; one this session's document holds already is
    // handed over to the new holder.
    static DocumentLock Take(const QString& path, Outcome* outcome);
    // The session's document keeps `lock` from now on; the lock it held before goes.
    static void Keep(DocumentLock lock);
    // `lock` was taken for a name the document did not take after all (a failed save): the
    // document has its lock again when it was handed over, and a new one goes.
    static void GiveBack(DocumentLock lock);
    // The session's document lets go of its lock (it was closed).
    static void Release();

    // The lock file that stands for the document at `path`; empty when there is no runtime
    // folder.
    static QString LockFilePath(const QString& path);

    // The message that the document at `path` is open in another copy, with what the user can
    // do.
    static QString HeldElsewhereText(const QString& path);

private:
    std::unique_ptr<QLockFile> file_;
    QString lockPath_;
};
