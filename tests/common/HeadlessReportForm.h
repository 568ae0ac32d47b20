#pragma once

#include <QStringList>

#include "reports/IReportForm.h"

// A report object without a layout; it remembers its table, the calls made on it and whether
// it was unloaded.
class HeadlessReportForm : public IReportForm {
public:
    bool Unloaded = false;
    CTable* Table = nullptr;
    QStringList Calls;  // "Run", "Show 1", "PrintReport True", ...
    void Unload() override { Unloaded = true; }
    void SetTable(CTable* table) override { Table = table; }
    void Run() override { Calls << QStringLiteral("Run"); }
    void Show(int16_t mode) override { Calls << QStringLiteral("Show %1").arg(mode); }
    void PrintReport(bool prompt) override {
        Calls << (prompt ? QStringLiteral("PrintReport True")
                         : QStringLiteral("PrintReport False"));
    }
};
