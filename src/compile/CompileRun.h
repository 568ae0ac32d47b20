#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "compile/CompileDiagnosis.h"
#include "compile/CompileLabelScan.h"

class BusyCursor;
class CNetList;
class CompilerControl;
class CompileTableFeed;
class CompilerFacade;

// One compile of the open document: a new compiler control, its options from the document,
// then the whole document fed to it table by table, ending with the totals. It shows its boxes
// through the prompter and reports its status text by signal; the compile window displays
// it, and every compile (menu, wizard, test compile) runs through it. The run never turns the
// event loop: the window paints each report as it comes.
//
// The compile kind is 0 for a normal compile and 1 for the customer edition's test compile,
// whose netlist collection has been reduced before: the manual code blocks are then looked up
// in the saved collection. The collection is put back at every end of the run and when the
// run goes.
class CompileRun final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Ended,    // the run went to its end (or failed): the window stays until OK
        Aborted,  // a box ended it early: the window closes
    };

    explicit CompileRun(int16_t compileType, QObject* parent = nullptr);
    ~CompileRun() override;
    CompileRun(const CompileRun&) = delete;
    CompileRun& operator=(const CompileRun&) = delete;

    int16_t CompileType() const { return compileType_; }

    // Makes the control and sets its options from the open document. False, after the
    // "Compilation Failed!" box, when no control can be made.
    bool Load();
    // Sends MAIN's shared tables to the control.
    void LoadMainDataTables();
    // The run, once: messages, label jobs, MAIN's tables, every netlist, the totals.
    Outcome Run();
    // Reads the error total (-1 when unknown), lets go of the control and puts the netlist
    // collection back.
    int32_t Release();

    // The control (null before Load, when it could not be made, and after Release).
    CompilerControl* Control() const { return control_.get(); }
    // Whether the run reached DoCompile and it answered 0 (a program was written).
    bool ProgramWritten() const { return programWritten_; }

signals:
    // A message for the end of the status box (which may leave it out once full).
    void StatusAppended(const QString& text);
    // The totals for the end of the status box, which always shows them.
    void TotalsAppended(const QString& text);
    // The status box's whole new text.
    void StatusReplaced(const QString& text);

private:
    void SetCompilerOptions();
    void OnStatusMessage(int stype, int level, const QString& msg);
    void OnCLabelMessage(int number, const QString& message);

    // The run's steps; each throws CompileRunError on a failed call or conversion.
    bool CheckSequenceNetlists() const;
    int32_t CompileNetlist(int n);
    void RewriteWireTable(CNetList& netlist);
    void AppendTotals();
    // The feed of the document's tables to the control.
    CompileTableFeed Feed();
    // Logs a failure that the run goes on after.
    void LogSkipped(const QString& what, const QString& description) const;

    int16_t compileType_;
    std::unique_ptr<CompilerControl> control_;
    std::unique_ptr<CompilerFacade> compiler_;
    std::unique_ptr<BusyCursor> busy_;  // the run's hourglass
    bool warningsOn_ = false;
    CompileLabelScan labels_;
    bool programWritten_ = false;
    // The second lines under the control's messages that do not say their cause.
    CompileDiagnosis diagnosis_;
};
