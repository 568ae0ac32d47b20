#pragma once

#include <memory>

#include "platform/SessionServices.h"
#include "reports/IReportForm.h"

class CTable;

// The report factory: a table's report object. The program installs the one that gives each
// table its layout (TableReportForms); tests install their own; without one no report is made.
class ReportForms : public CurrentService<ReportForms> {
public:
    virtual ~ReportForms() = default;
    // A new report object of the table; whoever asked unloads it.
    virtual std::shared_ptr<IReportForm> Create(CTable& table) = 0;
};
