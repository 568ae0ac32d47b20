#pragma once

#include <QString>
#include <memory>

#include "reports/ReportEngine.h"
#include "reports/TableLayout.h"

class CTable;

// The report of one netlist table, built from its layout (TableLayout): the common page
// header with the layout's title and column captions, then one detail band per row of the
// table's gridarray, in row order, nothing after the last row.
class rptTableReport final : public ReportEngine {
public:
    // Header height of the table layouts.
    static constexpr int kHeaderHeight = 1410;
    static constexpr int kCaptionTop = 1080;
    static constexpr int kCaptionRule = 1350;
    static constexpr int kColumnGap = 180;

    explicit rptTableReport(const TableLayout& layout);
    // The report of a table kind, or nullptr when the kind has no layout.
    static std::shared_ptr<rptTableReport> ForTable(TableKind kind);

    void SetTable(CTable* table) override { table_ = table; }

protected:
    void ReportStart() override;
    bool FormatDetail() override;
    bool OnError(int number, const QString& description) override;

private:
    const TableLayout& layout_;
    CTable* table_ = nullptr;
    int row_ = 0;
    QString lastRepeated_;  // the text a BlankRepeats column printed last
};
