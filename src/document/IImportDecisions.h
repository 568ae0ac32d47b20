#pragma once

#include <QString>

#include "document/PidLineReader.h"

class MessageReport;

// What an import meets on its way and cannot decide for itself. The caller supplies the answers
// (the shell asks the user), so that the import itself asks no question. Each answer is true to
// go on.
class IImportDecisions {
public:
    virtual ~IImportDecisions() = default;
    // The PID file stops inside a line (`cut`, its line > 0): import the complete rows before it?
    // Asked before anything changes.
    virtual bool ImportRowsBeforeCut(const PidLineReader::Cut& cut) = 0;
    // A header line of the PID file (`header`, as read) names no section: go on past the lines
    // that follow it?
    virtual bool GoOnPastUnknownSection(const QString& header) = 0;
    // The document an old archive makes (`name`, line 4 of its header) exists already in the
    // archive's folder: replace it?
    virtual bool ReplaceExistingDocument(const QString& name) = 0;
    // What the import has to tell the user so far (warnings, failures, in the order they arose),
    // handed over before a question or a part that shows its own boxes, and when the import ends:
    // the caller shows it (the shell, each box in turn) and leaves it empty.
    virtual void Tell(MessageReport& told) = 0;
};
