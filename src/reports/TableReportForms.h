#pragma once

#include "reports/ReportForms.h"

// Each table's own printable layout (rptTableReport::ForTable).
class TableReportForms final : public ReportForms {
public:
    std::shared_ptr<IReportForm> Create(CTable& table) override;
};
