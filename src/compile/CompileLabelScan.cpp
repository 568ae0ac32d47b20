#include "compile/CompileLabelScan.h"

#include <QRegularExpression>
#include <QStringList>

#include "compile/CompileSource.h"
#include "compile/CompilerFacade.h"
#include "compile/ICompileDecisions.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/UserFolders.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"
#include "stdfile/FileKind.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The message before the run ends early, told to the caller's decisions.
void Abort(ICompileDecisions& decisions, const QString& text, const QString& title) {
    MessageReport told;
    told.Tell(text, MsgIcon::Critical, title);
    decisions.Tell(told);
}

// The job file of a label command below the label folder: "\" and "/" both separate
// sub-folders, each level found without regard to case. An absolute name or one that climbs
// out (..) counts as missing.
SystemPath FindJobFile(const SystemPath& folder, const QString& job) {
    if (job.isEmpty() || job.startsWith(u'/') || job.startsWith(u'\\') ||
        (job.size() > 1 && job.at(1) == u':')) {
        return SystemPath();
    }
    QStringList parts = job.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    SystemPath path = folder;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String("..")) return SystemPath();
        if (part.isEmpty() || part == QLatin1String(".")) {
            if (i + 1 == parts.size()) return SystemPath();
            continue;
        }
        const bool last = i + 1 == parts.size();
        path = Paths::FindFileNoCase(path, last ? part + QStringLiteral(".EJF") : part);
        if (path.IsEmpty()) return SystemPath();
    }
    // The folder's own entry, as the listing found it.
    return path;
}

// Where a label job was looked for, and what the user can do.
QString MissingJobCause(const SystemPath& folder, const QString& job) {
    return QStringLiteral(
               "There is no file %1.EJF in the label folder %2: put the label job "
               "there, or choose its folder as the Label File Location in the "
               "settings.")
        .arg(job, folder.Shown());
}

// What stands in the place of a label job instead of a file, and what the user can do.
QString NotAJobCause(const SystemPath& path) {
    return QStringLiteral(
               "%1 is %2, not a label job file. Put the label job (.EJF) that the label "
               "program saved in its place, or choose the job's folder as the Label File "
               "Location in the settings.")
        .arg(path.Shown(), QString::fromStdString(FileKindAt(path.StdString())));
}

}  // namespace

Expected<bool> CompileLabelScan::Scan(int kind, CompilerFacade& compiler,
                                      const CompileSource& source, const UserFolders& folders,
                                      ICompileDecisions& decisions) {
    const bool first = kind == 1;
    const QString keyword = first ? QStringLiteral("PLABEL") : QStringLiteral("PLABEL2");
    const int low = first ? 80 : 100;
    const int high = first ? 100 : 120;
    int16_t& state = first ? m_nPLabelState : m_nPLabel2State;
    // The labels are kept in the document's Message table; the messages and the sequence are
    // read as the compile reads them.
    CMessageTable& own = *source.Main()->MessageTable;
    RecordArray& labels = first ? own.plabelarray : own.plabel2array;
    const CMessageTable& messages = *source.MainTable<CMessageTable>();
    const RecordArray& sequence = source.MainTable<CSequenceTable>()->gridarray;
    const SystemPath& folder = folders.Path(UserFolders::Labels);

    state = 0;
    bool asked = false;
    QString previous;
    for (int row = 1; row <= sequence.RowCount(); ++row) {
        if (NullToString(sequence.At(row, CSequenceTable::colCommand)) != keyword) continue;
        const QString job = NullToString(sequence.At(row, CSequenceTable::colParameter));
        if (state > 0 && job != previous) {
            Abort(decisions,
                  QStringLiteral("Multiple %1 commands in sequence table. ").arg(keyword) + kCrLf +
                      QStringLiteral("Each %1 must refer to same '.ejf' file!").arg(keyword),
                  QStringLiteral("Compile Aborted"));
            return false;
        }
        for (int m = 1; m <= messages.gridarray.RowCount(); ++m) {
            const Variant& number = messages.gridarray.At(m, CMessageTable::colNumber);
            if (!number.IsNumeric() || number.IsEmpty()) continue;
            const double value = number.ToDouble();
            if (value >= low && value < high) {
                Abort(decisions,
                      first ? QStringLiteral("When using PLABEL commands, no message ID's can "
                                             "have a value between 80 and 100")
                            : QStringLiteral("When using PLABEL2 commands, no message ID's can "
                                             "have a value between 100 and 119"),
                      QStringLiteral("Compile Aborted"));
                return false;
            }
        }
        const SystemPath path = FindJobFile(folder, job);
        // A folder, a pipe or a device of the job's name is not read: nothing waits on it.
        const bool found = IsFileAt(path);
        if (found) {
            labels.Clear();
            labels.ReDim(20, CMessageTable::kColumns);
            labelScan_ = kind;
            jobFile_ = path;
            if (const Expected<int32_t> read = compiler.DoCLabel(kind, path); !read) {
                return read.Error();
            }
            labelScan_ = 0;
            jobFile_ = SystemPath();
            state = 1;
        } else {
            const QString title =
                (job + QStringLiteral(".ejf")).toUpper() + QStringLiteral(" File Not Found!");
            QString text = QStringLiteral("A %1 command in the Sequence Table ").arg(keyword) +
                           kCrLf + QStringLiteral(" referenced the ") + job +
                           QStringLiteral(".ejf file.");
            // Something of that name that is no file is named wherever the box stands.
            if (!path.IsEmpty()) text += kCrLf + NotAJobCause(path);
            if (labels.RowCount() == 0) {
                Abort(decisions,
                      text + (path.IsEmpty() ? kCrLf + MissingJobCause(folder, job) : QString()),
                      title);
                return false;
            }
            if (!asked) {
                asked = true;
                if (!decisions.UsePreviousLabels(title, text)) return false;
            }
            state = 2;
        }
        previous = job;
    }
    return true;
}

void CompileLabelScan::TakeMessage(const CompileSource& source, int number,
                                   const QString& message) {
    const std::shared_ptr<CNetList> main = source.Main();
    CMessageTable* messages = CTable::LiveTable<CMessageTable>(main.get());
    if (!messages) return;
    // The rows of the scan in progress only; a number outside its 20 rows is dropped here
    // (the control keeps the message for the compile).
    if (labelScan_ == 1 && number >= 80 && number < 100) {
        messages->AddPLabelRecord_V1(int16_t(number - 79), int16_t(number), message, 0, 0);
    } else if (labelScan_ == 2 && number >= 100 && number < 120) {
        messages->AddPLabel2Record_V1(int16_t(number - 99), int16_t(number), message, 0, 0);
    }
}
