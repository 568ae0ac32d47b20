/*
 * Makes QtReportOutput the output used when none is installed.
 */
#include "reports/ReportOutput.h"

#include "reports/QtReportOutput.h"

template <>
ReportOutput& CurrentService<ReportOutput>::StandIn() {
    return SessionServices::Current().Own<QtReportOutput>();
}
