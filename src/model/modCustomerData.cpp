#include "model/modCustomerData.h"

#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/SharedState.h"

void ClearCustomerData() {
    SharedState& state = State();
    state.NetlistInfos().Clear();
    state.AssemblyOrder().Clear();
    Collection<QString>& codes = state.FeatureCodes();
    while (codes.Count() > 0) codes.Remove(codes.Count());
}
