#pragma once

// The compiler control: its properties, its methods and its two events. The dispatch layer
// (WVCompDispatch.cpp) maps dispatch ids onto these members.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "compiler/CCompileContext.h"
#include "compiler/CCompileState.h"
#include "compiler/CCompileTables.h"
#include "compiler/CControlProperties.h"
#include "compiler/CMessageReporter.h"
#include "compiler/CPhaseState.h"

namespace wvcomp {

class CWVCompCtrl {
public:
    using LabelHandler = std::function<void(int32_t number, const std::string& message)>;
    // Shows a message box through the host; answers the button pressed.
    using MessageBoxHandler =
        std::function<int32_t(const std::string& text, const std::string& title, uint32_t style)>;

    CWVCompCtrl();
    ~CWVCompCtrl();
    CWVCompCtrl(const CWVCompCtrl&) = delete;
    CWVCompCtrl& operator=(const CWVCompCtrl&) = delete;

    // Events and the site.
    void SetStatusHandler(CMessageReporter::EventHandler handler);
    void SetLabelHandler(LabelHandler handler) { onLabel_ = std::move(handler); }
    void SetMessageBoxHandler(MessageBoxHandler handler) { onMessageBox_ = std::move(handler); }

    // Properties.
    CControlProperties& Props() { return props_; }
    CMessageReporter& Messages() { return msg_; }
    bool GetSequentialBuild() const { return props_.SequentialBuild; }
    void SetSequentialBuild(int32_t value) { props_.SequentialBuild = value != 0; }

    // Methods.
    void CompileTest();
    void AboutBox();
    void Reset();
    void LoadOptions();
    void ResetNetList();
    int32_t DoCompileNetlist(std::string_view netName);
    int32_t DoCompile();
    std::string GetCircuit(int32_t position);
    int32_t DoCLabel(int32_t number, std::string_view ejfFile);

    // True while DoCompile, DoCompileNetlist, DoCLabel or CompileTest runs: an event handler
    // must not change the tables under the running phase (the dispatch layer refuses).
    bool Running() const { return running_ > 0; }

    // The Add* methods fill the tables.
    CCompileTables& Tables() { return tables_; }
    CCompileState& State() { return state_; }
    CCompileContext& Context() { return ctx_; }

private:
    void InitCompileState();
    int RunCompilePhases();
    void ReleaseAfterCompile();

    CControlProperties props_;
    CMessageReporter msg_;
    CCompileTables tables_;
    CCompileState state_;
    CPhaseState phases_;
    CCompileContext ctx_;
    LabelHandler onLabel_;
    MessageBoxHandler onMessageBox_;
    int running_ = 0;
    // Counts a run for its scope.
    class RunScope;
};

}  // namespace wvcomp
