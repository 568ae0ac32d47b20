#include "reports/ReportPainter.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include "platform/NativeFiles.h"
#include "platform/SessionServices.h"
#include "platform/SystemPath.h"
#include "reports/ReportTextLayouts.h"

void ReportPainter::PreparePrinter(QPrinter& printer, const ReportDocument& document) {
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(document.caption);
}

void ReportPainter::ProposeFile(QPrinter& printer, const SystemPath& file) {
    if (file.IsEmpty()) return;
    // The print dialog checks and makes the file through Qt, which can name neither a folder
    // nor a file whose bytes are no UTF-8: it is offered the nearest folder it can name, and the
    // name as it reads.
    const QString name = SystemPath(file.FileName()).Shown();
    printer.setOutputFileName(
        file.Text().contains(u'/') ? QtNameableFolder(file.Parent()).Text() + u'/' + name : name);
    // Naming a PDF file makes PDF the output: the dialog still starts on the system's printer
    // where there is one, and a printer chosen there prints to it.
    printer.setOutputFormat(QPrinter::NativeFormat);
}

QFont ReportPainter::Font(const ReportFont& font) {
    QFont qfont(font.family);
    // Painted in twips: the pixel size is the size in twentieths of a point.
    qfont.setPixelSize(font.twips);
    qfont.setBold(font.bold);
    return qfont;
}

bool ReportPainter::Paint(QPrinter& printer, const ReportDocument& document) {
    return Paint(printer, printer.resolution(), document);
}

bool ReportPainter::Paint(QPagedPaintDevice& printer, int resolution,
                          const ReportDocument& document) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = resolution / 1440.0;
    QPen pen(Qt::black);
    pen.setWidth(15);  // three quarters of a point
    QHash<QString, QFont> fonts;
    auto fontOf = [&](const ReportFont& font) -> const QFont& {
        QString key = font.family + QString::number(font.twips) + (font.bold ? "b" : "");
        auto found = fonts.find(key);
        if (found == fonts.end()) found = fonts.insert(key, Font(font));
        return *found;
    };
    ReportTextLayouts& layouts = SessionServices::Current().Own<ReportTextLayouts>();
    for (std::size_t n = 0; n < document.pages.size(); ++n) {
        if (n > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const ReportPage& page = document.pages[n];
        painter.save();
        painter.scale(scale, scale);
        painter.translate(document.marginLeft, document.marginTop);
        painter.setPen(pen);
        for (const QLine& rule : page.rules) painter.drawLine(rule);
        // The painter's font is set only where it changes: each new font costs a look-up of
        // its font engine on the next text.
        const ReportFont* current = nullptr;
        for (const ReportText& text : page.texts) {
            if (text.text.isEmpty()) continue;
            if (!current || !(*current == text.font)) {
                painter.setFont(fontOf(text.font));
                current = &text.font;
            }
            // Texts are fitted to their places when laid out: nothing is clipped.
            const int lines = text.wrapped ? 0 : int(Qt::TextSingleLine);
            layouts.Draw(painter, text.rect,
                         int(text.alignment | Qt::AlignTop | Qt::TextDontClip) | lines, text.text);
        }
        layouts.Flush(painter);
        painter.restore();
    }
    return painter.end();
}
