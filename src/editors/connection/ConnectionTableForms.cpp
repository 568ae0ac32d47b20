/*
 * Registers with `forms`, keyed by each table's kKind, a creator for each connection table's
 * window, and for the connector and wire add-new dialogs. Each creator is a lambda that makes a
 * new window every time it is called, so nothing is built when it is registered.
 */
#include "editors/connection/ConnectionTableForms.h"

#include <memory>

#include "editors/common/TableFormFactory.h"
#include "editors/connection/frmColorTable.h"
#include "editors/connection/frmConnectorDetail.h"
#include "editors/connection/frmConnectorTable.h"
#include "editors/connection/frmFixtureTable.h"
#include "editors/connection/frmGroupTable.h"
#include "editors/connection/frmPinTable.h"
#include "editors/connection/frmSpliceTable.h"
#include "editors/connection/frmSwitchTable.h"
#include "editors/connection/frmWireDetail.h"
#include "editors/connection/frmWireTable.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CWireTable.h"

void RegisterConnectionWindows(TableFormFactory& forms) {
    // Each creator returns a fresh window; the factory owns nothing between calls.
    forms.Register(CSpliceTable::kKind, [] { return std::make_unique<frmSpliceTable>(); });
    forms.Register(CWireTable::kKind, [] { return std::make_unique<frmWireTable>(); });
    forms.Register(CColorTable::kKind, [] { return std::make_unique<frmColorTable>(); });
    forms.Register(CConnectorTable::kKind, [] { return std::make_unique<frmConnectorTable>(); });
    forms.Register(CSwitchesTable::kKind, [] { return std::make_unique<frmSwitchTable>(); });
    // Only the connector and wire tables get a detail creator; the other tables here have no
    // add-new dialog.
    forms.RegisterDetail(CConnectorTable::kKind,
                         [] { return std::make_unique<frmConnectorDetail>(); });
    forms.Register(CPinTable::kKind, [] { return std::make_unique<frmPinTable>(); });
    forms.RegisterDetail(CWireTable::kKind, [] { return std::make_unique<frmWireDetail>(); });
    forms.Register(CFixtureTable::kKind, [] { return std::make_unique<frmFixtureTable>(); });
    forms.Register(CGroupTable::kKind, [] { return std::make_unique<frmGroupTable>(); });
}
