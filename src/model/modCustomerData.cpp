#include "model/modCustomerData.h"

#include <utility>

#include "model/CAssemblyOrderList.h"
#include "model/CNetlistInfoList.h"
#include "model/Document.h"

void ClearCustomerData() {
    Document& state = State();
    state.NetlistInfos().Clear();
    state.AssemblyOrder().Clear();
    state.FeatureCodes().RemoveFromLast();
}

bool SetFeatureCodes(const QStringList& texts) {
    Collection<QString>& codes = State().FeatureCodes();
    QStringList stored;
    for (const QString& text : codes) stored << text;
    if (stored == texts) return false;
    codes.RemoveFromLast();
    for (const QString& text : texts) codes.Add(text);
    return true;
}

bool SetAssemblyOrder(const QStringList& ordered, const QStringList& unordered) {
    CAssemblyOrderList& order = State().AssemblyOrder();
    QList<std::pair<QString, bool>> stored, wanted;
    for (const auto& rec : order) stored.append({rec->m_sNetlist, bool(rec->m_bOrdered)});
    for (const QString& name : ordered) wanted.append({name, true});
    for (const QString& name : unordered) wanted.append({name, false});
    if (stored == wanted) return false;
    order.Clear();
    for (const auto& [name, isOrdered] : wanted) order.Add(name, isOrdered);
    return true;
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
