#pragma once

#include <functional>
#include <memory>

class CTable;
class ITableForm;
class IDetailForm;
class IReportForm;

// The factories through which tables create their editor window, add-new dialog and report
// objects. The Widgets layers register theirs at start-up; without one the table's member
// stays null (headless). UseHeadlessForms() registers the in-memory stand-ins. The factories
// belong to the shared state open now: a fresh state starts without any.
namespace FormFactories {

using TableFormFactory = std::function<std::unique_ptr<ITableForm>(CTable& table)>;
using DetailFormFactory = std::function<std::unique_ptr<IDetailForm>(CTable& table)>;
using ReportFormFactory = std::function<std::shared_ptr<IReportForm>(CTable& table)>;

// Each answers the previous factory. An empty function removes the factory.
TableFormFactory SetTableFormFactory(TableFormFactory factory);
DetailFormFactory SetDetailFormFactory(DetailFormFactory factory);
ReportFormFactory SetReportFormFactory(ReportFormFactory factory);

// The factories in force (empty when none is registered): a table keeps them to make its window
// and dialog when they are first needed.
const TableFormFactory& CurrentTableFormFactory();
const DetailFormFactory& CurrentDetailFormFactory();

// nullptr when no factory is registered.
std::unique_ptr<ITableForm> CreateTableForm(CTable& table);
std::unique_ptr<IDetailForm> CreateDetailForm(CTable& table);
std::shared_ptr<IReportForm> CreateReportForm(CTable& table);

// Registers HeadlessTableForm, HeadlessDetailForm and HeadlessReportForm for all three.
void UseHeadlessForms();
// Removes all three factories.
void ClearFactories();

}  // namespace FormFactories
