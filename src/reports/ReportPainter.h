#pragma once

#include <QFont>

#include "reports/ReportPage.h"

class QPagedPaintDevice;
class QPrinter;

// The one painting path of the preview and the printer: laid-out pages onto a QPrinter.
class ReportPainter {
public:
    // US Letter, the document's orientation, the whole sheet addressable (the margins are
    // already in the page's coordinates), the caption as the job's name.
    static void PreparePrinter(QPrinter& printer, const ReportDocument& document);
    // The printer dialog's file for a print to PDF becomes `file` (none: the print system's
    // own); the printer the dialog starts on stays the system's.
    static void ProposeFile(QPrinter& printer, const SystemPath& file);
    // Paints every page; false when the printer cannot be opened.
    static bool Paint(QPrinter& printer, const ReportDocument& document);
    // The same on any paged device (a PDF made in memory) of `resolution` dots per inch.
    static bool Paint(QPagedPaintDevice& device, int resolution, const ReportDocument& document);
    // The Qt font of a report font, sized in twips.
    static QFont Font(const ReportFont& font);
};
