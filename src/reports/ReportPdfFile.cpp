#include "reports/ReportPdfFile.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include "document/modCutShortSaves.h"
#include "document/modUserFiles.h"
#include "platform/FileAccess.h"
#include "platform/KindInTheWay.h"
#include "platform/MessageReport.h"
#include "platform/NativeName.h"
#include "reports/ReportPainter.h"
#include "stdfile/RegularFileWriter.h"

bool ReportPdfFile::PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

QString ReportPdfFile::InTheWay(const QString& path) {
    // The PDF replaces only a regular file of its own, never through a link.
    const QString kind = KindInTheWayOfOwnFile(path);
    return kind.isEmpty() ? QString() : QStringLiteral("it is %1, not a file").arg(kind);
}

QString ReportPdfFile::Write(const QPrinter& printer, const ReportDocument& document) {
    const QString path = printer.outputFileName();
    const QString shown = ShownName(path);
    const QString notWritten = QStringLiteral("The report was not printed to %1: %2.");
    if (const QString why = InTheWay(path); !why.isEmpty()) {
        return notWritten.arg(shown, why) + QStringLiteral("\nPrint it to a file of another name.");
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!ReportPainter::Paint(writer, printer.resolution(), document)) {
            return notWritten.arg(shown, QStringLiteral("its pages could not be made"));
        }
    }
    MessageReport cutShort;
    SettleCutShortExports(path, cutShort);
    cutShort.Show();
    const UserFileRefusal refused =
        WriteUserFile(FileAccess::Current(), path, pdf, RegularFileWriter::kExport);
    if (!refused.Refused()) return QString();
    if (!refused.kind.isEmpty()) {
        return notWritten.arg(shown, QStringLiteral("it is %1, not a file").arg(refused.kind)) +
               QStringLiteral("\nPrint it to a file of another name.");
    }
    return notWritten.arg(shown, FileAccess::Reason(refused.error, FileAccess::Mode::Write)) +
           QStringLiteral(
               "\nA file that was there is as it was. Print to another folder, or make "
               "room on the disk and print again.");
}
