#pragma once

#include <QString>

// One netlist's place in the assembly order (customer edition). Public data only.
class CAssemblyRec {
public:
    QString m_sNetlist;
    bool m_bOrdered = false;
};
