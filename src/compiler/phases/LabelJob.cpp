// DoCLabel: one label job file into messages numbered from 80 (PLABEL) or 100
// (PLABEL2).
#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "compiler/CCompileContext.h"
#include "compiler/CLabelJob.h"
#include "compiler/CompilePhases.h"
#include "compiler/CompileText.h"
#include "stdfile/RegularFileReader.h"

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

}  // namespace

int32_t ConvertLabelJob(CCompileContext& ctx, int32_t number, const std::string& ejfFile) {
    ctx.msg.ReportStatus(6, "Processing data for Clabel");

    std::vector<std::string> entries;
    try {
        std::string text;
        RegularFileReader reader(kMaxJobBytes);
        using Read = RegularFileReader::Result;
        const Read read = reader.Read(FindJobFile(ejfFile).string(), text);
        // The second line under a refusal names the file and the cause; it counts no further.
        if (read == Read::CannotOpen || read == Read::NotAFile) {
            ctx.msg.ReportWarning(1, CMessageReporter::FormatResource(IDS_OPEN_FAILED, ejfFile));
            if (read == Read::NotAFile) {
                ctx.msg.ReportMessage(kMsgWarning, 1,
                                      "'" + ejfFile + "' is " + reader.Kind() +
                                          ", not a file: give the label command the job file "
                                          "(.EJF) that the label program saved");
            }
            return 0;
        }
        if (read == Read::TooLarge) {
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
