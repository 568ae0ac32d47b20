#pragma once
// A netlist small enough to compile in a moment: what the compile and download tests start from.
#include <QString>
#include <initializer_list>

#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSequenceTable.h"
#include "model/CWireTable.h"

// Appends a row of texts, one a column from the first, to `table`.
inline void AppendTextRow(CTable& table, std::initializer_list<QString> cells) {
    const int r = table.gridarray.AppendRow();
    int column = 0;
    for (const QString& cell : cells) table.gridarray.Set(r, column++, Variant(cell));
}

// One connector with two pins on one wire, tested once by MAIN's sequence.
inline void OneWire(CNetList& main) {
    AppendTextRow(*main.ConnectorTable, {"J1", "2", "0"});
    AppendTextRow(*main.FixtureTable, {"1-001", "J1", "1"});
    AppendTextRow(*main.FixtureTable, {"1-002", "J1", "2"});
    AppendTextRow(*main.WireTable, {"W1", "RED", ""});
    AppendTextRow(*main.PinTable, {"J1", "1", "W1"});
    AppendTextRow(*main.PinTable, {"J1", "2", "W1"});
    main.SequenceTable->gridarray.Clear();
    AppendTextRow(*main.SequenceTable, {"1", "TEST", "MAIN"});
}
