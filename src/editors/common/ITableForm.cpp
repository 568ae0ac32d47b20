/*
 * Registers each table window with the current session's TableFormRegistry when it is built and
 * removes it when it is destroyed, keeping the creation order the registry handed out. The static
 * queries ask the registry of whichever session is current.
 */
#include "editors/common/ITableForm.h"

#include "editors/common/TableFormRegistry.h"
#include "model/CTable.h"
#include "platform/SessionServices.h"

ITableForm::ITableForm() : registry_(&SessionServices::Current().Own<TableFormRegistry>()) {
    creationOrder_ = registry_->Add(this);
}

ITableForm::~ITableForm() {
    if (registry_) registry_->Remove(this, creationOrder_);
}

int16_t ITableForm::TableIndex() const { return parentTable_ ? parentTable_->TableIndex : 0; }

QList<ITableForm*> ITableForm::AllForms() {
    return SessionServices::Current().Own<TableFormRegistry>().All();
}

bool ITableForm::IsLive(const ITableForm* form) {
    return SessionServices::Current().Own<TableFormRegistry>().IsLive(form);
}
