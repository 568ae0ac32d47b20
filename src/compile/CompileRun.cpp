#include "compile/CompileRun.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>
#include <vector>

#include "compile/CompileTableFeed.h"
#include "compile/CompilerControl.h"
#include "compile/CompilerFacade.h"
#include "compile/ICompileDecisions.h"
#include "document/SupportFiles.h"
#include "document/modProgramFile.h"
#include "model/CCodeTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/SequenceCommandType.h"
#include "model/TableDescription.h"
#include "model/modSequenceNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

const QString kFailed = QStringLiteral("Compilation Failed!");
const QString kCrLf = QStringLiteral("\r\n");

// The kind bits of the lines the window shows: WARNING of levels 1 to 3, cleared when warnings
// are off, and ERROR and type 4 of every level, since each of those counts into the errors the
// window ends with and may be the only line that says why. STATUS, USER and DEBUG lines and
// warnings of levels 4 and 5 stay in the diagnostic file.
constexpr int32_t kWarningBits = 0xE0;
constexpr int32_t kErrorBits = 0x7C00;
constexpr int32_t kFatalBits = 0xF8000;
constexpr int32_t kEventsMask = kWarningBits | kErrorBits | kFatalBits;

// The warning for a program label the analyzer cannot show as it is: it shows a "?" for every
// letter beyond plain ASCII (the top bit of a byte ends its texts). "" for a label it shows.
QString LabelWarning(const QString& label) {
    QString shown = label;
    for (QChar& ch : shown) {
        if (ch.unicode() >= 0x80) ch = u'?';
    }
    if (shown == label) return QString();
    return QStringLiteral(
               "WARNING - The program label \"%1\" holds letters the analyzer cannot show: it "
               "will show \"%2\".\n    The label is the document's name up to its first blank; "
               "save the document under a name of the letters A to Z, digits and plain signs to "
               "have it shown as it is.\n")
        .arg(label, shown);
}

// Removes a program file of an earlier run. A folder the user may not write keeps it: it is then
// no program of this copy's (Document::Program) and is never sent nor saved.
void RemoveProgramFile(const FileAccess& access, const SystemPath& file) {
    if (access.Denied(file.Absolute().Parent(), FileAccess::Mode::Write)) {
        return;
    }
    DeleteFileIfExists(file);
}

}  // namespace

CompileRun::CompileRun(CompileSource source, CompilerLibraries& libraries,
                       const CompileContext& context, QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      libraries_(libraries),
      context_(context),
      diagnosis_(context.files) {
    diagnosis_.SetSource(&source_);
}

CompileRun::~CompileRun() {
    compiler_.reset();
    control_.reset();
}

template <class T>
bool CompileRun::LogIfSkipped(const QString& what, const Expected<T>& done) const {
    if (!done) LogSkipped(what, done.Error().Message());
    return done.Ok();
}

bool CompileRun::Load(ICompileDecisions& decisions) {
    // A child of the run, named as the compile window names its control.
    control_ = std::make_unique<CompilerControl>(libraries_, this);
    control_->setObjectName(QStringLiteral("WVComp"));
    connect(control_.get(), &CompilerControl::StatusMessage, this, &CompileRun::OnStatusMessage);
    connect(control_.get(), &CompilerControl::CLabelMessage, this, &CompileRun::OnCLabelMessage);
    compiler_ = std::make_unique<CompilerFacade>(*control_);
    if (const Expected<void> created = control_->Create(); !created) {
        MessageReport told;
        told.Tell(kFailed + kCrLf + created.Error().Message(), MsgIcon::Exclamation);
        decisions.Tell(told);
        compiler_.reset();
        control_.reset();
        return false;
    }
    LogIfSkipped(QStringLiteral("EventsEnabled"), compiler_->SetEventsEnabled(false));
    SetCompilerOptions();
    return true;
}

int32_t CompileRun::Release() {
    int32_t errors = -1;
    if (compiler_) {
        const Expected<int32_t> total = compiler_->TotalErrors();
        if (LogIfSkipped(QStringLiteral("TotalErrors"), total)) errors = *total;
    }
    compiler_.reset();
    control_.reset();
    return errors;
}

void CompileRun::LogSkipped(const QString& what, const QString& description) const {
    source_.Compiled().Announcer().Notice(DocumentNotice::DebugLine(
        QStringLiteral("Compile: %1 left out: %2").arg(what, description)));
}

CompileTableFeed CompileRun::Feed() {
    return CompileTableFeed(
        *compiler_, source_,
        [this](const QString& what, const QString& description) { LogSkipped(what, description); });
}

void CompileRun::SetCompilerOptions() {
    Document& document = source_.Compiled();
    const QString path = document.DocumentPath().Text();
    CParamList& params = document.ParamList();
    CompilerFacade& c = *compiler_;
    // Each step goes on when one fails.
    auto step = [this](const Expected<void>& done) {
        LogIfSkipped(QStringLiteral("An option"), done);
    };
    step(c.SetProgramName(GetBaseName(path)));
    step(c.SetProgramPath(SystemPath(GetDirectory(path))));
    // An earlier program never survives a failed compile, nor is sent or saved once a compile
    // began, also where its file cannot be deleted.
    document.ForgetProgram();
    const Expected<SystemPath> folder = c.ProgramPath();
    const Expected<QString> name = folder ? c.ProgramName() : Expected<QString>(folder.Error());
    if (LogIfSkipped(QStringLiteral("An option"), name)) {
        programFile_ = folder->Join(*name + QStringLiteral(".bin"));
        diagnosis_.SetProgramFile(programFile_);
        RemoveProgramFile(context_.files, programFile_);
    }
    const QString label = GetProgramShortName(path);
    step(c.SetProgramLabel(label));
    labelWarning_ = LabelWarning(label);
    warningsOn_ = params.Val(QStringLiteral("CompWarnings")).ToBoolean();
    step(c.SetEventsMask(warningsOn_ ? kEventsMask : (kEventsMask & ~kWarningBits)));
    step(c.SetDiagFile1Mask(-1));
    step(c.Reset());
    step(c.SetDwellTime(params.Val(QStringLiteral("DwellTime")).ToSingle()));
    step(c.SetSwitchCommons(params.Val(QStringLiteral("SwitchType")).ToLong()));
    step(c.SetUnusedPins(true));
    step(c.SetSequentialBuild(params.Val(QStringLiteral("SeqBuild")).ToBoolean()));
}

Expected<QStringList> CompileRun::CheckSequenceNetlists(QStringList* empty) const {
    const std::shared_ptr<CNetList> main = source_.Main();
    if (!main || !main->SequenceTable || !main->SequenceListTable) {
        return Failure::Said(QStringLiteral("No document is open."));
    }
    QSet<QString> names;
    for (const std::shared_ptr<CNetList>& netlist : source_.Netlists()) {
        if (netlist) names.insert(netlist->NetlistName().toUpper());
    }
    // The manual netlist is found among all of the document's netlists, also when a test
    // compile compiles only some.
    const NetlistCollection& manualIn = source_.DocumentNetlists();
    const RecordArray& sequence = source_.MainTable<CSequenceTable>()->gridarray;
    *empty = EmptyNetlistParameters(sequence, *main->SequenceListTable);
    QStringList missing;
    for (int row = 1; row <= sequence.RowCount(); ++row) {
        const QString command = UTrim(NullToString(sequence.At(row, CSequenceTable::colCommand)));
        if (main->SequenceListTable->GetCommandType(command) != SequenceCommandType::kNetlist) {
            continue;
        }
        const QString parameter =
            UTrim(NullToString(sequence.At(row, CSequenceTable::colParameter)));
        if (parameter.isEmpty()) continue;  // in `empty`
        const bool manual = IsManualCode(parameter, manualIn);
        if (!manual && !names.contains(parameter) && !missing.contains(parameter)) {
            missing << parameter;
        }
    }
    return missing;
}

Expected<void> CompileRun::LoadMainDataTables() {
    return Feed().SendMainTables(labels_.PLabelState(), labels_.PLabel2State());
}

Expected<int32_t> CompileRun::CompileNetlist(int n) {
    const std::shared_ptr<CNetList> item = source_.Netlist(n);
    if (!item) return Failure::Said(QStringLiteral("Netlist %1 is missing.").arg(n));
    CNetList& netlist = *item;
    CompilerFacade& c = *compiler_;
    OnStatusMessage(0, 0, QStringLiteral("Compiling: ") + netlist.NetlistName());
    if (Expected<void> reset = c.ResetNetList(); !reset) return reset.Error();
    if (netlist.CodeTable && netlist.CodeTable->gridarray.RowCount() > 0) {
        return Feed().CompileCodeBlocks(netlist);
    }
    if (Expected<void> sent = Feed().SendNetlistTables(netlist); !sent) return sent.Error();
    diagnosis_.SetNetlist(&netlist);
    Expected<int32_t> result = 0;
    if (netlist.netlistIndex() != 0) {
        result = c.DoCompileNetlist(UTrim(netlist.NetlistName()));
    } else {
        result = c.DoCompile();
        if (result) programWritten_ = *result == 0;
    }
    // A failed call ends the run at its box, where it stands.
    if (!result) return result;
    const QString unreported = diagnosis_.Unreported();
    diagnosis_.SetNetlist(nullptr);
    if (!unreported.isEmpty()) emit StatusAppended(unreported);
    const Expected<bool> sequential = c.SequentialBuild();
    if (!sequential) return sequential.Error();
    if (*sequential) {
        if (Expected<void> rewritten = RewriteWireTable(netlist); !rewritten) {
            return rewritten.Error();
        }
    }
    // Only a program written from the tables as they are now is current: after a failed
    // compile a download still asks first.
    source_.Compiled().SetCompiled(programWritten_,
                                   Variant::FromDateTime(context_.clock.Time()).ToDate());
    return result;
}

SystemPath CompileRun::DiagnosticsFile() const {
    if (programFile_.IsEmpty()) return SystemPath();
    return DiagnosticsBeside(programFile_);
}

Expected<void> CompileRun::RewriteWireTable(CNetList& netlist) {
    RecordArray* rows = source_.WireRowsToWrite(netlist);
    if (!rows) return Success();
    RecordArray& wires = *rows;
    // A rewritten row keeps the cells of the first row of its wire, every column but where the
    // row stood (its sequence and netlist), which stay empty.
    std::vector<int> kept;
    for (const TableColumn& column : TableDescription::Of(CWireTable::kKind).columns) {
        if (column.column != CWireTable::colWire && column.column != CWireTable::colSequence &&
            column.column != CWireTable::colNetlist) {
            kept.push_back(column.column);
        }
    }
    QHash<QString, int> firstRow;
    for (int row = 1; row <= wires.RowCount(); ++row) {
        const QString wire = NullToString(wires.At(row, CWireTable::colWire));
        if (!firstRow.contains(wire)) firstRow.insert(wire, row);
    }
    const RecordArray before = wires;
    wires.Clear();
    CompilerFacade& c = *compiler_;
    // A table holds at most 32,767 rows: a control that never answers "" cannot hang the run.
    for (Expected<QString> circuit = c.GetCircuit(0);; circuit = c.GetCircuit(1)) {
        if (!circuit) return circuit.Error();
        if (circuit->isEmpty() || wires.RowCount() >= 32767) break;
        const int row = wires.AppendRow();
        wires.Set(row, CWireTable::colWire, Variant(*circuit));
        auto it = firstRow.constFind(*circuit);
        if (it == firstRow.constEnd()) continue;
        for (const int column : kept) wires.Set(row, column, before.At(*it, column));
    }
    return Success();
}

CompileRun::Outcome CompileRun::Run(ICompileDecisions& decisions) {
    // What the run changes (the compile state, a rewritten Wire table) is one change.
    const DocumentAnnouncer::Batch batch(source_.Compiled().Announcer());
    if (!control_) return Outcome::Ended;
    // The control's own boxes are the caller's to show and answer, while the run lasts.
    control_->SetMessageBoxHandler(
        [&decisions](const QString& text, const QString& title, quint32 style) {
            return int(decisions.AnswerControlBox(CompilerControl::BoxRequest(text, title, style)));
        });
    const auto unhand = qScopeGuard([this] {
        if (control_) control_->SetMessageBoxHandler(nullptr);
    });
    Outcome outcome = Outcome::Ended;
    const Expected<void> ran = RunSteps(decisions, outcome);
    if (!ran) {
        labels_.Stop();
        MessageReport told;
        told.Tell(kFailed + kCrLf + ran.Error().Message(), MsgIcon::Exclamation);
        decisions.Tell(told);
        // The window keeps what went wrong and how far the compile came; the run ends at the
        // box, without totals that would read as a clean compile.
        emit StatusAppended(u'\n' + kFailed + u'\n' + ran.Error().Message() + u'\n');
        DropProgram();
    }
    // The listing the compile wrote is this copy's, for the document's close to remove.
    source_.Compiled().Own().Take(DiagnosticsFile());
    return outcome;
}

Expected<void> CompileRun::RunSteps(ICompileDecisions& decisions, Outcome& outcome) {
    {
        CompilerFacade& c = *compiler_;
        if (Expected<void> enabled = c.SetEventsEnabled(true); !enabled) return enabled;
        // A support file that could not be read leaves its list empty: the compile's errors
        // about what the list lacks then come with the reason.
        QStringList problems = context_.support.problems.byName.values();
        problems.sort();
        for (const QString& problem : problems) emit StatusAppended(problem + u'\n');
        if (!labelWarning_.isEmpty()) emit StatusAppended(labelWarning_);
        QStringList empty;
        const Expected<QStringList> checked = CheckSequenceNetlists(&empty);
        if (!checked) return checked.Error();
        if (const QStringList& missing = *checked; !missing.isEmpty() || !empty.isEmpty()) {
            QString text = QStringLiteral(
                "Compilation aborted. All netlists referrenced \nin the Sequence "
                "Table are not present.");
            if (!missing.isEmpty()) {
                text += QStringLiteral("\nNot present: ") + missing.join(QStringLiteral(", "));
            }
            // An empty parameter names no netlist: the row is named instead.
            if (!empty.isEmpty()) {
                text += u'\n' + EmptyNetlistParameterText(empty) +
                        QStringLiteral(
                            ": enter the netlist to test in the Parameter column of the Sequence "
                            "window, then compile again.");
            }
            emit StatusReplaced(text);
        } else {
            if (Expected<void> sent = Feed().SendMessages(); !sent) return sent;
            Expected<bool> scanned =
                labels_.Scan(1, *compiler_, source_, context_.folders, decisions);
            if (scanned && *scanned) {
                scanned = labels_.Scan(2, *compiler_, source_, context_.folders, decisions);
            }
            if (!scanned) return scanned.Error();
            if (!*scanned) {
                outcome = Outcome::Aborted;
            } else {
                if (Expected<void> loaded = LoadMainDataTables(); !loaded) return loaded;
                for (int n = source_.NetlistCount(); n >= 1; --n) {
                    const Expected<int32_t> compiled = CompileNetlist(n);
                    if (!compiled) return compiled.Error();
                    if (*compiled != 0) break;
                }
                if (Expected<void> totals = AppendTotals(); !totals) return totals;
                DropProgramAfterErrors();
                KnowProgramWritten();
            }
        }
    }
    return Success();
}

void CompileRun::DropProgramAfterErrors() {
    if (!programWritten_) return;
    const Expected<int32_t> errors = compiler_->TotalErrors();
    LogIfSkipped(QStringLiteral("TotalErrors"), errors);
    // An error total the compiler does not tell counts as errors.
    if (errors.ValueOr(-1) != 0) DropProgram();
}

void CompileRun::KnowProgramWritten() {
    if (!programWritten_ || programFile_.IsEmpty()) return;
    // The bytes the compile left are this copy's program from now on; read back as Download
    // and Save read them.
    QByteArray bytes;
    RegularFileReader reader = ProgramFileReader();
    if (reader.Read(programFile_.StdString(), bytes) != RegularFileReader::Result::Done) {
        LogSkipped(QStringLiteral("The program written"),
                   QStringLiteral("%1 cannot be read back").arg(programFile_.Shown()));
        return;
    }
    source_.Compiled().KnowProgram(KnownProgram(programFile_, bytes));
}

void CompileRun::DropProgram() {
    if (!programWritten_) return;
    // A program is written only by a compile with no error: one written before a later step
    // failed (the listing, a netlist after MAIN) is no program of these tables.
    if (!programFile_.IsEmpty()) RemoveProgramFile(context_.files, programFile_);
    programWritten_ = false;
    source_.Compiled().SetCompiled(false, Variant::FromDateTime(context_.clock.Time()).ToDate());
}

Expected<void> CompileRun::AppendTotals() {
    CompilerFacade& c = *compiler_;
    // The label's warning is the run's own: it counts with the compiler's.
    const int32_t own = labelWarning_.isEmpty() ? 0 : 1;
    QString warnings = QStringLiteral("Turned Off");
    if (warningsOn_) {
        const Expected<int32_t> total = c.TotalWarnings();
        if (!total) return total.Error();
        warnings = QString::number(*total + own);
    }
    const Expected<int32_t> errors = c.TotalErrors();
    if (!errors) return errors.Error();
    emit TotalsAppended(QStringLiteral("\nWarnings: ") + warnings + QStringLiteral("\nErrors: ") +
                        QString::number(*errors));
    return Success();
}

void CompileRun::OnStatusMessage(int stype, int level, const QString& msg) {
    Q_UNUSED(stype);
    Q_UNUSED(level);
    emit StatusAppended(msg + u'\n');
    diagnosis_.SetLabelJob(labels_.JobInProgress());
    const QString cause = diagnosis_.Explain(msg);
    if (!cause.isEmpty()) emit StatusAppended(cause);
}

void CompileRun::OnCLabelMessage(int number, const QString& message) {
    labels_.TakeMessage(source_, number, message);
}
