/*
 * Runs the three output steps on Qt. The preview is modal and repaints the caller's laid-out pages
 * through ReportPainter each time it asks. Printing first goes through the checked printer dialog,
 * and the default printer is the system's.
 */
#include "reports/QtReportOutput.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "reports/CheckedPrintDialog.h"
#include "reports/ReportPainter.h"

void QtReportOutput::Preview(const ReportDocument& document, int16_t mode) {
    (void)mode;  // the preview is always modal: the pages it shows belong to the caller
    QPrinter printer(QPrinter::HighResolution);
    ReportPainter::PreparePrinter(printer, document);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(document.caption);
    // Pages are painted on each paintRequested, so the document is captured by reference; this
    // holds because exec returns before Preview does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { ReportPainter::Paint(*target, document); });
    dialog.exec();
}

bool QtReportOutput::ChoosePrinter(QPrinter& printer) {
    CheckedPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtReportOutput::UseDefaultPrinter(QPrinter& printer) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer, the printer is left untouched and false is returned.
    if (info.isNull()) return false;
    printer.setPrinterName(info.printerName());
    return true;
}
