/*
 * Fills a TableFormFactory with a window maker for each test and sequence table kind, so a table
 * of that kind gets its matching editor window. The model class supplies the kind key, and each
 * lambda builds a new window object every time it is called.
 */
#include "editors/sequence/TestTableForms.h"

#include "editors/common/TableFormFactory.h"
#include "editors/sequence/frmCodeTable.h"
#include "editors/sequence/frmComponentTable.h"
#include "editors/sequence/frmMessageTable.h"
#include "editors/sequence/frmReverseTable.h"
#include "editors/sequence/frmSequenceListTable.h"
#include "editors/sequence/frmSequenceTable.h"
#include "editors/sequence/frmTestParameterTable.h"
#include "model/CCodeTable.h"
#include "model/CComponentTable.h"
#include "model/CMessageTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"

void RegisterTestWindows(TableFormFactory& forms) {
    forms.Register(CCodeTable::kKind, [] { return std::make_unique<frmCodeTable>(); });
    forms.Register(CReverseTable::kKind, [] { return std::make_unique<frmReverseTable>(); });
    forms.Register(CMessageTable::kKind, [] { return std::make_unique<frmMessageTable>(); });
    forms.Register(CSequenceTable::kKind, [] { return std::make_unique<frmSequenceTable>(); });
    // The system sequence kind gets the instruction list viewer, whose keys and locked columns
    // stop any edit.
    forms.Register(CSystemSequenceTable::kKind,
                   [] { return std::make_unique<frmSequenceListTable>(); });
    forms.Register(CComponentTable::kKind, [] { return std::make_unique<frmComponentTable>(); });
    forms.Register(CTestParameterTable::kKind,
                   [] { return std::make_unique<frmTestParameterTable>(); });
}
