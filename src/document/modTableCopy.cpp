/*
 * Copies a table from another netlist of the document and checks a netlist's references.
 * CopySourceNetlists lists the netlists a copy may come from. CopyTableFromNetlist finds the table
 * with the target's index in the chosen netlist and overwrites the target's rows cell by cell.
 * RowsNamingMissing compares every table that names connectors or wires with the Connectors and
 * Wires tables of the same netlist.
 */
#include "document/modTableCopy.h"

#include <algorithm>

#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

QStringList CopySourceNetlists(const Document& document) {
    QStringList names;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        // Null entries and the manual netlist are never offered as a source.
        if (!netlist || netlist->NetlistName() == kManualNetlistName) continue;
        names << netlist->NetlistName();
    }
    return names;
}

bool CopyTableFromNetlist(const Document& document, const QString& netlistName, CTable& target,
                          MessageReport& report) {
    const std::shared_ptr<CNetList> netlist = GetNetlist(document, netlistName);
    if (!netlist) {
        report.Tell(QStringLiteral("Netlist Not Found!"));
        return false;
    }
    CTable* source = netlist->GetTable(target.TableIndex);
    // Rows count from 1, so an upper bound below 1 means there is no data row.
    if (!source || source->gridarray.UpperBound() < 1) {
        report.Tell(QStringLiteral("Table selected does not contain any data"), MsgIcon::Critical,
                    QStringLiteral("Abort Copy"));
        return false;
    }
    // The source is the target itself: it already holds those rows, so the answer is true with no
    // change.
    if (source == &target) return true;  // its own rows: nothing moves
    const RecordArray& from = source->gridarray;
    const int rows = from.RowCount();
    // The source's last column is never copied, and no more columns than the target has: a source
    // of 6 columns into a target of 8 writes columns 0 to 4.
    const int columns = std::min(from.ColumnCount() - 1, int(target.gridColumns));
    target.ReDimGrid(int16_t(rows), target.gridColumns);
    // Filled apart and moved in: a window bound to the target re-reads it once.
    RecordArray rowsCopied = target.gridarray;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) *rowsCopied.Cell(r, c) = from.At(r, c);
    }
    target.gridarray = std::move(rowsCopied);
    return true;
}

QStringList RowsNamingMissing(const CNetList& netlist) {
    struct Reference {
        int16_t table;
        int32_t column;
        const char* tableName;
        bool wire;  // else a connector
    };
    static const Reference kReferences[] = {
        {CGroupTable::kTableIndex, CGroupTable::colConnector, "Groups", false},
        {CFixtureTable::kTableIndex, CFixtureTable::colConnector, "Fixture Connections", false},
        {CPinTable::kTableIndex, CPinTable::colConnector, "Pins", false},
        {CPinTable::kTableIndex, CPinTable::colWire, "Pins", true},
        {CSpliceTable::kTableIndex, CSpliceTable::colWire, "Splices", true},
        {CComponentTable::kTableIndex, CComponentTable::colWire1, "Components", true},
        {CComponentTable::kTableIndex, CComponentTable::colWire2, "Components", true},
        {CSwitchesTable::kTableIndex, CSwitchesTable::colConnector, "Switches", false},
        {CReverseTable::kTableIndex, CReverseTable::colConnector1, "Reversible Pairs", false},
        {CReverseTable::kTableIndex, CReverseTable::colConnector2, "Reversible Pairs", false},
    };
    // Looked up once, because every reference is checked against one of these two tables.
    const CTable* connectors = netlist.GetTable(CConnectorTable::kTableIndex);
    const CTable* wires = netlist.GetTable(CWireTable::kTableIndex);
    QStringList lines;
    for (const Reference& ref : kReferences) {
        const CTable* table = netlist.GetTable(ref.table);
        const CTable* named = ref.wire ? wires : connectors;
        // A reference is skipped when its table or the table it names is absent.
        if (!table || !named) continue;
        if (ref.table == CFixtureTable::kTableIndex &&
            static_cast<const CFixtureTable*>(table)->gridMain) {
            continue;
        }
        // Values are matched against the name column of Wires or Connectors, not against the
        // referring column.
        const int32_t column =
            ref.wire ? int32_t(CWireTable::colWire) : int32_t(CConnectorTable::colConnector);
        const RecordArray& rows = table->gridarray;
        for (int r = 1; r <= rows.RowCount(); ++r) {
            const QString value = rows.At(r, ref.column).ToString().trimmed();
            // An empty cell or "(none)" names nothing and is not a missing reference.
            if (value.isEmpty() || value == QLatin1String("(none)")) continue;
            // Any match at all makes the name present; duplicate names are not reported here.
            if (CountMatches(named->gridarray, value, column) > 0) continue;
            lines << QStringLiteral("%1, row %2: %3 \"%4\" is not in %5.")
                         .arg(QLatin1String(ref.tableName))
                         .arg(r)
                         .arg(ref.wire ? QStringLiteral("wire") : QStringLiteral("connector"))
                         .arg(value)
                         .arg(ref.wire ? QStringLiteral("Wires") : QStringLiteral("Connectors"));
        }
    }
    return lines;
}
