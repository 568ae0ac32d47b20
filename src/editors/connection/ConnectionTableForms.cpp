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

using TableFormFactory::Register;
using TableFormFactory::RegisterDetail;

void RegisterConnectionWindows() {
    Register(CSpliceTable::kTableIndex, [] { return std::make_unique<frmSpliceTable>(); });
    Register(CWireTable::kTableIndex, [] { return std::make_unique<frmWireTable>(); });
    Register(CColorTable::kTableIndex, [] { return std::make_unique<frmColorTable>(); });
    Register(CConnectorTable::kTableIndex, [] { return std::make_unique<frmConnectorTable>(); });
    Register(CSwitchesTable::kTableIndex, [] { return std::make_unique<frmSwitchTable>(); });
    RegisterDetail(CConnectorTable::kTableIndex,
                   [] { return std::make_unique<frmConnectorDetail>(); });
    Register(CPinTable::kTableIndex, [] { return std::make_unique<frmPinTable>(); });
    RegisterDetail(CWireTable::kTableIndex, [] { return std::make_unique<frmWireDetail>(); });
    Register(CFixtureTable::kTableIndex, [] { return std::make_unique<frmFixtureTable>(); });
    Register(CGroupTable::kTableIndex, [] { return std::make_unique<frmGroupTable>(); });
}
