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
