/*
 * Runs the pre-compile stage of a test compile on the CompileSource's own copies. It checks that
 * the customer data lists are complete, picks the netlists named by the feature codes in assembly
 * order, merges macro netlists into MAIN's tables and expands the macro blocks of MAIN's sequence.
 * PrepareTestCompileRun drives these steps and announces each stage through ITestCompileStages.
 * Missing data and having no netlists end as Stopped, the first after its messages have gone to
 * the report; other failures come back as the error of the Expected.
 */
#include "compile/modTestCompile.h"

#include "compile/CompileSource.h"
#include "compile/modCombineNetlists.h"
#include "compile/modMacroBlocks.h"
#include "model/CAssemblyOrderList.h"
#include "model/CAutoGen.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

Expected<CompileSource> PrepareTestCompileRun(Document& document, Collection<QString> netlistNames,
                                              ITestCompileStages& stages,
                                              TestCompileOutcome& outcome, MessageReport& report) {
    stages.Show(QStringLiteral("Enter Pre-Compile Stage"));
    // The prepared MAIN and the chosen netlists are the compile's own: the document is only read.
    CompileSource source = CompileSource::Test(document, std::move(netlistNames));
    source.ReportStagesTo(stages);
    outcome.missing = CheckCustomerData(document, report);
    // What is missing is told in `report`: the stop has nothing more to say.
    const Expected<void> prepared = outcome.missing == MissingCustomerData::None
                                        ? PrepareTestCompile(source, report)
                                        : Failure::Stopped();
    // The names are passed on even when the preparation failed, so the caller gets those collected
    // so far.
    outcome.netlistNames = source.NetlistNames();
    if (!prepared) return prepared.Error();
    stages.Show(QStringLiteral("Creating List of Netlists to Compile"));
    // Netlists are chosen from those names only once the preparation has succeeded.
    source.ChooseNetlists(outcome.netlistNames);
    return source;
}

MissingCustomerData CheckCustomerData(Document& document, MessageReport& report) {
    const auto tell = [&report](const QString& text) { report.Tell(text, MsgIcon::Exclamation); };
    // Each incomplete list maps to its own MissingCustomerData; any other status is reported and
    // returned as missing netlist information.
    switch (GetCustomerDataStatus(document)) {
        case CustomerDataStatus::Complete:
            return MissingCustomerData::None;
        case CustomerDataStatus::NetlistInfoIncomplete:
            tell(QStringLiteral("The netlist information is not complete."));
            tell(QStringLiteral("All Morvinel data not present"));
            return MissingCustomerData::NetlistInfo;
        case CustomerDataStatus::AssemblyOrderIncomplete:
            tell(QStringLiteral("The order of assembly is not complete."));
            return MissingCustomerData::AssemblyOrder;
        case CustomerDataStatus::FeatureCodesMissing:
            tell(QStringLiteral("Feature Code data not present"));
            return MissingCustomerData::FeatureCodes;
        default:  // two or three lists miss something
            tell(QStringLiteral("All Morvinel data not present"));
            return MissingCustomerData::NetlistInfo;
    }
}

Expected<void> PrepareTestCompile(CompileSource& source, MessageReport& report) {
    source.Stages().Show(QStringLiteral("Getting Netlists"));
    // No netlist to compile: the preparation ends without a word.
    if (!SelectFeatureCodeNetlists(source)) return Failure::Stopped();
    source.Stages().Show(QStringLiteral("Creating Combined Netlists"));
    // A refused macro number has its box, over this stage; the preparation goes on.
    if (const Expected<void> combined = CombineMacroNetlists(source); !combined) {
        report.Tell(combined.Error());
    }
    // The report, including any refusal from the combination, is handed to the stages before
    // macros are looked for.
    source.Stages().Tell(report);
    // Without an MBEGIN or MEND in MAIN's sequence, the preparation ends here successfully.
    if (!HasMacroBlocks(source)) return Success();
    source.Stages().Show(QStringLiteral("Creating New Sequence Table"));
    return ExpandMacros(source, report);
}

namespace {

// Adds the netlist names of one feature code text: what follows its first comma (the whole text
// without a comma), split at every comma. A trailing comma adds nothing; an empty name between
// two commas is the empty name.
void AddFeatureCodeNames(const QString& text, Collection<QString>& names) {
    // Example: "FC1,NET1,NET2" adds NET1 and NET2, "NET1" adds NET1, "FC,A,,B" adds A, the empty
    // name and B, and "FC," adds nothing.
    const int comma = text.indexOf(u',');
    QString rest = comma < 0 ? text : text.mid(comma + 1);
    while (!rest.isEmpty()) {
        const int next = rest.indexOf(u',');
        const QString item = next < 0 ? rest : rest.left(next);
        rest = next < 0 ? QString() : rest.mid(next + 1);
        // A name already collected, from this or an earlier feature code, is not added twice; the
        // comparison is exact.
        bool known = false;
        for (const QString& name : names) {
            if (name == item) {
                known = true;
                break;
            }
        }
        if (!known) names.Add(item);
    }
}

}  // namespace

Collection<QString> FeatureCodeNetlistNames(Document& document) {
    Collection<QString> names;
    // Names keep the order in which they are first met across all feature codes.
    for (const QString& text : document.FeatureCodes()) AddFeatureCodeNames(text, names);
    return names;
}

bool SelectFeatureCodeNetlists(CompileSource& source) {
    Document& document = source.Compiled();
    const Collection<QString> names = FeatureCodeNetlistNames(document);
    // With no names there is no netlist to compile, and OrderedNetlistInfos is left as it was.
    if (names.IsEmpty()) return false;

    const CAssemblyOrderList& order = document.AssemblyOrder();
    std::vector<Variant> positions;
    positions.assign(std::size_t(names.Count()), Variant(int16_t(0)));
    int i = 0;
    // Each name gets its 1-based position in the assembly order, or 0 when the order does not list
    // it.
    for (const QString& name : names) {
        int16_t position = 0;
        for (int p = 1; p <= order.Count(); ++p) {
            if (order.Item(p)->m_sNetlist == name) {
                position = int16_t(p);
                break;
            }
        }
        positions[std::size_t(i++)] = Variant(position);
    }
    // Sorting the positions puts the names in assembly order. Example: names B, A, Z with the
    // order A, B give 2, 1, 0, which sort to 0, 1, 2; Z is then dropped, and A comes before B.
    ShellSortVariants(positions, 0, int32_t(positions.size()) - 1);

    const CNetlistInfoList& infos = document.NetlistInfos();
    CNetlistInfoList& ordered = source.OrderedNetlistInfos();
    ordered.Clear();
    for (const Variant& value : positions) {
        const int16_t position = value.ToInteger();
        if (position < 1) continue;  // not in the assembly order: left out
        const QString name = order.Item(position)->m_sNetlist;
        // Only the first info with the name is copied; a name without an info adds nothing.
        for (const CNetlistInfoList::Entry& info : infos) {
            if (info->m_sNetlistName != name) continue;
            ordered.Add(info->m_sNetlistName, info->m_sPartID, info->m_sStationID, info->m_nMacroID,
                        info->m_bComplete);
            break;
        }
    }
    // Answers true once names exist, even if no info was copied.
    return true;
}

bool HasMacroBlocks(const CompileSource& source) {
    source.Stages().Show(QStringLiteral("Looking for Macros"));
    const CSequenceTable* sequence = source.MainTable<CSequenceTable>();
    if (!sequence) return false;
    const RecordArray& rows = sequence->gridarray;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        const QString command = UTrim(NullToString(rows.At(row, CSequenceTable::colCommand)));
        // A lone MEND also counts, so ExpandMacros gets to report the unmatched command.
        if (command == QLatin1String("MBEGIN") || command == QLatin1String("MEND")) return true;
    }
    return false;
}

void ShellSortVariants(std::vector<Variant>& values, int32_t lo, int32_t hi) {
    // Positions are compared by CompareNumericOrText; lo and hi are inclusive indices.
    ShellSortRange(values, lo, hi, [](const Variant& x, const Variant& t) {
        return Variant::CompareNumericOrText(x, t) > 0;
    });
}
