/*
 * Tracks live table windows twice: an ordered map keyed by a rising counter gives creation order,
 * and a set answers liveness quickly. Remove needs the order that Add returned for the same form.
 */
#include "editors/common/TableFormRegistry.h"

#include "editors/common/ITableForm.h"

TableFormRegistry::~TableFormRegistry() {
    Q_ASSERT_X(byOrder_.empty(), "~TableFormRegistry", "a table window outlived its session");
}

uint64_t TableFormRegistry::Add(ITableForm* form) {
    byOrder_.emplace(++made_, form);
    live_.insert(form);
    return made_;
}

void TableFormRegistry::Remove(const ITableForm* form, uint64_t creationOrder) {
    byOrder_.erase(creationOrder);
    live_.erase(form);
}

QList<ITableForm*> TableFormRegistry::All() const {
    QList<ITableForm*> forms;
    forms.reserve(qsizetype(byOrder_.size()));
    for (const auto& [order, form] : byOrder_) forms.append(form);
    return forms;
}
