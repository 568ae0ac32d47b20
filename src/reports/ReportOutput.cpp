#include "reports/ReportOutput.h"

#include "reports/QtReportOutput.h"

namespace {
ReportOutput* g_output = nullptr;
}

ReportOutput& ReportOutput::Current() {
    static QtReportOutput qtOutput;
    return g_output ? *g_output : qtOutput;
}

ReportOutput* ReportOutput::SetCurrent(ReportOutput* output) {
    ReportOutput* previous = g_output;
    g_output = output;
    return previous;
}
