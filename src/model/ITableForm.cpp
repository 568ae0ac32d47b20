#include "model/ITableForm.h"

#include "model/CTable.h"

namespace {
QList<ITableForm*>& Registry() {
    static QList<ITableForm*> forms;
    return forms;
}
}  // namespace

ITableForm::ITableForm() {
    static uint64_t made = 0;
    creationOrder_ = ++made;
    Registry().append(this);
}

ITableForm::~ITableForm() { Registry().removeOne(this); }

int16_t ITableForm::TableIndex() const { return parentTable_ ? parentTable_->TableIndex : 0; }

const QList<ITableForm*>& ITableForm::AllForms() { return Registry(); }
