#pragma once

#include "platform/SessionServices.h"
#include "reports/ReportOutput.h"

// The program's report output: QPrintPreviewDialog, QPrintDialog and the system's default
// printer, all painting through ReportPainter.
class QtReportOutput final : public ReportOutput {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Reports;
    void Preview(const ReportDocument& document, int16_t mode) override;
    bool ChoosePrinter(QPrinter& printer) override;
    bool UseDefaultPrinter(QPrinter& printer) override;
};
