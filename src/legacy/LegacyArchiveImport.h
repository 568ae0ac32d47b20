#pragma once

#include "document/IOldArchiveImport.h"

class IImportDecisions;
class IMemberReaders;
class UserFolders;

// The old-archive import that the document's open command calls for a .vor file
// (IOldArchiveImport): ImportOldArchive with the decisions, the user's folders and the member
// readers it is made with, and the clock, file access and support files its caller hands it. Made
// and installed by the program's session (CProgramSession), or by a test.
class LegacyArchiveImport final : public IOldArchiveImport {
public:
    // All three outlive this.
    LegacyArchiveImport(IImportDecisions& decisions, const UserFolders& folders,
                        IMemberReaders& readers);

    bool ImportOldArchive(SystemPath& path, const Clock& clock, const FileAccess& access,
                          SupportFiles& support, const LockNamed& lockNamed,
                          const MakeInto& makeInto) override;

private:
    IImportDecisions& decisions_;
    const UserFolders& folders_;
    IMemberReaders& readers_;
};
