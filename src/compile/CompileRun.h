#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "compile/CompileContext.h"
#include "compile/CompileDiagnosis.h"
#include "compile/CompileLabelScan.h"
#include "compile/CompileSource.h"
#include "platform/Expected.h"
#include "platform/SystemPath.h"

class CNetList;
class CompilerControl;
class CompilerLibraries;
class CompileTableFeed;
class CompilerFacade;
class ICompileDecisions;

// One compile of what its source reads (CompileSource: a document, or a test compile's
// prepared MAIN and chosen netlists): a new compiler control, its options from the document,
// then the source fed to it table by table, ending with the totals. It shows no box: what it has
// to tell or ask goes to the caller's decisions (ICompileDecisions); it reports its status text
// by signal; the compile window displays it, and
// every compile (menu, wizard, test compile) runs through it. The run never turns the event
// loop: the window paints each report as it comes. The manual code blocks a sequence names are
// looked up among all of the document's netlists.
class CompileRun final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Ended,    // the run went to its end (or failed): the window stays until OK
        Aborted,  // a box ended it early: the window closes
    };

    // Its control loads its library through `libraries` (the session's); it compiles `source`
    // with what `context` hands it of the session. Both outlive the run.
    CompileRun(CompileSource source, CompilerLibraries& libraries, const CompileContext& context,
               QObject* parent = nullptr);
    ~CompileRun() override;
    CompileRun(const CompileRun&) = delete;
    CompileRun& operator=(const CompileRun&) = delete;

    CompileKind Kind() const { return source_.Kind(); }
    // What the run compiles.
    const CompileSource& Source() const { return source_; }

    // Makes the control (a child of the run, named WVComp) and sets its options from the
    // source's document. False, after the "Compilation Failed!" message told to `decisions`,
    // when no control can be made.
    bool Load(ICompileDecisions& decisions);
    // Sends MAIN's shared tables to the control; a failed call or conversion is the failure.
    Expected<void> LoadMainDataTables();
    // The run, once: messages, label jobs, MAIN's tables, every netlist, the totals. What the
    // run cannot decide itself, `decisions` answers (the control's boxes too); what it has to
    // tell goes to `decisions` as it arises.
    Outcome Run(ICompileDecisions& decisions);
    // Reads the error total (-1 when unknown) and lets go of the control.
    int32_t Release();

    // Whether the run reached DoCompile and it answered 0 (a program was written).
    bool ProgramWritten() const { return programWritten_; }
    // The diagnostics file the compiler writes beside the program (empty while not known).
    SystemPath DiagnosticsFile() const;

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

    // The run's steps; each answers the failure of a call or conversion, which ends the run.
    Expected<void> RunSteps(ICompileDecisions& decisions, Outcome& outcome);
    // The netlists the sequence tests that the source lacks, each once, in sequence order;
    // `empty` gets the rows that name no netlist at all (an empty parameter).
    Expected<QStringList> CheckSequenceNetlists(QStringList* empty) const;
    Expected<int32_t> CompileNetlist(int n);
    Expected<void> RewriteWireTable(CNetList& netlist);
    Expected<void> AppendTotals();
    // The program written goes again when the run counted an error (or could not tell).
    void DropProgramAfterErrors();
    void DropProgram();
    // The program a run with no error wrote becomes the document's known program.
    void KnowProgramWritten();
    // The feed of the source's tables to the control.
    CompileTableFeed Feed();
    // Logs a failure that the run goes on after.
    void LogSkipped(const QString& what, const QString& description) const;
    // Logs `done`'s failure, if it failed, as one the run goes on after; true when it did not.
    template <class T>
    bool LogIfSkipped(const QString& what, const Expected<T>& done) const;

    CompileSource source_;
    CompilerLibraries& libraries_;
    CompileContext context_;
    std::unique_ptr<CompilerControl> control_;
    std::unique_ptr<CompilerFacade> compiler_;
    bool warningsOn_ = false;
    // The warning about a program label the analyzer cannot show as it is ("" for none),
    // shown whether or not the compiler's warnings are.
    QString labelWarning_;
    CompileLabelScan labels_;
    bool programWritten_ = false;
    // Where the control writes the program.
    SystemPath programFile_;
    // The second lines under the control's messages that do not say their cause.
    CompileDiagnosis diagnosis_;
};
