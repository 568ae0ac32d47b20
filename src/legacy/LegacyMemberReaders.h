/*
 * Declares the program's reader set, overriding every hook of IMemberReaders so that the import
 * runs the real member readers rather than the base class's empty ones.
 */
#pragma once

#include "legacy/IMemberReaders.h"

// The program's own member readers.
class LegacyMemberReaders final : public IMemberReaders {
public:
    void ImportSequence(OldArchiveImport& import) override;
    void ImportMessages(OldArchiveImport& import) override;
    void ImportLabelMessages(OldArchiveImport& import, int list) override;
    void ImportTestParameters(OldArchiveImport& import) override;
    // Reads into whichever netlist is current at the call, so the caller selects or adds it first.
    void ImportNetlistFiles(OldArchiveImport& import, const SystemPath& folder,
                            const QString& title) override;
    void ImportSubNetlists(OldArchiveImport& import) override;
    void ImportColorFile(OldArchiveImport& import) override;
};
