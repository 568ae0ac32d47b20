/*
 * Keeps the table, detail and report form factories in the session state's layer data and builds
 * forms through them. Each setter swaps in the new factory and returns the one before, so a caller
 * can put it back afterwards; passing nullptr unregisters. The Create functions answer nullptr
 * while no factory is set. UseHeadlessForms installs factories that ignore the table and make
 * headless forms, and ClearFactories removes all three.
 */
#include "model/FormFactories.h"

#include "model/HeadlessDetailForm.h"
#include "model/HeadlessReportForm.h"
#include "model/HeadlessTableForm.h"
#include "model/IDetailForm.h"
#include "model/IReportForm.h"
#include "model/ITableForm.h"
#include "model/SharedState.h"

namespace FormFactories {
namespace {
// The factories the session's layers registered; they go with the session's state.
struct Registered {
    TableFormFactory tableForm;
    DetailFormFactory detailForm;
    ReportFormFactory reportForm;
};
// Looked up on every call rather than cached.
Registered& Factories() { return State().LayerData<Registered>(); }
}  // namespace

TableFormFactory SetTableFormFactory(TableFormFactory factory) {
    // With A stored, setting B stores B and hands A back to the caller.
    std::swap(Factories().tableForm, factory);
    return factory;
}

DetailFormFactory SetDetailFormFactory(DetailFormFactory factory) {
    std::swap(Factories().detailForm, factory);
    return factory;
}

ReportFormFactory SetReportFormFactory(ReportFormFactory factory) {
    std::swap(Factories().reportForm, factory);
    return factory;
}

const TableFormFactory& CurrentTableFormFactory() { return Factories().tableForm; }
const DetailFormFactory& CurrentDetailFormFactory() { return Factories().detailForm; }

std::unique_ptr<ITableForm> CreateTableForm(CTable& table) {
    const TableFormFactory& make = Factories().tableForm;
    // An unset factory yields nullptr instead of a call.
    return make ? make(table) : nullptr;
}

std::unique_ptr<IDetailForm> CreateDetailForm(CTable& table) {
    const DetailFormFactory& make = Factories().detailForm;
    return make ? make(table) : nullptr;
}

// Report forms come back shared, while table and detail forms are owned by the caller alone.
std::shared_ptr<IReportForm> CreateReportForm(CTable& table) {
    const ReportFormFactory& make = Factories().reportForm;
    return make ? make(table) : nullptr;
}

void UseHeadlessForms() {
    SetTableFormFactory([](CTable&) { return std::make_unique<HeadlessTableForm>(); });
    SetDetailFormFactory([](CTable&) { return std::make_unique<HeadlessDetailForm>(); });
    SetReportFormFactory([](CTable&) { return std::make_shared<HeadlessReportForm>(); });
}

void ClearFactories() {
    // The factories handed back are discarded.
    SetTableFormFactory(nullptr);
    SetDetailFormFactory(nullptr);
    SetReportFormFactory(nullptr);
}

}  // namespace FormFactories
