#include "editors/common/ITableForm.h"

#include "editors/common/TableFormRegistry.h"
#include "model/CTable.h"
#include "model/SharedState.h"

ITableForm::ITableForm() : registry_(&State().LayerData<TableFormRegistry>()) {
    creationOrder_ = registry_->Add(this);
}

ITableForm::~ITableForm() {
    if (registry_) registry_->Remove(this, creationOrder_);
}

int16_t ITableForm::TableIndex() const { return parentTable_ ? parentTable_->TableIndex : 0; }

QList<ITableForm*> ITableForm::AllForms() { return State().LayerData<TableFormRegistry>().All(); }

bool ITableForm::IsLive(const ITableForm* form) {
    return State().LayerData<TableFormRegistry>().IsLive(form);
}
