#pragma once

#include "model/CAssemblyRec.h"
#include "model/CCustomerList.h"

// List of CAssemblyRec entries, addressed by 1-based position or by an optional key.
class CAssemblyOrderList : public CCustomerList<CAssemblyRec> {
public:
    // Appends a new entry (under sKey when not empty). Answers nullptr, adding nothing, when
    // the key exists already.
    Entry Add(const QString& m_sNetlist, StoredBool m_bOrdered, const QString& sKey = QString());
};
