#include "compile/CompileRun.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "compile/CompilerControl.h"
#include "compile/CompilerFacade.h"
#include "compile/modNetlistSwap.h"
#include "document/modPaths.h"
#include "model/CCodeTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/IMainWindow.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"

namespace {

const QString kFailed = QStringLiteral("Compilation Failed!");
const QString kCrLf = QStringLiteral("\r\n");

// The kind bits of levels 1 to 3 of WARNING, ERROR and fatal messages; the WARNING bits are
// cleared when warnings are off.
constexpr int32_t kEventsMask = 0x39CE0;
constexpr int32_t kWarningBits = 0xE0;

// The analyzer's code of a component type.
QString DeviceCode(const QString& type) {
    static const QHash<QString, QString> codes{
        {QStringLiteral("DIODE"), QStringLiteral("DIOM")},
        {QStringLiteral("RESISTOR"), QStringLiteral("RESM")},
        {QStringLiteral("P_CAPACITOR"), QStringLiteral("PCAP")},
        {QStringLiteral("K_RESISTOR"), QStringLiteral("KEL")},
        {QStringLiteral("CAPACITOR"), QStringLiteral("CAP")},
        {QStringLiteral("UNET"), QStringLiteral("UNET")},
    };
    return codes.value(type, type);
}

// A colour cell as the compiler takes it: "(none)" and "0" mean no colour.
QString ColorText(const Variant& cell) {
    const QString text = Trim(NullToString(cell));
    return text == QLatin1String("(none)") || text == QLatin1String("0") ? QString() : text;
}

// What a cell that does not convert holds, in the user's words.
QString ConversionCause(VariantError error) {
    switch (error) {
        case VariantError::Overflow:
            return QStringLiteral("is out of range");
        case VariantError::InvalidUseOfNull:
            return QStringLiteral("is empty");
        default:
            return QStringLiteral("is not a number");
    }
}

QString ErrorName(VariantError error) {
    switch (error) {
        case VariantError::Overflow:
            return QStringLiteral("Overflow");
        case VariantError::InvalidUseOfNull:
            return QStringLiteral("Invalid use of Null");
        default:
            return QStringLiteral("Type mismatch");
    }
}

// Where a table's rows are, as the user finds them: its window's caption and its netlist.
QString TablePlace(const CTable& table, const CNetList& netlist) {
    return QStringLiteral("the %1 table of netlist %2").arg(table.Caption(), netlist.NetlistName());
}

// Reads the cells of one table row; a cell that does not convert fails the run naming the
// table, the row and the column as its window shows them, and what the cell holds.
class RowReader {
public:
    RowReader(const QString& place, const RecordArray& grid, int row)
        : place_(place), grid_(grid), row_(row) {}

    QString Text(int column) const { return NullToString(grid_.At(row_, column)); }
    const Variant& Cell(int column) const { return grid_.At(row_, column); }
    int32_t Long(int column, const char* caption) const {
        return Convert(column, caption, &Variant::ToLong);
    }
    float Single(int column, const char* caption) const {
        return Convert(column, caption, &Variant::ToSingle);
    }
    [[noreturn]] void Fail(int column, const char* caption, const QString& what,
                           const QString& cause) const {
        throw CompileRunError{QStringLiteral("%1 in %2, row %3, column %4: \"%5\" %6.")
                                  .arg(what, place_)
                                  .arg(row_)
                                  .arg(QLatin1String(caption), Text(column), cause)};
    }
    // Adds this row's place to the description of a failed call.
    [[noreturn]] void Rethrow(const CompileRunError& e) const {
        if (e.description.contains(QLatin1String(", row "))) throw e;
        throw CompileRunError{
            QStringLiteral("%1 (%2, row %3)").arg(e.description, place_).arg(row_)};
    }

private:
    template <class T>
    T Convert(int column, const char* caption, T (Variant::*convert)(VariantError*) const) const {
        VariantError error = VariantError::None;
        const T value = (grid_.At(row_, column).*convert)(&error);
        if (error != VariantError::None) {
            Fail(column, caption, ErrorName(error), ConversionCause(error));
        }
        return value;
    }

    QString place_;
    const RecordArray& grid_;
    int row_;
};

// Adds the place of a failed call outside a table row (a library entry) to its description.
[[noreturn]] void Rethrow(const CompileRunError& e, const QString& place) {
    if (e.description.contains(QLatin1String(", row "))) throw e;
    throw CompileRunError{QStringLiteral("%1 (%2)").arg(e.description, place)};
}

// The job file of a label command below the label folder: "\" and "/" both separate
// sub-folders, each level found without regard to case. An absolute name or one that climbs
// out (..) counts as missing.
QString FindJobFile(const QString& folder, const QString& job) {
    if (job.isEmpty() || job.startsWith(u'/') || job.startsWith(u'\\') ||
        (job.size() > 1 && job.at(1) == u':')) {
        return QString();
    }
    QStringList parts = job.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    QString path = folder;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String("..")) return QString();
        if (part.isEmpty() || part == QLatin1String(".")) {
            if (i + 1 == parts.size()) return QString();
            continue;
        }
        const bool last = i + 1 == parts.size();
        path = Paths::FindFileNoCase(path, last ? part + QStringLiteral(".EJF") : part);
        if (path.isEmpty()) return QString();
    }
    return QFileInfo(path).isFile() ? path : QString();
}

// Where a label job was looked for, and what the user can do.
QString MissingJobCause(const QString& folder, const QString& job) {
    return QStringLiteral(
               "There is no file %1.EJF in the label folder %2: put the label job "
               "there, or choose its folder as the Label File Location in the "
               "settings.")
        .arg(job, QDir::toNativeSeparators(folder));
}

}  // namespace

CompileRun::CompileRun(int16_t compileType, QObject* parent)
    : QObject(parent), compileType_(compileType) {}

CompileRun::~CompileRun() {
    // Whatever way the run goes, the collection is put back.
    RestoreNetlists();
    compiler_.reset();
    control_.reset();
}

bool CompileRun::Load() {
    control_ = std::make_unique<CompilerControl>();
    connect(control_.get(), &CompilerControl::StatusMessage, this, &CompileRun::OnStatusMessage);
    connect(control_.get(), &CompilerControl::CLabelMessage, this, &CompileRun::OnCLabelMessage);
    compiler_ = std::make_unique<CompilerFacade>(*control_);
    if (!control_->Create()) {
        MsgBox(kFailed + kCrLf + control_->ErrorText(), MsgButtons::OKOnly, MsgIcon::Exclamation);
        compiler_.reset();
        control_.reset();
        return false;
    }
    try {
        compiler_->SetEventsEnabled(false);
    } catch (const CompileRunError& e) {
        LogSkipped(QStringLiteral("EventsEnabled"), e.description);
    }
    SetCompilerOptions();
    return true;
}

int32_t CompileRun::Release() {
    int32_t errors = -1;
    if (compiler_) {
        try {
            errors = compiler_->TotalErrors();
        } catch (const CompileRunError& e) {
            LogSkipped(QStringLiteral("TotalErrors"), e.description);
        }
    }
    busy_.reset();
    RestoreNetlists();
    compiler_.reset();
    control_.reset();
    return errors;
}

void CompileRun::LogSkipped(const QString& what, const QString& description) const {
    State().MainWindow().AddDebugLine(
        QStringLiteral("Compile: %1 left out: %2").arg(what, description));
}

void CompileRun::Abort(const QString& text, const QString& title, int icon) {
    if (!text.isEmpty()) MsgBox(text, MsgButtons::OKOnly, static_cast<MsgIcon>(icon), title);
}

void CompileRun::SetCompilerOptions() {
    const QString path = State().DocumentPath;
    CParamList& params = State().ParamList();
    CompilerFacade& c = *compiler_;
    // Each step after the first two goes on when it fails.
    auto step = [this](auto&& action) {
        try {
            action();
        } catch (const CompileRunError& e) {
            LogSkipped(QStringLiteral("An option"), e.description);
        }
    };
    step([&] { c.SetProgramName(GetBaseName(path)); });
    step([&] { c.SetProgramPath(GetDirectory(path)); });
    // An earlier program never survives a failed compile.
    step([&] {
        const QString folder = c.ProgramPath();
        DeleteFileIfExists(folder + u'/' + c.ProgramName() + QStringLiteral(".bin"));
    });
    step([&] { c.SetProgramLabel(GetProgramShortName(path)); });
    warningsOn_ = params.Val(QStringLiteral("CompWarnings")).ToBoolean();
    step([&] { c.SetEventsMask(warningsOn_ ? kEventsMask : (kEventsMask & ~kWarningBits)); });
    step([&] { c.SetDiagFile1Mask(-1); });
    step([&] { c.Reset(); });
    step([&] { c.SetDwellTime(params.Val(QStringLiteral("DwellTime")).ToSingle()); });
    step([&] { c.SetSwitchCommons(params.Val(QStringLiteral("SwitchType")).ToLong()); });
    step([&] { c.SetUnusedPins(true); });
    step([&] { c.SetSequentialBuild(params.Val(QStringLiteral("SeqBuild")).ToBoolean()); });
}

bool CompileRun::CheckSequenceNetlists() const {
    const std::shared_ptr<CNetList> main = State().MainNetlist;
    if (!main || !main->SequenceTable || !main->SequenceListTable) {
        throw CompileRunError{QStringLiteral("No document is open.")};
    }
    QSet<QString> names;
    for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
        if (netlist) names.insert(netlist->NetlistName().toUpper());
    }
    const RecordArray& sequence = main->SequenceTable->gridarray;
    for (int row = 1; row <= sequence.RowCount(); ++row) {
        const QString command = UTrim(NullToString(sequence.At(row, CSequenceTable::colCommand)));
        if (main->SequenceListTable->GetCommandType(command) != 2) continue;
        const QString parameter =
            UTrim(NullToString(sequence.At(row, CSequenceTable::colParameter)));
        if (!IsManualCode(parameter, compileType_) && !names.contains(parameter)) return false;
    }
    return true;
}

bool CompileRun::ScanLabelCommands(int kind) {
    const bool first = kind == 1;
    const QString keyword = first ? QStringLiteral("PLABEL") : QStringLiteral("PLABEL2");
    const int low = first ? 80 : 100;
    const int high = first ? 100 : 120;
    int16_t& state = first ? m_nPLabelState : m_nPLabel2State;
    const std::shared_ptr<CNetList> main = State().MainNetlist;
    CMessageTable& messages = *main->MessageTable;
    RecordArray& labels = first ? messages.plabelarray : messages.plabel2array;
    const RecordArray& sequence = main->SequenceTable->gridarray;
    const QString folder = NullToString(State().ParamList().Val(QStringLiteral("EJFDirectory")));

    state = 0;
    bool asked = false;
    QString previous;
    for (int row = 1; row <= sequence.RowCount(); ++row) {
        if (NullToString(sequence.At(row, CSequenceTable::colCommand)) != keyword) continue;
        const QString job = NullToString(sequence.At(row, CSequenceTable::colParameter));
        if (state > 0 && job != previous) {
            Abort(QStringLiteral("Multiple %1 commands in sequence table. ").arg(keyword) + kCrLf +
                      QStringLiteral("Each %1 must refer to same '.ejf' file!").arg(keyword),
                  QStringLiteral("Compile Aborted"), int(MsgIcon::Critical));
            return false;
        }
        for (int m = 1; m <= messages.gridarray.RowCount(); ++m) {
            const Variant& number = messages.gridarray.At(m, CMessageTable::colNumber);
            if (!number.IsNumeric() || number.IsEmpty()) continue;
            const double value = number.ToDouble();
            if (value >= low && value < high) {
                Abort(first ? QStringLiteral("When using PLABEL commands, no message ID's can "
                                             "have a value between 80 and 100")
                            : QStringLiteral("When using PLABEL2 commands, no message ID's can "
                                             "have a value between 100 and 119"),
                      QStringLiteral("Compile Aborted"), int(MsgIcon::Critical));
                return false;
            }
        }
        const QString path = FindJobFile(folder, job);
        if (!path.isEmpty()) {
            labels.Clear();
            labels.ReDim(20, CMessageTable::kColumns);
            labelScan_ = kind;
            compiler_->DoCLabel(kind, path);
            labelScan_ = 0;
            state = 1;
        } else {
            const QString title =
                (job + QStringLiteral(".ejf")).toUpper() + QStringLiteral(" File Not Found!");
            const QString text =
                QStringLiteral("A %1 command in the Sequence Table ").arg(keyword) + kCrLf +
                QStringLiteral(" referenced the ") + job + QStringLiteral(".ejf file.");
            if (labels.RowCount() == 0) {
                Abort(text + kCrLf + MissingJobCause(folder, job), title, int(MsgIcon::Critical));
                return false;
            }
            if (!asked) {
                asked = true;
                const MsgResult answer =
                    MsgBox(text + kCrLf +
                               QStringLiteral("Label data from previous session will "
                                              "be used!"),
                           MsgButtons::OKCancel, MsgIcon::None, title);
                if (answer != MsgResult::OK) {
                    Abort(QString(), QString(), 0);
                    return false;
                }
            }
            state = 2;
        }
        previous = job;
    }
    return true;
}

void CompileRun::LoadMainDataTables() {
    CompilerFacade& c = *compiler_;
    SharedState& shared = State();
    const std::shared_ptr<CNetList> main = shared.MainNetlist;
    const CSystemSequenceTable& instructions = *main->SequenceListTable;
    // Once the first macro is met, a failing call is left out and the rest goes on.
    bool skipFailures = false;
    auto send = [&](auto&& call, auto&& rethrow) {
        try {
            call();
        } catch (const CompileRunError& e) {
            if (!skipFailures) rethrow(e);
            LogSkipped(QStringLiteral("A call after the first macro"), e.description);
        }
    };
    auto atRow = [](const RowReader& cells) {
        return [&cells](const CompileRunError& e) { cells.Rethrow(e); };
    };
    auto at = [](const QString& place) {
        return [place](const CompileRunError& e) { Rethrow(e, place); };
    };

    const QString sequenceName = TablePlace(*main->SequenceTable, *main);
    const RecordArray& sequence = main->SequenceTable->gridarray;
    QStringList usedMacros;
    QSet<QString> seen;
    for (int row = 1; row <= sequence.RowCount(); ++row) {
        const RowReader cells(sequenceName, sequence, row);
        const QString command = Trim(cells.Text(CSequenceTable::colCommand));
        send([&] { c.AddSequence(command, Trim(cells.Text(CSequenceTable::colParameter))); },
             atRow(cells));
        if (instructions.IsMacro(command)) {
            skipFailures = true;
            if (!seen.contains(command.toUpper())) {
                seen.insert(command.toUpper());
                usedMacros << command;
            }
        }
    }
    for (const QString& used : usedMacros) {
        for (const CMacro& macro : shared.MacroLibrary()) {
            if (UTrim(macro.MacroName) != used.toUpper()) continue;
            send([&] { c.AddMacro(macro.MacroName, macro.Command, macro.Parameter); },
                 at(QStringLiteral("macro %1 of the macro library").arg(macro.MacroName)));
        }
    }

    CParamList& params = shared.ParamList();
    send(
        [&] {
            auto value = [&](const char* name) {
                VariantError error = VariantError::None;
                const float v = params.Val(QLatin1String(name)).ToSingle(&error);
                if (error != VariantError::None) {
                    throw CompileRunError{QStringLiteral("%1 in the document parameter %2.")
                                              .arg(ErrorName(error), QLatin1String(name))};
                }
                return v;
            };
            const float threshold = value("Threshold");
            c.AddParameter(value("TestVoltage"), threshold, threshold, value("TestCurrent"));
        },
        at(QStringLiteral("the document's test parameters")));
    const QString parametersName = TablePlace(*main->TestParameterTable, *main);
    const RecordArray& parameters = main->TestParameterTable->gridarray;
    for (int row = 1; row <= parameters.RowCount(); ++row) {
        const RowReader cells(parametersName, parameters, row);
        send(
            [&] {
                if (Trim(cells.Text(CTestParameterTable::colThreshold1)) == QLatin1String("N/A")) {
                    c.AddParameter(0, 0, 0, 0);
                } else {
                    c.AddParameter(
                        cells.Single(CTestParameterTable::colTestVoltage, "Test Voltage"),
                        cells.Single(CTestParameterTable::colThreshold2, "Threshold 2"),
                        cells.Single(CTestParameterTable::colThreshold1, "Threshold 1"),
                        cells.Single(CTestParameterTable::colTestCurrent, "Test Current"));
                }
            },
            atRow(cells));
    }

    int entry = 0;
    for (const CComponent& component : shared.ComponentLibrary()) {
        ++entry;
        send(
            [&] {
                // The control names a part's sides by its third and fourth arguments.
                c.AddDeviceType(DeviceCode(component.ComponentName), component.Description,
                                component.Side1, component.Side2);
            },
            at(QStringLiteral("entry %1 of the component library").arg(entry)));
    }

    const CMessageTable& messages = *main->MessageTable;
    auto sendLabels = [&](int16_t state, const RecordArray& labels, const QString& name) {
        if (state != 2) return;
        for (int row = 1; row <= labels.RowCount(); ++row) {
            const RowReader cells(name, labels, row);
            send(
                [&] {
                    c.AddMessage(cells.Text(CMessageTable::colNumber),
                                 cells.Text(CMessageTable::colMessage));
                },
                atRow(cells));
        }
    };
    sendLabels(m_nPLabelState, messages.plabelarray, QStringLiteral("the PLABEL labels"));
    sendLabels(m_nPLabel2State, messages.plabel2array, QStringLiteral("the PLABEL2 labels"));

    const QString listName = TablePlace(instructions, *main);
    for (int row = 1; row <= instructions.gridarray.RowCount(); ++row) {
        const RowReader cells(listName, instructions.gridarray, row);
        send(
            [&] {
                c.AddSeqInstruction(Trim(cells.Text(CSystemSequenceTable::colCommand)),
                                    cells.Long(CSystemSequenceTable::colType2, "Type2"),
                                    cells.Long(CSystemSequenceTable::colLowValue, "Low Value"),
                                    cells.Long(CSystemSequenceTable::colHighValue, "High Value"),
                                    Trim(cells.Text(CSystemSequenceTable::colDescription)));
            },
            atRow(cells));
    }
}

int32_t CompileRun::CompileNetlist(int n) {
    const std::shared_ptr<CNetList>* item = State().Netlists().Item(n);
    if (!item || !*item) throw CompileRunError{QStringLiteral("Netlist %1 is missing.").arg(n)};
    CNetList& netlist = **item;
    CompilerFacade& c = *compiler_;
    OnStatusMessage(0, 0, QStringLiteral("Compiling: ") + netlist.NetlistName());
    c.ResetNetList();
    if (netlist.CodeTable && netlist.CodeTable->gridarray.RowCount() > 0) {
        return CompileCodeBlocks(netlist);
    }
    SendNetlistTables(netlist);
    diagnosis_.SetNetlist(&netlist);
    int32_t result;
    if (netlist.netlistIndex() != 0) {
        result = c.DoCompileNetlist(UTrim(netlist.NetlistName()));
    } else {
        result = c.DoCompile();
        programWritten_ = result == 0;
    }
    const QString unreported = diagnosis_.Unreported();
    diagnosis_.SetNetlist(nullptr);
    if (!unreported.isEmpty()) emit StatusAppended(unreported);
    if (c.SequentialBuild()) RewriteWireTable(netlist);
    SetModified(true);
    // Only a program written from the tables as they are now is current: after a failed
    // compile a download still asks first.
    if (programWritten_) State().ChangedSinceCompile = false;
    State().LastCompileDate = Variant::FromDateTime(Clock::Now()).ToDate();
    return result;
}

int32_t CompileRun::CompileCodeBlocks(const CNetList& netlist) {
    CompilerFacade& c = *compiler_;
    const RecordArray& code = netlist.CodeTable->gridarray;
    const QString name = TablePlace(*netlist.CodeTable, netlist);
    QString block;
    for (int row = 1; row <= code.RowCount(); ++row) {
        const RowReader cells(name, code, row);
        const QString rowBlock = cells.Text(CCodeTable::colNetList);
        try {
            if (row > 1 && rowBlock != block) {
                c.DoCompileNetlist(UTrim(block));
                c.ResetNetList();
            }
            c.AddCode(cells.Text(CCodeTable::colCommand), cells.Text(CCodeTable::colParameters));
        } catch (const CompileRunError& e) {
            cells.Rethrow(e);
        }
        block = rowBlock;
    }
    return c.DoCompileNetlist(UTrim(block));
}

void CompileRun::SendNetlistTables(const CNetList& netlist) {
    CompilerFacade& c = *compiler_;
    const std::shared_ptr<CNetList> main = State().MainNetlist;
    // Walks the rows of one table; a failed call names the table and the row.
    auto each = [&](const CTable* table, auto&& send) {
        if (!table) return;
        const QString name = TablePlace(*table, table->netlist() ? *table->netlist() : netlist);
        for (int row = 1; row <= table->gridarray.RowCount(); ++row) {
            const RowReader cells(name, table->gridarray, row);
            try {
                send(cells);
            } catch (const CompileRunError& e) {
                cells.Rethrow(e);
            }
        }
    };

    const CFixtureTable* fixture = netlist.FixtureTable && netlist.FixtureTable->gridMain && main
                                       ? main->FixtureTable.get()
                                       : netlist.FixtureTable.get();
    each(fixture, [&](const RowReader& cells) {
        const QString point = cells.Text(CFixtureTable::colTestPoint);
        const QString cause = QStringLiteral("is no test point (board-point, as 12-045)");
        if (point.size() < 4) {
            cells.Fail(CFixtureTable::colTestPoint, "Test Point", QStringLiteral("Bad test point"),
                       cause);
        }
        VariantError boardError = VariantError::None;
        VariantError pointError = VariantError::None;
        const int32_t board = Variant(point.left(point.size() - 4)).ToLong(&boardError);
        const int32_t number = Variant(point.right(3)).ToLong(&pointError);
        if (boardError != VariantError::None || pointError != VariantError::None) {
            cells.Fail(CFixtureTable::colTestPoint, "Test Point", QStringLiteral("Bad test point"),
                       cause);
        }
        c.AddAssignment(board, number, cells.Text(CFixtureTable::colConnector),
                        cells.Text(CFixtureTable::colPin));
    });

    const bool lampPins = State().ParamList().Val(QStringLiteral("LampPin")).ToLong() != 0;
    each(netlist.ConnectorTable.get(), [&](const RowReader& cells) {
        auto lamp = [&](int column, const char* caption) -> int32_t {
            const Variant& cell = cells.Cell(column);
            if (!lampPins || cell.IsNull() || cell.IsEmpty() || NullToString(cell).isEmpty()) {
                return -1;
            }
            return cells.Long(column, caption);
        };
        const int32_t pins = cells.Long(CConnectorTable::colPins, "Pins Qty");
        const int32_t switches = cells.Long(CConnectorTable::colSwitches, "Switches Qty");
        const int32_t lampBoard = lamp(CConnectorTable::colLampBoard, "Lamp Board");
        const int32_t lampPoint = lamp(CConnectorTable::colLampPoint, "Lamp Point");
        c.AddBlock(cells.Text(CConnectorTable::colConnector), pins, switches, lampBoard, lampPoint,
                   cells.Text(CConnectorTable::colGrid));
    });

    QHash<QString, int16_t> switchIndex;
    each(netlist.SwitchesTable.get(), [&](const RowReader& cells) {
        const QString connector = cells.Text(CSwitchesTable::colConnector);
        const int16_t k = ++switchIndex[connector];
        c.AddSwitch(connector, cells.Text(CSwitchesTable::colSwitch),
                    cells.Text(CSwitchesTable::colCommon), k);
    });

    each(netlist.GroupTable.get(), [&](const RowReader& cells) {
        c.AddGroup(cells.Text(CGroupTable::colGroup), cells.Text(CGroupTable::colConnector),
                   cells.Text(CGroupTable::colPin),
                   ColorText(cells.Cell(CGroupTable::colBaseColor)),
                   ColorText(cells.Cell(CGroupTable::colStripeColor)));
    });

    each(netlist.WireTable.get(), [&](const RowReader& cells) {
        c.AddCircuit(cells.Text(CWireTable::colWire),
                     ColorText(cells.Cell(CWireTable::colBaseColor)),
                     ColorText(cells.Cell(CWireTable::colStripeColor)), 0);
    });

    each(netlist.PinTable.get(), [&](const RowReader& cells) {
        QString wire = cells.Text(CPinTable::colWire);
        if (wire == QLatin1String("(none)") || wire.isEmpty()) wire = QStringLiteral("*UNC*");
        c.AddEndpoint(cells.Text(CPinTable::colConnector), cells.Text(CPinTable::colPin), wire);
    });

    each(netlist.SpliceTable.get(), [&](const RowReader& cells) {
        c.AddSplice(cells.Long(CSpliceTable::colNumber, "Number"),
                    cells.Text(CSpliceTable::colWire));
    });

    each(netlist.ComponentTable.get(), [&](const RowReader& cells) {
        const int32_t number = cells.Long(CComponentTable::colNumber, "Number");
        const int32_t parameter = cells.Long(CComponentTable::colParameter, "Parameter");
        c.AddDevice(DeviceCode(cells.Text(CComponentTable::colType)), number,
                    cells.Text(CComponentTable::colWire1), cells.Text(CComponentTable::colWire2),
                    parameter);
    });

    each(netlist.ReverseTable.get(), [&](const RowReader& cells) {
        c.AddReversible(
            cells.Long(CReverseTable::colNumber, "Number"),
            cells.Text(CReverseTable::colConnector1), cells.Text(CReverseTable::colPin1),
            cells.Text(CReverseTable::colConnector2), cells.Text(CReverseTable::colPin2));
    });
}

void CompileRun::RewriteWireTable(CNetList& netlist) {
    if (!netlist.WireTable) return;
    RecordArray& wires = netlist.WireTable->gridarray;
    // The colours of the first row of each wire.
    QHash<QString, std::pair<Variant, Variant>> colours;
    for (int row = 1; row <= wires.RowCount(); ++row) {
        const QString wire = NullToString(wires.At(row, CWireTable::colWire));
        if (!colours.contains(wire)) {
            colours.insert(wire, {wires.At(row, CWireTable::colBaseColor),
                                  wires.At(row, CWireTable::colStripeColor)});
        }
    }
    wires.Clear();
    CompilerFacade& c = *compiler_;
    // A table holds at most 32,767 rows: a control that never answers "" cannot hang the run.
    for (QString circuit = c.GetCircuit(0); !circuit.isEmpty() && wires.RowCount() < 32767;
         circuit = c.GetCircuit(1)) {
        const int row = wires.AppendRow();
        wires.Set(row, CWireTable::colWire, Variant(circuit));
        auto it = colours.constFind(circuit);
        if (it != colours.constEnd()) {
            wires.Set(row, CWireTable::colBaseColor, it->first);
            wires.Set(row, CWireTable::colStripeColor, it->second);
        }
    }
    SetModified(true);
}

CompileRun::Outcome CompileRun::Run() {
    busy_ = std::make_unique<BusyCursor>();
    if (!control_) {
        busy_.reset();
        RestoreNetlists();
        return Outcome::Ended;
    }
    Outcome outcome = Outcome::Ended;
    try {
        CompilerFacade& c = *compiler_;
        c.SetEventsEnabled(true);
        // A support file that could not be read leaves its list empty: the compile's errors
        // about what the list lacks then come with the reason.
        QStringList problems = State().SupportFileProblems.values();
        problems.sort();
        for (const QString& problem : problems) emit StatusAppended(problem + u'\n');
        if (!CheckSequenceNetlists()) {
            emit StatusReplaced(
                QStringLiteral("Compilation aborted. All netlists referrenced \nin the Sequence "
                               "Table are not present."));
        } else {
            const std::shared_ptr<CNetList> main = State().MainNetlist;
            const CMessageTable& messages = *main->MessageTable;
            const QString messagesName = TablePlace(messages, *main);
            for (int row = 1; row <= messages.gridarray.RowCount(); ++row) {
                const RowReader cells(messagesName, messages.gridarray, row);
                try {
                    c.AddMessage(cells.Text(CMessageTable::colNumber),
                                 cells.Text(CMessageTable::colMessage));
                } catch (const CompileRunError& e) {
                    cells.Rethrow(e);
                }
            }
            if (!ScanLabelCommands(1) || !ScanLabelCommands(2)) {
                outcome = Outcome::Aborted;
            } else {
                LoadMainDataTables();
                for (int n = State().Netlists().Count(); n >= 1; --n) {
                    const int32_t result = CompileNetlist(n);
                    DoEvents();
                    if (result != 0) break;
                }
                AppendTotals();
            }
        }
    } catch (const CompileRunError& e) {
        labelScan_ = 0;
        busy_.reset();
        MsgBox(kFailed + kCrLf + e.description, MsgButtons::OKOnly, MsgIcon::Exclamation);
        // The window keeps what went wrong and how far the compile came.
        emit StatusAppended(u'\n' + kFailed + u'\n' + e.description + u'\n');
        try {
            AppendTotals();
        } catch (const CompileRunError& totals) {
            LogSkipped(QStringLiteral("The totals"), totals.description);
        }
    }
    busy_.reset();
    RestoreNetlists();
    return outcome;
}

void CompileRun::AppendTotals() {
    CompilerFacade& c = *compiler_;
    const QString warnings =
        warningsOn_ ? QString::number(c.TotalWarnings()) : QStringLiteral("Turned Off");
    emit TotalsAppended(QStringLiteral("\nWarnings: ") + warnings + QStringLiteral("\nErrors: ") +
                        QString::number(c.TotalErrors()));
}

void CompileRun::OnStatusMessage(int stype, int level, const QString& msg) {
    Q_UNUSED(stype);
    Q_UNUSED(level);
    emit StatusAppended(msg + u'\n');
    const QString cause = diagnosis_.Explain(msg);
    if (!cause.isEmpty()) emit StatusAppended(cause);
    DoEvents();
}

void CompileRun::OnCLabelMessage(int number, const QString& message) {
    const std::shared_ptr<CNetList> main = State().MainNetlist;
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
