#include "model/modCustomerData.h"

#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/SharedState.h"

void ClearCustomerData() {
    SharedState& state = State();
    state.NetlistInfos().Clear();
    state.AssemblyOrder().Clear();
    state.FeatureCodes().RemoveFromLast();
}

int16_t FeatureCodeStatus() { return State().FeatureCodes().Count() > 0 ? 0 : 5; }

int16_t AssemblyOrderStatus() {
    for (const auto& rec : State().AssemblyOrder()) {
        if (!rec->m_bOrdered) return 2;
    }
    return 0;
}

int16_t NetlistInfoStatus() {
    for (const auto& info : State().NetlistInfos()) {
        if (!info->m_bComplete) return 1;
    }
    return 0;
}

int16_t GetCustomerDataStatus() {
    return int16_t(FeatureCodeStatus() + AssemblyOrderStatus() + NetlistInfoStatus());
}
