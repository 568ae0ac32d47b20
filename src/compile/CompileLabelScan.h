#pragma once

#include <QString>
#include <cstdint>

#include "platform/Expected.h"
#include "platform/SystemPath.h"

class CompileSource;
class CompilerFacade;
class ICompileDecisions;
class UserFolders;

// The label commands of a compile: the PLABEL and PLABEL2 commands of the sequence table name a
// label job in the label folder, which the control reads into the 20 label rows of its kind;
// when the job is missing, the labels of the previous session are used if the caller's decision
// says so.
class CompileLabelScan {
public:
    // One label scan (1 PLABEL, 2 PLABEL2), of the jobs in the labels folder of `folders`; false,
    // after its message (told to `decisions`) or a "no" of `decisions`, when the run ends early;
    // the failure of a call the control refused, which ends the run at its box.
    Expected<bool> Scan(int kind, CompilerFacade& compiler, const CompileSource& source,
                        const UserFolders& folders, ICompileDecisions& decisions);
    // What the scan of each kind found: 0 no command, 1 labels read from the job, 2 the labels
    // of the previous session kept.
    int16_t PLabelState() const { return m_nPLabelState; }
    int16_t PLabel2State() const { return m_nPLabel2State; }
    // A label message of the control, taken into the rows of the scan in progress (MAIN's
    // Message table of the source's document).
    void TakeMessage(const CompileSource& source, int number, const QString& message);
    // The run failed: no scan is in progress any more.
    void Stop() {
        labelScan_ = 0;
        jobFile_ = SystemPath();
    }
    // The job file the control is reading now ("" while it reads none).
    const SystemPath& JobInProgress() const { return jobFile_; }

private:
    int16_t m_nPLabelState = 0;
    int16_t m_nPLabel2State = 0;
    int labelScan_ = 0;  // the label scan in progress: 1 PLABEL, 2 PLABEL2, 0 none
    SystemPath jobFile_;
};
