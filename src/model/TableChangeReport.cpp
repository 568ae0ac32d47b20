#include "model/TableChangeReport.h"

#include "model/modGlobals.h"

void TableChangeReport::RowsInserted(int, int) { TableChanged(true); }

void TableChangeReport::RowsRemoved(int, int) { TableChanged(true); }

void TableChangeReport::CellsChanged(int, int) { TableChanged(false); }

void TableChangeReport::ResetDone() { TableChanged(true); }
