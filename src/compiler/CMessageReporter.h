#pragma once

// The one report routine of the control. Every message gets a type and a level, counts into
// the totals, may fire the StatusMessage event and may be written to the two diagnostic files;
// each outlet filters by a mask of kind bits.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/CDiagnosticFile.h"
#include "compiler/CompileRecords.h"
#include "compiler/RecordTable.h"

namespace wvcomp {

enum MessageType : int16_t {
    kMsgStatus = 1,
    kMsgWarning = 2,
    kMsgError = 3,
    kMsgFatal = 4,  // no name of its own: "UNDEFINED TYPE"
    kMsgUser = 5,
    kMsgDebug = 6,
};

// Level of out-of-memory errors.
constexpr int16_t kLevelOutOfMemory = 999;

// String table of the control.
enum ResourceId : int {
    IDS_CONTROL_NAME = 1,
    IDS_PROPPAGE_NAME = 2,
    IDS_PROPPAGE_CAPTION = 200,
    IDS_OPEN_FAILED = 201,
    IDS_PROCESSING = 202,
    IDS_BIMG = 203,
    IDS_COLOR_OUTPUT = 204,
    IDS_PARAMETER_OUTPUT = 205,
    IDS_ERRORS_IN = 206,
    IDS_CONNECTOR_SWITCHES = 207,
    IDS_UNCONNECTED_PINS = 208,
    IDS_COLORS_NOT_FOUND = 209,
};

class CMessageReporter {
public:
    // Fired for StatusMessage(type, level, line); the line has no line end.
    using EventHandler = std::function<void(int16_t type, int16_t level, const std::string& line)>;

    CMessageReporter() = default;
    ~CMessageReporter();
    CMessageReporter(const CMessageReporter&) = delete;
    CMessageReporter& operator=(const CMessageReporter&) = delete;

    // Message state (properties of the control).
    bool EventsEnabled = true;
    int32_t EventsMask = -1;
    bool DiagFile1Enabled = true;
    bool DiagFile2Enabled = true;
    int32_t DiagFile1Mask = -1;
    int32_t DiagFile2Mask = kDefaultDiagFile2Mask;
    std::string DiagFile1Name;
    std::string DiagFile2Name;
    int32_t TotalWarnings = 0;
    int32_t TotalErrors = 0;

    static constexpr int32_t kDefaultDiagFile2Mask = 0x28021084;

    void SetEventHandler(EventHandler handler) { onStatus_ = std::move(handler); }

    static uint32_t KindBit(int16_t type, int16_t level);
    static const char* TypeName(int16_t type);

    // Counts WARNING, ERROR and type 4 first, then routes the message.
    void Report(int16_t type, int16_t level, const std::string& text);
    void ReportStatus(int16_t level, const std::string& text) { Report(kMsgStatus, level, text); }
    void ReportWarning(int16_t level, const std::string& text) { Report(kMsgWarning, level, text); }
    void ReportError(int16_t level, const std::string& text) { Report(kMsgError, level, text); }
    void ReportFatal(int16_t level, const std::string& text) { Report(kMsgFatal, level, text); }
    void ReportUser(int16_t level, const std::string& text) { Report(kMsgUser, level, text); }
    void ReportDebug(int16_t level, const std::string& text) { Report(kMsgDebug, level, text); }

    // Routes without counting: the event, file 1, file 2.
    void ReportMessage(int16_t type, int16_t level, const std::string& text);

    // Opens the files (a file that cannot be created is dropped for the run) and reports the
    // START COMPILE line.
    void StartDiagnostics();
    // Says which diagnostic file was dropped, once: at the start of the compile, when the host
    // listens. Each counts as an error (the compile then makes no program), whether the system
    // would not create it or something other than a regular file stands in its place.
    void ReportRefusedFiles();
    // The line under a refusal of `path`, at which stands `kind` ("a symbolic link"...) where
    // the compile would write `what`.
    void ReportInTheWay(int16_t type, int16_t level, const std::string& path,
                        const std::string& kind, const std::string& what);
    // Reports the END COMPILE line and closes the files; nothing when not started. A file the
    // system refused a write to then counts as an error, and the line under it says that what
    // it was to hold is lost, and why.
    void EndDiagnostics();

    void DumpStringList(const std::vector<std::string>& list, const std::string& label);
    void DumpColorTable(const CRecordTable<ColorRecord>& colors);

    static std::string LoadResourceString(int id);
    // The text of `id` with its placeholder filled by the text of `argId`.
    static std::string FormatResourceMessage(int id, int argId);
    // The text of `id` with its placeholder filled by `arg`.
    static std::string FormatResource(int id, const std::string& arg);

private:
    static std::string ClockText();
    // Opens one diagnostic file for the run, or drops it (enabled set false) and keeps why.
    void OpenFile(CDiagnosticFile& file, const std::string& path, bool& enabled);
    // The counted line and the line under it for a diagnostic file the system refused.
    void ReportLost(const std::string& path, int error, bool opening);
    void CloseFiles();

    EventHandler onStatus_;
    CDiagnosticFile file1_;  // complete whatever ends the program
    CDiagnosticFile file2_;
    bool open_ = false;
    // The files dropped by StartDiagnostics for what stands at their names: path, kind.
    std::vector<std::pair<std::string, std::string>> refused_;
    // The files StartDiagnostics could not create: path, the system's error number.
    std::vector<std::pair<std::string, int>> uncreated_;
};

}  // namespace wvcomp
