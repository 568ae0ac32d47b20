/*
 * Holds the helpers every report shares. AddPageHeader places the header labels and rule when a
 * report is built, and SetReportHeader fills their texts, the margins and the proposed PDF file
 * when a report starts. FormatReportDate turns a moment or a day count into the header's short
 * date. The table entry points get a fresh report from the installed ReportForms, bind it to the
 * table, preview or print it, and then unload it.
 */
#include "reports/modReportFrame.h"

#include <memory>

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/Clock.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "platform/ReleaseText.h"
#include "platform/SystemPath.h"
#include "platform/Variant.h"
#include "reports/ReportEngine.h"
#include "reports/ReportForms.h"

void AddPageHeader(ReportEngine& report, int rightEdge) {
    const ReportFont title = ReportFont::Arial(12, true);
    const ReportFont small = ReportFont::Arial(9);
    // Labels sit on three rows; the right-hand ones are placed from rightEdge, so one layout
    // serves both portrait and landscape pages.
    report.AddHeaderLabel("lblheader5", QRect(0, 0, 3420, 360), title, Qt::AlignLeft);
    report.AddHeaderLabel("lblHeader1", QRect(3960, 0, 2880, 360), title, Qt::AlignHCenter);
    report.AddHeaderLabel("lblHeader3", QRect(rightEdge - 3060, 0, 3060, 360), title,
                          Qt::AlignRight);
    report.AddHeaderLabel("lblHeader6", QRect(0, 360, 3420, 270), small, Qt::AlignLeft);
    report.AddHeaderLabel("lblHeader2", QRect(4590, 360, 1890, 270), small, Qt::AlignHCenter);
    report.AddHeaderLabel("lblHeader7", QRect(rightEdge - 2700, 360, 2700, 270), small,
                          Qt::AlignRight);
    // A long path loses folders from its middle rather than running past the row.
    report.AddHeaderLabel("lblHeader4", QRect(0, 630, 6660, 270), small, Qt::AlignLeft).overflow =
        TextOverflow::ElidePath;
    report.AddHeaderLabel("lblPage", QRect(rightEdge - 1890, 630, 540, 270), small, Qt::AlignRight,
                          "Page");
    report.AddHeaderLabel(ReportEngine::kPageNumber, QRect(rightEdge - 1350, 630, 540, 270), small,
                          Qt::AlignRight);
    report.AddHeaderLabel("lblOf", QRect(rightEdge - 810, 630, 270, 270), small, Qt::AlignRight,
                          "of");
    report.AddHeaderLabel(ReportEngine::kPageCount, QRect(rightEdge - 540, 630, 540, 270), small,
                          Qt::AlignRight);
    report.AddHeaderRule(QLine(0, 990, rightEdge, 990));
}

QString FormatReportDate(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Twelve-hour clock: 14:05 gives 2 and PM, and 0:30 gives 12 and AM.
    int hour = time.hour() % 12;
    if (hour == 0) hour = 12;
    // Month, day and hour are unpadded, while year and minute take two digits, so 2001 prints as
    // 01.
    return QStringLiteral("%1/%2/%3  %4:%5 %6")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year() % 100, 2, 10, QChar('0'))
        .arg(hour)
        .arg(time.minute(), 2, 10, QChar('0'))
        .arg(time.hour() < 12 ? "AM" : "PM");
}

QString FormatReportDate(double days) {
    return FormatReportDate(Variant::FromDate(days).ToDateTime());
}

void SetReportHeader(ReportEngine& report, const Document& document, const QString& title) {
    report.MarginLeft = report.MarginRight = report.MarginTop = report.MarginBottom = 720;
    auto set = [&report](const QString& name, const QString& text) {
        // Labels a report lacks are skipped, so reports with fewer header labels can share this
        // fill.
        if (ReportText* label = report.HeaderLabel(name)) label->text = text;
    };
    const QString path = StripExtension(document.DocumentPath().Text());
    QString fileName = GetFileName(path);
    const CNetList* current = document.CurrentNetlist().get();
    // Netlist index 0 gets no suffix; any other index adds the netlist's name, so harness with
    // netlist V2 shows as harness (V2).
    if (current && current->netlistIndex() != 0) {
        fileName += " (" + current->NetlistName() + ")";
    }
    // A print to PDF proposes the document's folder and a name that tells the document, the
    // netlist (other than MAIN) and the report apart from every other report's.
    QString pdfName = GetFileName(path);
    if (current && current->netlistIndex() != 0) pdfName += " - " + current->NetlistName();
    // report.Caption must be set before this call because it becomes part of the proposed name,
    // for example harness - V2 - Wire Summary (by wire).pdf; a document without a path proposes
    // SystemPath() instead.
    report.PdfFile = path.isEmpty() ? SystemPath()
                                    : document.DocumentPath().Absolute().Parent().Join(
                                          pdfName + " - " + report.Caption + ".pdf");
    set("lblHeader1", "Quarvel VORN-QEX");
    set("lblHeader2", GetReleaseText());
    set("lblHeader3", title);
    set("lblHeader4", ShownName(path));
    set("lblheader5", ShownName(fileName));
    set("lblHeader6", "Compiled: " + FormatReportDate(document.LastCompileDate()));
    set("lblHeader7", "Printed: " + FormatReportDate(Clock::Now()));
}

std::shared_ptr<IReportForm> CreateReportForm(CTable& table) {
    ReportForms* forms = ReportForms::Installed();
    // Without installed forms there is no report, and both entry points return without doing
    // anything.
    return forms ? forms->Create(table) : nullptr;
}

void PreviewTableReport(CTable* table, int16_t showMode) {
    if (!table) return;
    // A laid-out report holds all its pages: it goes once shown.
    std::shared_ptr<IReportForm> report = CreateReportForm(*table);
    if (!report) return;
    report->SetTable(table);
    report->Run();
    report->Show(showMode);
    // The report is unloaded right after Show returns; with showMode 1, that is after the modal
    // preview closes.
    report->Unload();
}

void PrintTableReport(CTable* table, bool prompt) {
    if (!table) return;
    std::shared_ptr<IReportForm> report = CreateReportForm(*table);
    if (!report) return;
    report->SetTable(table);
    report->PrintReport(prompt);
    report->Unload();
}
