#include "document/modTableCopy.h"

#include <algorithm>

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/SharedState.h"
#include "model/modNetlists.h"
#include "platform/Prompter.h"

QStringList CopySourceNetlists() {
    QStringList names;
    for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
        if (!netlist || netlist->NetlistName() == kManualNetlistName) continue;
        names << netlist->NetlistName();
    }
    return names;
}

bool CopyTableFromNetlist(const QString& netlistName, CTable& target) {
    const std::shared_ptr<CNetList> netlist = GetNetlist(netlistName);
    if (!netlist) {
        MsgBox(QStringLiteral("Netlist Not Found!"), MsgButtons::OKOnly, MsgIcon::None);
        return false;
    }
    CTable* source = netlist->GetTable(target.TableIndex);
    netlist->copyTable = source;
    if (!source || source->gridarray.UpperBound() < 1) {
        MsgBox(QStringLiteral("Table selected does not contain any data"), MsgButtons::OKOnly,
               MsgIcon::Critical, QStringLiteral("Abort Copy"));
        return false;
    }
    if (source == &target) return true;  // its own rows: nothing moves
    const RecordArray& from = source->gridarray;
    const int rows = from.RowCount();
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
