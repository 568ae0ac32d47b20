/*
 * Each table gets the report form that rptTableReport::ForTable returns for its kind.
 */
#include "reports/TableReportForms.h"

#include "model/CTable.h"
#include "reports/rptTableReport.h"

std::shared_ptr<IReportForm> TableReportForms::Create(CTable& table) {
    return rptTableReport::ForTable(table.Description().kind);
}
