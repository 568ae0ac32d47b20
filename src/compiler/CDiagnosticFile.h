#pragma once

// Diagnostic file 1, which must hold every line reported before the program ended, however it
// ended. It is written under a new hidden name and takes its own when the compile ends, or when
// the program ends in the middle of it in any way it can see (so that a file that ended half-way
// is never taken for a whole one; a program killed outright leaves the hidden file, which the
// next open or save of a document in the folder removes). Lines are gathered in a buffer and
// written in batches of whole lines instead of one system call per line; the buffer still reaches
// the file, and the file its name, at a normal end, an error end, abort, a crash signal,
// std::terminate, and when the host unloads the library. Only whole lines are ever written.
//
// The signal handlers are installed with the first open file, and again with a later one where
// the host has put its own handler in their place since: each one writes the buffers out and then
// passes the signal on to what was installed before it. At unload the earlier handlers are put
// back.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "stdfile/RegularFileWriter.h"

namespace wvcomp {

class CDiagnosticFile {
public:
    CDiagnosticFile() = default;
    ~CDiagnosticFile();
    CDiagnosticFile(const CDiagnosticFile&) = delete;
    CDiagnosticFile& operator=(const CDiagnosticFile&) = delete;

    // Creates the file, to take the place of a regular file of that name; false when it cannot be
    // created, with `inTheWay` saying what stands at `path` when that is no regular file (a link
    // or anything else is left alone, never written through or waited on), else Error() why.
    bool Open(const std::string& path, std::string* inTheWay = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends one whole line, its line end included.
    void Write(std::string_view line);
    // Writes the gathered lines out.
    void Flush();
    // Flushes, puts the file in its place and closes it; nothing when not open.
    void Close();
    // The system's error number of the first write (or the create, or the close) the system
    // refused since Open; 0 while none was. After a refused write no more lines are written:
    // the file holds what came before it.
    int Error() const { return error_; }
    // The path of the file opened last.
    const std::string& Path() const { return path_; }

    // Writes out the buffers of every open file and puts each in its place. Safe inside a signal
    // handler.
    static void FlushAllForEnd();

private:
    static constexpr std::size_t kCapacity = 64 * 1024;
    // Writes [written_, committed_) of the buffer; safe inside a signal handler.
    void WritePending();
    // Puts the file in its place at the program's end, once; safe inside a signal handler.
    void PlaceForEnd();

    std::string path_;
    RegularFileWriter writer_;
    int fd_ = -1;
    std::atomic<bool> placed_{false};
    int slot_ = -1;
    std::unique_ptr<char[]> buffer_;
    // Bytes of whole lines in the buffer, and how many of them are already in the file. A
    // signal may come between any two statements: the handler writes only what lies between.
    std::atomic<std::size_t> committed_{0};
    std::atomic<std::size_t> written_{0};
    std::atomic<int> error_{0};
};

}  // namespace wvcomp
