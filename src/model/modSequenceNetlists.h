#pragma once

#include <QString>
#include <QStringList>

class CSystemSequenceTable;
class RecordArray;

// The rows of a Sequence table's `rows` whose command names a netlist that the compile checks
// (type 2 in `list`) and whose Parameter is empty, each as "1 (step 2, CONTINUITY)", in table
// order.
QStringList EmptyNetlistParameters(const RecordArray& rows, const CSystemSequenceTable& list);

// "Sequence row 1 (step 2, CONTINUITY) has an empty netlist parameter", naming the first ten of
// `rows` and how many more.
QString EmptyNetlistParameterText(const QStringList& rows);
