#pragma once

class CTable;

// A report layout object handed out by a table's ReportForm. The reports layer derives its
// layouts from it and registers the factory; the table only unloads the object it handed out
// before.
class IReportForm {
public:
    virtual ~IReportForm() = default;
    virtual void Unload() = 0;
};
