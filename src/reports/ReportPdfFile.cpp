/*
 * Writes a report to a PDF file in three stages. First the name is checked for anything that is
 * not a regular file. Then the pages are painted into a memory buffer with the printer's
 * resolution and page layout. Finally the bytes go to disk through WriteUserFile. Each failure
 * becomes a message that names the file and the reason.
 */
#include "reports/ReportPdfFile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

#include "document/modCutShortSaves.h"
#include "document/modUserFiles.h"
#include "platform/FileAccess.h"
#include "platform/KindInTheWay.h"
#include "platform/MessageReport.h"
#include "reports/ReportPainter.h"
#include "stdfile/RegularFileWriter.h"

bool ReportPdfFile::PrintsToFile(const QPrinter& printer) {
    // A PDF format with no file name does not count, and it is left to the painting path.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

QString ReportPdfFile::InTheWay(const SystemPath& path) {
    // The PDF replaces only a regular file of its own, never through a link.
    const QString kind = KindInTheWayOfOwnFile(path);
    return kind.isEmpty() ? QString() : QStringLiteral("it is %1, not a file").arg(kind);
}

Expected<void> ReportPdfFile::Write(const QPrinter& printer, const ReportDocument& document) {
    // The file the print dialog was given.
    const SystemPath path(printer.outputFileName());
    const QString shown = path.Shown();
    const QString notWritten = QStringLiteral("The report was not printed to %1: %2.");
    const QString otherName = QStringLiteral("Print it to a file of another name.");
    // The name is checked before painting, so no pages are made for a name that cannot take them.
    if (const QString why = InTheWay(path); !why.isEmpty()) {
        return Failure::Said(notWritten.arg(shown, why)).Because(otherName);
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // The same resolution is passed to Paint, so twips scale as they would on the printer.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!ReportPainter::Paint(writer, printer.resolution(), document)) {
            return Failure::Said(
                notWritten.arg(shown, QStringLiteral("its pages could not be made")));
        }
    }
    MessageReport cutShort;
    SettleCutShortExports(path, cutShort);
    // These messages are shown before the file is written.
    cutShort.Show();
    const UserFileRefusal refused =
        WriteUserFile(FileAccess::Current(), path, pdf, RegularFileWriter::kExport);
    if (!refused.Refused()) return Success();
    // A non-empty kind means something that is not a regular file was found at the name when
    // writing.
    if (!refused.kind.isEmpty()) {
        return Failure::Said(
                   notWritten.arg(shown, QStringLiteral("it is %1, not a file").arg(refused.kind)))
            .Because(otherName);
    }
    // Any other refusal is a write error, worded by FileAccess for the write mode.
    return Failure::Said(
               notWritten.arg(shown, FileAccess::Reason(refused.error, FileAccess::Mode::Write)))
        .Because(QStringLiteral("A file that was there is as it was. Print to another folder, or "
                                "make room on the disk and print again."));
}
