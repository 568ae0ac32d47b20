/*
 * Adapts the free ImportOldArchive to IOldArchiveImport by holding the decisions, folders and
 * readers fixed at construction.
 */
#include "legacy/LegacyArchiveImport.h"

#include "legacy/modOldVorn.h"

LegacyArchiveImport::LegacyArchiveImport(IImportDecisions& decisions, const UserFolders& folders,
                                         IMemberReaders& readers)
    : decisions_(decisions), folders_(folders), readers_(readers) {}

// Adds the stored decisions, folders and readers to the caller's per-call arguments and returns
// the free function's result unchanged.
bool LegacyArchiveImport::ImportOldArchive(SystemPath& path, const Clock& clock,
                                           const FileAccess& access, SupportFiles& support,
                                           const LockNamed& lockNamed, const MakeInto& makeInto) {
    return ::ImportOldArchive(path, clock, decisions_, folders_, access, support, readers_,
                              lockNamed, makeInto);
}
