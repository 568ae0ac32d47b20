#pragma once

#include "document/IImportDecisions.h"

// The imports' decisions as the user gives them, each asked in a message box.
class AskedImportDecisions final : public IImportDecisions {
public:
    bool ImportRowsBeforeCut(const PidLineReader::Cut& cut) override;
    bool GoOnPastUnknownSection(const QString& header) override;
    bool ReplaceExistingDocument(const QString& name) override;
    void Tell(MessageReport& told) override;
};
