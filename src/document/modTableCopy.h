#pragma once

#include <QString>
#include <QStringList>

class CNetList;
class CTable;
class Document;
class MessageReport;

// The reading side of "Copy Table from Other Tab": the table of the target's kind in another
// netlist of the document, copied cell by cell into the target.

// The netlists a table can be copied from: every NetlistName in collection order (MAIN first)
// but "MANUAL NETLISTS".
QStringList CopySourceNetlists(const Document& document);
// Copies the same table of netlist `netlistName` into target: the target gets as many rows as
// the source; every column but the source's last is written straight into gridarray (no
// trimming, no checks), the last keeps the target's cells (empty in added rows). False, with
// nothing changed, after "Netlist Not Found!" (no such netlist) or "Table selected does not
// contain any data" (an empty source), told into `report`.
bool CopyTableFromNetlist(const Document& document, const QString& netlistName, CTable& target,
                          MessageReport& report);

// Rows of the netlist's tables that name a connector or wire the netlist does not have, one
// line each ("Pins, row 2: wire \"W9\" is not in Wires."), table by table. A fixture
// linked to MAIN's is MAIN's and not looked at.
QStringList RowsNamingMissing(const CNetList& netlist);
