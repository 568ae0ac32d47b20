#pragma once

#include <cstdint>

class CTable;

// A report layout object made by the report factory (CreateReportForm). The reports layer
// derives its layouts from it and registers the factory. The callers bind the table, then run
// and show it (preview) or print it, and unload it.
class IReportForm {
public:
    virtual ~IReportForm() = default;
    virtual void Unload() = 0;
    // The table whose rows the layout prints (set before the report runs).
    virtual void SetTable(CTable* table) = 0;
    // Lays out every page.
    virtual void Run() = 0;
    // Shows the laid-out pages; mode 1 is modal (returns once the preview is closed).
    virtual void Show(int16_t mode) = 0;
    // Prints; with prompt the printer dialog comes first, without it the default printer.
    virtual void PrintReport(bool prompt) = 0;
};
