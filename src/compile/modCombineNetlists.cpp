#include "compile/modCombineNetlists.h"

#include <functional>
#include <optional>

#include "compile/CompileSource.h"
#include "model/CCodeTable.h"
#include "model/CComponentTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/RowCells.h"
#include "model/SequenceCommandType.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

const QString kMacro = QStringLiteral("MACRO");
const QString kCrLf = QStringLiteral("\r\n");

// The macro number written after the first five characters of a parameter.
std::optional<int16_t> MacroNumber(const QString& parameter) {
    return WholeInteger(Variant(parameter.mid(kMacro.size())));
}

// Rows a combiner leaves out, by the source row's cells.
using RowFilter = std::function<bool(const RowCells& source)>;

// What every combiner does: for each selected netlist of the macro that is a netlist of its own
// (not MAIN, not a code block of the manual netlist, present in Netlists), the label, then each
// of its rows appended to target, every column of it (AddRow).
void CombineTables(const CompileSource& compile, CTable& target, int16_t macroNumber,
                   const QString& label, const RowFilter& leaveOut = {}) {
    const NetlistCollection& netlists = compile.DocumentNetlists();
    const bool manualNetlists = HasManualNetlists(netlists);
    int last = target.gridarray.RowCount();
    for (const CNetlistInfoList::Entry& info : compile.OrderedNetlistInfos()) {
        const QString name = info->m_sNetlistName;
        if (name == QLatin1String("MAIN")) continue;
        if (manualNetlists && IsManualCodeBlock(name, netlists)) continue;
        if (info->m_nMacroID != macroNumber) continue;
        const std::shared_ptr<CNetList>* found = netlists.Item(name);
        if (!found || !*found) continue;  // no longer a netlist of the document: nothing to merge
        if (*found == compile.Main()) continue;  // MAIN is what the rows are merged into
        const CTable* source = (*found)->GetTable(target.TableIndex);
        if (!source) continue;
        compile.Stages().Show(label + (*found)->NetlistName());
        const RecordArray& rows = source->gridarray;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            const RowCells row = RowCells::Of(rows, r);
            if (leaveOut && leaveOut(row)) continue;
            ++last;
            target.ReDimGrid(int16_t(last), target.gridColumns);
            target.AddRow(int16_t(last), row);
        }
    }
}

}  // namespace

Expected<void> CombineMacroNetlists(CompileSource& source) {
    MacroParameterList remembered;
    Expected<void> valid = CheckMacroParameters(source, remembered);
    if (valid) CombineMacroList(source, remembered);
    return valid;
}

Expected<void> CheckMacroParameters(CompileSource& source, MacroParameterList& remembered) {
    CSequenceTable* sequence = source.Prepared<CSequenceTable>();
    if (!sequence) return Success();
    RecordArray& rows = sequence->gridarray;
    int count = 0;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        const QString command = UTrim(NullToString(rows.At(row, CSequenceTable::colCommand)));
        const QString parameter =
            NullToString(rows.At(row, CSequenceTable::colParameter)).toUpper();
        if (CSequenceTable::CommandType(&source.Compiled(), command) !=
                SequenceCommandType::kNetlist ||
            !parameter.contains(kMacro))
            continue;
        const std::optional<int16_t> number = MacroNumber(parameter);
        if (!number || *number < 1 || *number > 25) {
            const QString shown = number ? QString::number(*number) : parameter.mid(kMacro.size());
            return Failure::Said(QStringLiteral("Invalid Macro number: ") + shown + kCrLf +
                                 QStringLiteral("Line Number: ") + QString::number(row) + kCrLf +
                                 QStringLiteral("Sequence Command: ") + command + kCrLf +
                                 QStringLiteral("Parameter: ") + parameter);
        }
        if (*number == 1) {
            rows.Set(row, CSequenceTable::colParameter, Variant(QStringLiteral("MAIN")));
        }
        if (count == 0) remembered[std::size_t(count++)] = parameter;
    }
    return Success();
}

void CombineMacroList(CompileSource& source, const MacroParameterList& remembered) {
    for (const QString& parameter : remembered) {
        if (parameter.isEmpty()) break;
        CombineMacroTables(source, MacroNumber(parameter).value_or(0));
    }
}

void CombineMacroTables(CompileSource& source, int16_t macroNumber) {
    if (macroNumber != 1 || !source.Main()) return;
    const auto combine = [&](CTable* target, const char* label, const RowFilter& leaveOut = {}) {
        if (target) {
            CombineTables(source, *target, macroNumber, QString::fromLatin1(label), leaveOut);
        }
    };
    combine(source.Prepared<CGroupTable>(), "Combining Group Tables ...");
    combine(source.Prepared<CWireTable>(), "Combining Wire Tables ...");
    combine(source.Prepared<CReverseTable>(), "Combining Reverse Tables ...");
    // A pin that no wire reaches is not merged.
    combine(source.Prepared<CPinTable>(), "Combining Pin Tables ...", [](const RowCells& s) {
        return s.Text(CPinTable::colWire) == QLatin1String("(none)");
    });
    combine(source.Prepared<CComponentTable>(), "Combining Component Tables ...");
    combine(source.Prepared<CSpliceTable>(), "Combining Splice Tables ...");
}

bool HasManualNetlists(const NetlistCollection& netlists) {
    for (const std::shared_ptr<CNetList>& netlist : netlists) {
        if (netlist && netlist->NetlistName() == QLatin1String("MANUAL NETLISTS")) return true;
    }
    return false;
}

bool IsManualCodeBlock(const QString& name, const NetlistCollection& netlists) {
    const std::shared_ptr<CNetList>* manual = netlists.Item(QStringLiteral("MANUAL NETLISTS"));
    if (!manual || !*manual || !(*manual)->CodeTable) return false;
    const RecordArray& rows = (*manual)->CodeTable->gridarray;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        if (CellIs(rows.At(row, CCodeTable::colNetList), name)) return true;
    }
    return false;
}
