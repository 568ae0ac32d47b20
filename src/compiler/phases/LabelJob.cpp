// DoCLabel: one label job file into messages numbered from 80 (PLABEL) or 100
// (PLABEL2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CLabelJob.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// Job files were written by DOS and Windows tools in any case: when the path as
// given does not exist, a file of the same name in another case in the same
// folder is taken.
std::filesystem::path FindJobFile(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path given(path);
    std::error_code ec;
    if (fs::exists(given, ec) || given.filename().empty()) return given;
    const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
    const std::string wanted = given.filename().string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsNoCase(it->path().filename().string(), wanted)) return it->path();
    }
    return given;
}

// A label job is a few kilobytes of text; no job file comes near this.
constexpr std::size_t kMaxJobBytes = std::size_t{16} << 20;
constexpr const char* kMaxJobText = "16 MiB";

enum class JobRead { Done, CannotOpen, NotAFile, TooLarge };

// What a path that is no regular file is, in plain words.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no file";
}

// Reads a regular file of at most kMaxJobBytes whole. Anything else is never read: a named
// pipe would block and a device would never end. `kind` says what a refused path is.
JobRead ReadJobFile(const std::string& path, std::string& text, std::string& kind) {
    const std::string file = FindJobFile(path).string();
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return JobRead::CannotOpen;
    if (!S_ISREG(info.st_mode)) {
        kind = KindOf(info.st_mode);
        return JobRead::NotAFile;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxJobBytes) return JobRead::TooLarge;
    // Without waiting, in case the path was changed into a pipe since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return JobRead::CannotOpen;
    JobRead result = JobRead::Done;
    if (::fstat(fd, &info) != 0) {
        result = JobRead::CannotOpen;
    } else if (!S_ISREG(info.st_mode)) {
        kind = KindOf(info.st_mode);
        result = JobRead::NotAFile;
    }
    char buffer[64 * 1024];
    while (result == JobRead::Done) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result = JobRead::CannotOpen;
        } else if (text.size() + static_cast<std::size_t>(n) > kMaxJobBytes) {
            result = JobRead::TooLarge;  // it grew while read
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

int32_t ConvertLabelJob(CCompileContext& ctx, int32_t number, const std::string& ejfFile) {
    ctx.msg.ReportStatus(6, "Processing data for Clabel");

    std::vector<std::string> entries;
    try {
        std::string text;
        std::string kind;
        const JobRead read = ReadJobFile(ejfFile, text, kind);
        // The second line under a refusal names the file and the cause; it counts no further.
        if (read == JobRead::CannotOpen || read == JobRead::NotAFile) {
            ctx.msg.ReportWarning(1, CMessageReporter::FormatResource(IDS_OPEN_FAILED, ejfFile));
            if (read == JobRead::NotAFile) {
                ctx.msg.ReportMessage(kMsgWarning, 1,
                                      "'" + ejfFile + "' is " + kind +
                                          ", not a file: give the label command the job file "
                                          "(.EJF) that the label program saved");
            }
            return 0;
        }
        if (read == JobRead::TooLarge) {
            ctx.msg.ReportFatal(5, "EJF input file too large");
            ctx.msg.ReportMessage(kMsgFatal, 5,
                                  "'" + ejfFile + "' is larger than " + kMaxJobText +
                                      ", which no label job is: give the label command the job "
                                      "file (.EJF) that the label program saved");
            return 0;
        }
        if (!CLabelJob::ReadEjfLines(text, entries)) {
            ctx.msg.ReportFatal(5, "EJF input file too large");
            return 0;
        }
    } catch (const std::bad_alloc&) {
        ctx.msg.ReportFatal(5, "EJF input file too large");
        return 0;
    }

    // "$M" references resolve against the messages the control holds now, in
    // table order.
    const CRecordTable<MessageRecord>& table = ctx.tables.Messages;
    CLabelJob::RewriteEntries(entries, [&table](std::string_view digits) {
        for (const MessageRecord& m : table) {
            if (std::to_string(m.number) == digits) return std::optional<std::string>(m.msg);
        }
        return std::optional<std::string>();
    });
    const std::vector<std::string> messages = CLabelJob::PackLabelLines(entries);

    const int32_t first = CLabelJob::FirstMessageNumber(number);
    const int32_t count =
        std::max<int32_t>(static_cast<int32_t>(messages.size()), CLabelJob::kMinMessages);
    for (int32_t k = 0; k < count; ++k) {
        const std::size_t index = static_cast<std::size_t>(k);
        // Numbers past the job's messages carry an empty line.
        const std::string text = (index < messages.size() ? messages[index] : "\\10") + "\n";
        const int32_t messageNumber = first + k;
        if (ctx.fireCLabelMessage) ctx.fireCLabelMessage(messageNumber, text);
        ctx.tables.AddMessage(std::to_string(messageNumber), text);
    }
    return 0;
}

}  // namespace wvcomp
