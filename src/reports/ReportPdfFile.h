#pragma once

#include <QString>

#include "platform/Expected.h"
#include "platform/SystemPath.h"
#include "reports/ReportPage.h"

class QPrinter;

// A report printed to a PDF file: the pages are made in memory and the file takes its name only
// when it is whole on the disk, so a full disk leaves the old file (or none), never a cut PDF. A
// named pipe, a device, a folder or a link at the name is refused before anything is opened.
class ReportPdfFile {
public:
    // Whether `printer` prints to a file of ours to write (the printer dialog's "print to file").
    static bool PrintsToFile(const QPrinter& printer);
    // Paints `document` as `printer` is set up and writes it to its output file; the failure
    // says what went wrong, in words for the user.
    static Expected<void> Write(const QPrinter& printer, const ReportDocument& document);
    // What keeps `path` from taking a PDF, in words ("it is a named pipe, not a file"); empty
    // when nothing does. Only looked at, never opened.
    static QString InTheWay(const SystemPath& path);
};
