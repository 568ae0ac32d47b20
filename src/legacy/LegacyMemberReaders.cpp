/*
 * Forwards each IMemberReaders call unchanged to the free reader function of the same purpose in
 * modDosProgramFiles or modNetlistFiles.
 */
#include "legacy/LegacyMemberReaders.h"

#include "legacy/modDosProgramFiles.h"
#include "legacy/modNetlistFiles.h"

void LegacyMemberReaders::ImportSequence(OldArchiveImport& import) { ImportSequenceFile(import); }

void LegacyMemberReaders::ImportMessages(OldArchiveImport& import) { ImportMessageFile(import); }

void LegacyMemberReaders::ImportLabelMessages(OldArchiveImport& import, int list) {
    ImportLabelMessageFile(import, list);
}

void LegacyMemberReaders::ImportTestParameters(OldArchiveImport& import) {
    ImportTestParameterFile(import);
}

void LegacyMemberReaders::ImportNetlistFiles(OldArchiveImport& import, const SystemPath& folder,
                                             const QString& title) {
    ::ImportNetlistFiles(import, folder, title);
}

void LegacyMemberReaders::ImportSubNetlists(OldArchiveImport& import) {
    ::ImportSubNetlists(import);
}

// Qualified as well, since the member ImportColorFile takes the same argument and would call
// itself.
void LegacyMemberReaders::ImportColorFile(OldArchiveImport& import) { ::ImportColorFile(import); }
