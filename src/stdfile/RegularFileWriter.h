#pragma once
// Writes an output file of the console-free deliverables (the compiler's program and diagnostic
// files, the converter's listing) so that it takes the place of nothing but a regular file: the
// bytes go to a new file beside the target, created afresh and never through a link, which is
// then renamed over the target. A link, a folder, a named pipe or a device at the target is
// refused, never written through or waited on. Plain standard C++ and POSIX.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class RegularFileWriter {
public:
    enum class Result { Done, CannotCreate, NotAFile, CannotWrite };

    RegularFileWriter() = default;
    // A new file not yet in its place is removed.
    ~RegularFileWriter();
    RegularFileWriter(const RegularFileWriter&) = delete;
    RegularFileWriter& operator=(const RegularFileWriter&) = delete;

    // The words a writer that is no save puts in its new files' names, so that what it left when
    // cut short is told from a save of the same file: an import making a document, an export of
    // a document to a file of another kind (a PID file, a report's PDF).
    static constexpr const char* kImport = "import";
    static constexpr const char* kExport = "export";

    // Creates the new file that is to take the place of `path`. NotAFile when something other
    // than a regular file is there; CannotCreate when the folder takes no new file. `writer`, when
    // given, is a writer's word (kImport) its name carries.
    Result Open(const std::string& path, const char* writer = nullptr);
    // Appends to the new file; false when the bytes could not all be written.
    bool Write(const void* data, std::size_t size);
    // Renames the new file over the target. The file stays open: a log is put in place at once
    // and grows there.
    Result Place();
    // Hands the file put in place to the caller, who then writes and closes it; -1 (and the new
    // file removed) before Place.
    int Release();
    // Closes the file (removing it when it never took its place); false when the system
    // reports that a write failed.
    bool Close();

    // Ends a file the user keeps: the new file's bytes are put on the disk and the file closed
    // before it takes the target's place, so that a full disk, or any write the system refuses,
    // fails here (Error() says why) and leaves the old file as it was.
    Result Finish();
    // A whole file at once, for a file the user keeps: Open, Write and Finish.
    Result WriteWhole(const std::string& path, const void* data, std::size_t size,
                      const char* writer = nullptr);

    // A new file a writer made that never took its place (its program killed while it wrote,
    // or before the rename): its path, the path of the file it was to replace, the writer's word
    // its name carries (empty for a save and every writer that puts none), and the user it
    // belongs to.
    struct Leftover {
        std::string path;
        std::string target;
        std::string writer;
        uid_t owner = 0;
    };
    // Calls settle(leftover) for each such file in `folder` whose writer is gone: a writer holds
    // its new file (flock) from the moment it has a name until it is in place or removed, so one
    // at work, in this copy or another, is passed over. Regular files of any user that this one
    // may read, each held while settle runs, so that two copies never settle one file. Files
    // named by an earlier form of the name, which holds only a tag of the target's name, are found
    // for the targets in `known`.
    static void LeftBehind(const std::string& folder, const std::vector<std::string>& known,
                           const std::function<void(const Leftover&)>& settle);

    // The new file while it is open, for a caller that writes it itself; -1 when none is.
    int Descriptor() const { return fd_; }
    // The new file's path, valid from Open until it is placed or removed.
    const std::string& NewPath() const { return temporary_; }

    // After NotAFile: what stands at the target, in plain words ("a symbolic link"...).
    const std::string& Kind() const { return kind_; }
    // After CannotCreate or CannotWrite: the system's error number.
    int Error() const { return error_; }

private:
    // Done when the target is missing or a regular file (whose permission bits go to `mode`).
    Result CheckTarget(int* mode);
    Result Failed(Result result, int error);

    // Closes the new file and lets go of it.
    void CloseFiles();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int heldFd_ = -1;  // holds the new file while it is no longer written, until it is placed
    bool placed_ = false;
    std::string kind_;
    int error_ = 0;
};
