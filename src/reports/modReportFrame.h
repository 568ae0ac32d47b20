#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

#include "reports/IReportForm.h"

class CTable;
class Document;
class ReportEngine;

// What every report shares: the page header and the two entry points of the table reports.

// Places the page header's labels (rows at 0, 360 and 630) and the rule at 990 across the
// width up to rightEdge (10,800 portrait, 14,220 for the landscape summary).
void AddPageHeader(ReportEngine& report, int rightEdge);

// The report start's header fill for `document`: margins 720, product, release, title, path
// without its extension, file name (with the current netlist's name unless it is MAIN), compile
// date and the present date and time.
void SetReportHeader(ReportEngine& report, const Document& document, const QString& title);

// "m/d/yy  h:Nn AMPM": 3/7/01  2:05 PM.
QString FormatReportDate(const QDateTime& moment);
// The same for a date as days since 30 December 1899.
QString FormatReportDate(double days);

// A fresh report of the table, bound to it, laid out and previewed (showMode 1: modal), then
// released.
void PreviewTableReport(CTable* table, int16_t showMode);
// A fresh report of the table, bound to it and printed (prompt: printer dialog first), then
// released.
void PrintTableReport(CTable* table, bool prompt);

// A new report object of the table from the installed ReportForms (nullptr without one); whoever
// asked unloads it.
std::shared_ptr<IReportForm> CreateReportForm(CTable& table);
