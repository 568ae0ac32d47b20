/*
 * Routes every compile message to up to three outlets: the host's StatusMessage handler and two
 * diagnostic files. Each outlet is filtered by its enabled flag and by a mask tested against the
 * kind bit from KindBit. Report counts warnings and errors into the totals and then hands the
 * message to ReportMessage. The lines that explain a lost file call ReportMessage directly, so
 * each loss counts once. StartDiagnostics opens the files and keeps why any was dropped,
 * ReportRefusedFiles reports those drops, and EndDiagnostics closes the files and reports any the
 * system refused a write to.
 */
#include "compiler/CMessageReporter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "compiler/CompileClock.h"
#include "compiler/CompileText.h"
#include "stdfile/FileSizeLimit.h"

namespace wvcomp {

// Closes both files when the host never called EndDiagnostics.
CMessageReporter::~CMessageReporter() { CloseFiles(); }

// Each type and level pair gets one bit of a 32-bit mask. Error level 1 gives shift 5*3+1-6 = 10,
// bit 0x400, and status level 1 gives bit 0. An out-of-memory error (level 999) gives 1008 & 31 =
// 16, the same bit as error level 7.
uint32_t CMessageReporter::KindBit(int16_t type, int16_t level) {
    // Only the low five bits of a shift count are used: counts wrap at 32.
    int shift = (5 * int{type} + int{level} - 6) & 31;
    return uint32_t{1} << shift;
}

// Any type without a case, kMsgFatal included, gets the default name; the name only heads the
// routed line.
const char* CMessageReporter::TypeName(int16_t type) {
    switch (type) {
        case kMsgStatus:
            return "STATUS";
        case kMsgWarning:
            return "WARNING";
        case kMsgError:
            return "ERROR";
        case kMsgUser:
            return "USER";
        case kMsgDebug:
            return "DEBUG";
        default:
            return "UNDEFINED TYPE";
    }
}

void CMessageReporter::Report(int16_t type, int16_t level, const std::string& text) {
    // The totals are writable by the host: they stop at the largest count instead of wrapping.
    auto count = [](int32_t& total) {
        if (total < std::numeric_limits<int32_t>::max()) ++total;
    };
    // Status, user and debug messages pass through uncounted.
    if (type == kMsgWarning) {
        count(TotalWarnings);
    } else if (type == kMsgError || type == kMsgFatal) {
        count(TotalErrors);
    }
    ReportMessage(type, level, text);
}

void CMessageReporter::ReportMessage(int16_t type, int16_t level, const std::string& text) {
    // Casting the signed masks to unsigned lets -1 select every kind.
    const uint32_t bit = KindBit(type, level);
    std::string line = TypeName(type);
    line += " - ";
    line += text;
    // The handler gets the line before the CR LF below is added, and it runs only when events are
    // enabled, the mask has the bit and a handler is set.
    if (EventsEnabled && (static_cast<uint32_t>(EventsMask) & bit) && onStatus_) {
        // Copy the handler: a host handler may replace it while it runs.
        EventHandler handler = onStatus_;
        handler(type, level, line);
    }
    line += "\r\n";
    // IsOpen skips a file dropped by OpenFile or closed by CloseFiles, so messages after
    // EndDiagnostics reach the host only.
    if (file1_.IsOpen() && DiagFile1Enabled && (static_cast<uint32_t>(DiagFile1Mask) & bit)) {
        file1_.Write(line);
    }
    if (file2_.IsOpen() && DiagFile2Enabled && (static_cast<uint32_t>(DiagFile2Mask) & bit)) {
        file2_.Write(line);
    }
}

std::string CMessageReporter::ClockText() {
    std::tm t = LocalNow();
    char buf[64];
    // strftime answers 0 when the text does not fit, which gives an empty string here.
    size_t n = std::strftime(buf, sizeof buf, "%m/%d/%Y  %I:%M:%S", &t);
    return std::string(buf, n);
}

void CMessageReporter::OpenFile(CDiagnosticFile& file, const std::string& path, bool& enabled) {
    // A disabled file is left alone. On failure the public flag itself is cleared, so later runs
    // skip the file until the host sets it again.
    if (!enabled) return;
    std::string inTheWay;
    if (file.Open(path, &inTheWay)) return;
    enabled = false;
    // A non-empty inTheWay from Open marks a refusal for what stands at the path; otherwise the
    // file's system error is kept.
    if (!inTheWay.empty()) {
        refused_.emplace_back(path, inTheWay);
    } else {
        uncreated_.emplace_back(path, file.Error());
    }
}

void CMessageReporter::StartDiagnostics() {
    // Closing earlier files and clearing the drop lists first means each run reports only its own
    // drops. The START line that follows reaches every outlet whose mask has the debug level 1
    // bit, including the files just opened.
    CloseFiles();
    refused_.clear();
    uncreated_.clear();
    OpenFile(file1_, DiagFile1Name, DiagFile1Enabled);
    OpenFile(file2_, DiagFile2Name, DiagFile2Enabled);
    open_ = true;
    ReportDebug(1, StrFormat("***** START COMPILE (%s) *****", ClockText().c_str()));
}

void CMessageReporter::ReportRefusedFiles() {
    // A file left unwritten is an error, whatever stands in its place: a compile that kept no
    // diagnostics never ends as one without errors.
    for (const auto& [path, kind] : refused_) {
        // ReportError counts the refusal; the explanation goes uncounted through ReportInTheWay.
        ReportError(1, FormatResource(IDS_OPEN_FAILED, path));
        ReportInTheWay(kMsgError, 1, path, kind, "no diagnostic file");
    }
    // Cleared after reporting, so a second call repeats nothing.
    refused_.clear();
    for (const auto& [path, error] : uncreated_) ReportLost(path, error, true);
    uncreated_.clear();
}

void CMessageReporter::ReportLost(const std::string& path, int error, bool opening) {
    // Error 0 reads as "unknown reason".
    const std::string reason = error ? std::system_category().message(error) : "unknown reason";
    std::string advice = "Check the disk that holds it, then compile again.";
    if (error == ENOSPC || error == EDQUOT) {
        advice = "Free some space on the disk that holds it, then compile again.";
    } else if (error == EFBIG) {
        // The size limit holds in every folder: the disk is not to blame.
        const std::string limit = FileSizeLimitText();
        advice = limit.empty() ? "The disk that holds it takes no file that large: save the "
                                 "document on another disk (File > Save As), then compile again."
                               : limit +
                                     " Start the program without that limit, then compile "
                                     "again.";
    }
    if (opening && (error == EACCES || error == EPERM || error == EROFS)) {
        ReportError(1, FormatResource(IDS_OPEN_FAILED, path));
        // The folder comes from the path: "/data/run.log" gives "/data", "run.log" gives ".",
        // "/run.log" gives "/". The folder is blamed when the file system is read-only or the
        // folder is not writable, otherwise the file itself.
        const std::string::size_type slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : path.substr(0, slash);
        // Uncounted: the line above counted the loss.
        if (error == EROFS || ::access(folder.c_str(), W_OK) != 0) {
            ReportMessage(kMsgError, 1,
                          "'" + path + "' could not be made (" + reason + "): the folder " +
                              folder +
                              " is read-only for you, so the compile kept no diagnostics and "
                              "wrote no program there. Save the document in a folder you may "
                              "write to (File > Save As), then compile again.");
        } else {
            ReportMessage(kMsgError, 1,
                          "'" + path + "' could not be made (" + reason +
                              "): the file is read-only for you, so the compile's diagnostics "
                              "were not kept in it. Remove the file or let yourself write to "
                              "it, then compile again.");
        }
        return;
    }
    if (opening) {
        ReportError(1, FormatResource(IDS_OPEN_FAILED, path));
        // Uncounted: the line above counted the loss.
        ReportMessage(kMsgError, 1,
                      "'" + path + "' could not be made (" + reason +
                          "): the compile's diagnostics were not kept in it. " + advice);
    } else {
        // The write-failure case, reached from EndDiagnostics with opening false.
        ReportError(1, "Could not write file:  '" + path + "'");
        ReportMessage(kMsgError, 1,
                      "'" + path + "' is incomplete: the system refused a write to it (" + reason +
                          "), and the compile's diagnostics from then on are lost. " + advice);
    }
}

void CMessageReporter::ReportInTheWay(int16_t type, int16_t level, const std::string& path,
                                      const std::string& kind, const std::string& what) {
    // Uncounted: the line above counted the refusal.
    ReportMessage(type, level,
                  "'" + path + "' is " + kind + ", not a file of its own: the compile left it " +
                      "alone and wrote " + what + ". Remove or rename it, then compile again.");
}

void CMessageReporter::EndDiagnostics() {
    if (!open_) return;
    // Written before closing, so the END line lands in the files too.
    ReportDebug(1, StrFormat("***** END COMPILE (%s) *****", ClockText().c_str()));
    CDiagnosticFile* const files[] = {&file1_, &file2_};
    // Taken before CloseFiles, so only files in use this run are checked for a write error.
    bool wasOpen[] = {file1_.IsOpen(), file2_.IsOpen()};
    CloseFiles();
    open_ = false;
    // The files are closed: these lines go to the host only.
    for (int i = 0; i < 2; ++i) {
        if (wasOpen[i] && files[i]->Error() != 0) {
            ReportLost(files[i]->Path(), files[i]->Error(), false);
        }
    }
}

void CMessageReporter::CloseFiles() {
    file1_.Close();
    file2_.Close();
}

void CMessageReporter::DumpStringList(const std::vector<std::string>& list,
                                      const std::string& label) {
    // Dump lines are user messages at level 5, kind bit 5*5+5-6 = 24, headed by an empty line.
    ReportUser(5, "");
    ReportUser(5, "*** DUMPING FILE DATA:  " + label + " ***");
    for (const std::string& line : list) ReportUser(5, line);
    ReportUser(5, "*** END FILE DATA:  " + label + " ***");
}

void CMessageReporter::DumpColorTable(const CRecordTable<ColorRecord>& colors) {
    ReportUser(5, "");
    ReportUser(5, "*** DUMPING FILE DATA:  COL ***");
    for (const ColorRecord& c : colors) {
        ReportUser(5, StrFormat("%s %d", c.colorText.c_str(), int{c.number}));
    }
    ReportUser(5, "*** END FILE DATA:  COL ***");
}

std::string CMessageReporter::LoadResourceString(int id) {
    switch (id) {
        case IDS_CONTROL_NAME:
            return "VORN Compiler Control";
        case IDS_PROPPAGE_NAME:
            return "VORN Compiler Property Page";
        case IDS_PROPPAGE_CAPTION:
            return "General";
        case IDS_OPEN_FAILED:
            return "Could not open file:  '%s'";
        case IDS_PROCESSING:
            return "Data is being processed for %s";
        case IDS_BIMG:
            return "Bimg";
        case IDS_COLOR_OUTPUT:
            return "Color Output";
        case IDS_PARAMETER_OUTPUT:
            return "Parameter Output";
        case IDS_ERRORS_IN:
            return "Errors occurred in processing data for %s";
        case IDS_CONNECTOR_SWITCHES:
            return "Connector Switches";
        case IDS_UNCONNECTED_PINS:
            return "Unconnected Pins";
        case IDS_COLORS_NOT_FOUND:
            return "Colors not found";
        default:
            // Unknown ids give an empty string, and FormatResource then returns it unchanged.
            return "";
    }
}

std::string CMessageReporter::FormatResource(int id, const std::string& arg) {
    // The placeholder is filled by plain replacement: the argument is never used as a format.
    std::string text = LoadResourceString(id);
    // Only the first "%s" is replaced; a text without one comes back as it is.
    size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, arg);
    return text;
}

std::string CMessageReporter::FormatResourceMessage(int id, int argId) {
    // FormatResourceMessage(IDS_ERRORS_IN, IDS_BIMG) gives "Errors occurred in processing data for
    // Bimg".
    return FormatResource(id, LoadResourceString(argId));
}

}  // namespace wvcomp
