#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "reports/IReportForm.h"
#include "reports/ReportPage.h"

// The errors the engine reports through a layout's Error handling.
enum class ReportError : int { NoPrinter = 1, PrinterFailed = 2 };

// Our small report engine: a layout (a class derived from this one) sets up its page header
// and detail band in twips, then the engine runs it. ReportStart is raised once, then the detail
// band is formatted and laid out once per FormatDetail that answers true, filling one page
// column from top to bottom, then the next column (two-up layouts), then the next page. The
// laid-out pages (Document) know their page count, so "Page n of m" is filled before anything
// is painted. Show and PrintReport go through the ReportOutput seam.
class ReportEngine : public IReportForm {
public:
    // US Letter in twips.
    static constexpr int kPaperWidth = 12240;
    static constexpr int kPaperHeight = 15840;
    // Label names the engine fills with the running page number and the page count.
    static const QString kPageNumber;
    static const QString kPageCount;

    ~ReportEngine() override;
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    void Unload() override {}
    void SetTable(CTable* table) override { (void)table; }
    // Lays out every page (ReportStart, then the detail band row by row).
    void Run() override;
    // Previews the pages (laid out first unless they were laid out since the last output).
    void Show(int16_t mode) override;
    // Prints the pages: the printer dialog first when prompt, else the default printer.
    void PrintReport(bool prompt) override;

    // --- the layout's settings ---
    QString Caption;
    // The file a print to PDF proposes: beside the document, named for it and the report.
    SystemPath PdfFile;
    bool Landscape = false;
    int MarginLeft = 1440, MarginRight = 1440, MarginTop = 1440, MarginBottom = 1440;
    int PageColumns = 1;         // 1, or 2 for the two-up layouts
    int PageColumnWidth = 5400;  // from one page column to the next
    int HeaderHeight = 0;
    int DetailHeight = 270;

    // Page header labels and rules, printed at the top of every page.
    ReportText& AddHeaderLabel(const QString& name, const QRect& rect, const ReportFont& font,
                               Qt::Alignment alignment, const QString& text = QString());
    void AddHeaderRule(const QLine& rule) { headerRules_.push_back(rule); }
    // The header label of that name, or nullptr.
    ReportText* HeaderLabel(const QString& name);
    // Detail band fields, in the order FormatDetail fills them (DetailField(index).text).
    ReportText& AddDetailField(const QString& name, const QRect& rect, const ReportFont& font,
                               Qt::Alignment alignment);
    ReportText& DetailField(int index) { return detail_.at(std::size_t(index)); }

    // The pages of the last run.
    const ReportDocument& Document() const { return document_; }
    // Rows (detail bands) that fit one page column.
    int RowsPerColumn() const;

protected:
    ReportEngine() = default;

    // Raised once before the first page.
    virtual void ReportStart() {}
    // Raised before each detail band: fills the fields and answers true to lay the band out,
    // or answers false to end the report (no band is laid out).
    virtual bool FormatDetail() = 0;
    // The Error event: answers whether the engine still shows the description itself.
    virtual bool OnError(int number, const QString& description) {
        (void)number;
        (void)description;
        return true;
    }
    void RaiseError(ReportError error, const QString& description);

private:
    void EnsureLaidOut();

    std::vector<ReportText> header_;
    std::vector<QLine> headerRules_;
    std::vector<ReportText> detail_;
    ReportDocument document_;
    bool laidOut_ = false;
};
