#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "platform/Variant.h"

// Small harnesses typed straight into a netlist's tables, for tests that compile them.
namespace HarnessRows {

// A row of texts appended to a table, column by column.
inline void Row(CTable& table, std::initializer_list<const char*> cells) {
    const int row = table.gridarray.AppendRow();
    int column = 0;
    for (const char* cell : cells) table.gridarray.Set(row, column++, Variant(QString(cell)));
}

// One connector with two pins on one wire, on test points 1-<firstPoint> and the next.
inline void TwoPins(CNetList& netlist, const char* connector, const char* wire, int firstPoint) {
    const QByteArray p1 = "1-" + QByteArray::number(firstPoint).rightJustified(3, '0');
    const QByteArray p2 = "1-" + QByteArray::number(firstPoint + 1).rightJustified(3, '0');
    Row(*netlist.ConnectorTable, {connector, "2", "0"});
    Row(*netlist.FixtureTable, {p1.constData(), connector, "1"});
    Row(*netlist.FixtureTable, {p2.constData(), connector, "2"});
    Row(*netlist.WireTable, {wire, "RED", ""});
    Row(*netlist.PinTable, {connector, "1", wire});
    Row(*netlist.PinTable, {connector, "2", wire});
}

}  // namespace HarnessRows
