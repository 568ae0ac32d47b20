#include "model/FormFactories.h"

#include "model/HeadlessDetailForm.h"
#include "model/HeadlessReportForm.h"
#include "model/HeadlessTableForm.h"
#include "model/IDetailForm.h"
#include "model/IReportForm.h"
#include "model/ITableForm.h"

namespace FormFactories {
namespace {
TableFormFactory g_tableForm;
DetailFormFactory g_detailForm;
ReportFormFactory g_reportForm;
}  // namespace

TableFormFactory SetTableFormFactory(TableFormFactory factory) {
    std::swap(g_tableForm, factory);
    return factory;
}

DetailFormFactory SetDetailFormFactory(DetailFormFactory factory) {
    std::swap(g_detailForm, factory);
    return factory;
}

ReportFormFactory SetReportFormFactory(ReportFormFactory factory) {
    std::swap(g_reportForm, factory);
    return factory;
}

const TableFormFactory& CurrentTableFormFactory() { return g_tableForm; }
const DetailFormFactory& CurrentDetailFormFactory() { return g_detailForm; }

std::unique_ptr<ITableForm> CreateTableForm(CTable& table) {
    return g_tableForm ? g_tableForm(table) : nullptr;
}

std::unique_ptr<IDetailForm> CreateDetailForm(CTable& table) {
    return g_detailForm ? g_detailForm(table) : nullptr;
}

std::shared_ptr<IReportForm> CreateReportForm(CTable& table) {
    return g_reportForm ? g_reportForm(table) : nullptr;
}

void UseHeadlessForms() {
    SetTableFormFactory([](CTable&) { return std::make_unique<HeadlessTableForm>(); });
    SetDetailFormFactory([](CTable&) { return std::make_unique<HeadlessDetailForm>(); });
    SetReportFormFactory([](CTable&) { return std::make_shared<HeadlessReportForm>(); });
}

void ClearFactories() {
    SetTableFormFactory(nullptr);
    SetDetailFormFactory(nullptr);
    SetReportFormFactory(nullptr);
}

}  // namespace FormFactories
