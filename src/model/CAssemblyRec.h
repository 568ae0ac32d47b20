#pragma once

#include <QString>

#include "model/StoredBool.h"

// One netlist's place in the assembly order (customer edition). Public data only.
class CAssemblyRec {
public:
    QString m_sNetlist;
    StoredBool m_bOrdered = false;
};
