/*
 * Lays a report out into pages and hands them to the current ReportOutput. Run copies the layout's
 * settings into a fresh document and fits the header once. It then places copies of the detail
 * fields for each row FormatDetail accepts: down a column, then across columns, then onto a new
 * page. Page number and page count labels are filled last. Show and PrintReport run the report
 * only if needed, then clear laidOut_, so the next output lays it out again.
 */
#include "reports/ReportEngine.h"

#include <QPrinter>
#include <algorithm>

#include "platform/Prompter.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPdfFile.h"
#include "reports/ReportTextFitter.h"

const QString ReportEngine::kPageNumber = QStringLiteral("txtPageNumber");
const QString ReportEngine::kPageCount = QStringLiteral("txtPageCount");

ReportEngine::~ReportEngine() = default;

ReportText& ReportEngine::AddHeaderLabel(const QString& name, const QRect& rect,
                                         const ReportFont& font, Qt::Alignment alignment,
                                         const QString& text) {
    header_.push_back(ReportText{name, text, rect, font, alignment});
    return header_.back();
}

ReportText* ReportEngine::HeaderLabel(const QString& name) {
    auto found = std::find_if(header_.begin(), header_.end(),
                              [&](const ReportText& label) { return label.name == name; });
    // Returns the first label of that name; a later label with the same name is never found.
    return found == header_.end() ? nullptr : &*found;
}

ReportText& ReportEngine::AddDetailField(const QString& name, const QRect& rect,
                                         const ReportFont& font, Qt::Alignment alignment) {
    detail_.push_back(ReportText{name, QString(), rect, font, alignment});
    return detail_.back();
}

int ReportEngine::RowsPerColumn() const {
    // Landscape turns the sheet, so its width becomes the height. With portrait, margins of 1440,
    // header 0 and detail 270, room is 15840 - 2880 = 12960, which gives 48 rows.
    int paperHeight = Landscape ? kPaperWidth : kPaperHeight;
    int room = paperHeight - MarginTop - MarginBottom - HeaderHeight;
    // Gives at least one row even when no room is left, and a detail height of 0 or less is
    // treated as 1.
    return std::max(1, room / std::max(1, DetailHeight));
}

void ReportEngine::Run() {
    ReportStart();
    document_ = ReportDocument();
    document_.caption = Caption;
    document_.pdfFile = PdfFile;
    document_.landscape = Landscape;
    document_.marginLeft = MarginLeft;
    document_.marginRight = MarginRight;
    document_.marginTop = MarginTop;
    document_.marginBottom = MarginBottom;

    // Every text fitted into its place as it is laid out; the header once for every page.
    ReportTextFitter fitter;
    // Fitting may shrink fonts or rewrite text, so a copy is fitted and header_ stays as set up;
    // every page gets this fitted copy.
    std::vector<ReportText> header = header_;
    for (ReportText& label : header) fitter.Fit(label);
    auto newPage = [this, &header] {
        ReportPage& page = document_.pages.emplace_back();
        page.texts = header;
        page.rules = headerRules_;
        return &page;
    };
    // The first page always exists: a report without rows still prints its header.
    ReportPage* page = newPage();
    const int rows = RowsPerColumn();
    const int columns = std::max(1, PageColumns);
    int slot = 0;
    int column = 0;
    while (FormatDetail()) {
        // The slot check runs before a band is placed, so a column or page opens only when another
        // row arrives. With 48 rows and two columns, row 97 opens page 2.
        if (slot == rows) {
            slot = 0;
            if (++column == columns) {
                column = 0;
                page = newPage();
            }
        }
        // Detail rects are relative to the band, so they are shifted by the column's offset and
        // down past the header and the rows above.
        const int dx = column * PageColumnWidth;
        const int dy = HeaderHeight + slot * DetailHeight;
        for (const ReportText& field : detail_) {
            ReportText& placed = page->texts.emplace_back(field);
            placed.rect.translate(dx, dy);
            fitter.Fit(placed);
        }
        ++slot;
    }

    const QString count = QString::number(document_.pages.size());
    for (std::size_t n = 0; n < document_.pages.size(); ++n) {
        // The header comes first on every page, in the order it was set up.
        for (std::size_t i = 0; i < header_.size(); ++i) {
            // Index i reaches only header labels because newPage puts the header first and detail
            // texts are appended after it.
            ReportText& label = document_.pages[n].texts[i];
            if (label.name == kPageNumber) label.text = QString::number(n + 1);
            if (label.name == kPageCount) label.text = count;
        }
    }
    laidOut_ = true;
}

void ReportEngine::EnsureLaidOut() {
    if (!laidOut_) Run();
}

void ReportEngine::Show(int16_t mode) {
    EnsureLaidOut();
    // Cleared before output so that the next Show or PrintReport runs the report afresh.
    laidOut_ = false;
    ReportOutput::Current().Preview(document_, mode);
}

void ReportEngine::PrintReport(bool prompt) {
    EnsureLaidOut();
    laidOut_ = false;
    QPrinter printer(QPrinter::HighResolution);
    ReportPainter::PreparePrinter(printer, document_);
    ReportOutput& output = ReportOutput::Current();
    if (prompt) {
        // The file is proposed before the dialog, so a print to PDF starts on the layout's file.
        ReportPainter::ProposeFile(printer, document_.pdfFile);
        if (!output.ChoosePrinter(printer)) return;
    } else if (!output.UseDefaultPrinter(printer)) {
        RaiseError(ReportError::NoPrinter, QStringLiteral("No default printer is set up."));
        return;
    }
    if (ReportPdfFile::PrintsToFile(printer)) {
        if (const Expected<void> written = ReportPdfFile::Write(printer, document_); !written) {
            RaiseError(ReportError::PrinterFailed, written.Error().Message());
        }
        return;
    }
    if (!ReportPainter::Paint(printer, document_)) {
        RaiseError(ReportError::PrinterFailed,
                   QStringLiteral("The report could not be sent to the printer \"%1\".")
                       .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                            : printer.printerName()));
    }
}

void ReportEngine::RaiseError(ReportError error, const QString& description) {
    // The description is shown only when OnError answers true, which the default handler always
    // does.
    if (OnError(int(error), description)) MsgBox(description);
}
