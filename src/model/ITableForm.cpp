/*
 * Each table form joins the current shared state's form registry when constructed and leaves it
 * when destroyed, which gives AllForms its creation order and IsLive its answer.
 */
#include "model/ITableForm.h"

#include "model/CTable.h"
#include "model/SharedState.h"
#include "model/TableFormRegistry.h"

// The registry is kept so that the destructor leaves the one joined, even if another state is
// current by then.
ITableForm::ITableForm() : registry_(&State().TableForms()) {
    creationOrder_ = registry_->Add(this);
}

ITableForm::~ITableForm() {
    if (registry_) registry_->Remove(this, creationOrder_);
}

int16_t ITableForm::TableIndex() const { return parentTable_ ? parentTable_->TableIndex : 0; }

QList<ITableForm*> ITableForm::AllForms() { return State().TableForms().All(); }

bool ITableForm::IsLive(const ITableForm* form) { return State().TableForms().IsLive(form); }
