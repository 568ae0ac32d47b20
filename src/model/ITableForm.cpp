#include "model/ITableForm.h"

#include <map>
#include <unordered_set>

#include "model/CTable.h"

namespace {
// By creation order, and as a set for the liveness check: a document holds thousands of
// windows, which come and go one by one.
struct Registry {
    std::map<uint64_t, ITableForm*> byOrder;
    std::unordered_set<const ITableForm*> live;
};
// Never destroyed: forms still alive at exit (the shared state's, torn down by its own static
// destructor) unregister themselves after every other static is gone.
Registry& Forms() {
    static Registry* forms = new Registry;
    return *forms;
}
}  // namespace

ITableForm::ITableForm() {
    static uint64_t made = 0;
    creationOrder_ = ++made;
    Forms().byOrder.emplace(creationOrder_, this);
    Forms().live.insert(this);
}

ITableForm::~ITableForm() {
    Forms().byOrder.erase(creationOrder_);
    Forms().live.erase(this);
}

int16_t ITableForm::TableIndex() const { return parentTable_ ? parentTable_->TableIndex : 0; }

QList<ITableForm*> ITableForm::AllForms() {
    QList<ITableForm*> forms;
    forms.reserve(qsizetype(Forms().byOrder.size()));
    for (const auto& [order, form] : Forms().byOrder) forms.append(form);
    return forms;
}

bool ITableForm::IsLive(const ITableForm* form) { return Forms().live.count(form) != 0; }
