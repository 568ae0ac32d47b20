#pragma once

#include <cstdint>

#include "platform/SessionServices.h"
#include "reports/ReportPage.h"

class QPrinter;

// The three platform steps of the report engine: the preview window, the printer dialog and
// the default printer. The program uses the Qt one (QtReportOutput, the default); tests install
// a double that records the pages, answers the printer dialog from a script and writes PDF.
class ReportOutput : public CurrentService<ReportOutput> {
public:
    virtual ~ReportOutput() = default;
    // Shows the pages in the preview window; mode 1 returns once the window is closed.
    virtual void Preview(const ReportDocument& document, int16_t mode) = 0;
    // The printer dialog on a printer already set up for the document; false when cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    // Points the printer at the default printer; false when there is none.
    virtual bool UseDefaultPrinter(QPrinter& printer) = 0;
};
template <>
ReportOutput& CurrentService<ReportOutput>::StandIn();

using ScopedReportOutput = ScopedService<ReportOutput>;
