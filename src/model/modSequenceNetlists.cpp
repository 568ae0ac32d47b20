/*
 * Finds Sequence rows whose command needs a netlist parameter but have none, and words the message
 * about them. EmptyNetlistParameters scans the rows once and makes one label for each such row.
 * EmptyNetlistParameterText turns that list into a singular or plural sentence, naming at most ten
 * of them through ListedWithMore.
 */
#include "model/modSequenceNetlists.h"

#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/ListedText.h"
#include "model/SequenceCommandType.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/RecordArray.h"

QStringList EmptyNetlistParameters(const RecordArray& rows, const CSystemSequenceTable& list) {
    QStringList found;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        // A null cell is read as text, and a parameter of only blanks counts as empty.
        if (!Trim(NullToString(rows.At(row, CSequenceTable::colParameter))).isEmpty()) continue;
        const QString command = UTrim(NullToString(rows.At(row, CSequenceTable::colCommand)));
        if (list.GetCommandType(command) != SequenceCommandType::kNetlist) continue;
        found << QStringLiteral("%1 (step %2, %3)")
                     .arg(row)
                     .arg(Trim(NullToString(rows.At(row, CSequenceTable::colStep))), command);
    }
    return found;
}

QString EmptyNetlistParameterText(const QStringList& rows) {
    constexpr int kNamed = 10;
    if (rows.size() == 1) {
        return QStringLiteral("Sequence row %1 has an empty netlist parameter").arg(rows.first());
    }
    return QStringLiteral("Sequence rows %1 have an empty netlist parameter")
        .arg(ListedWithMore(rows, kNamed));
}
