#pragma once

#include <QString>

#include "document/IOldArchiveImport.h"
#include "platform/Expected.h"
#include "platform/SystemPath.h"

class Document;
class Clock;
class FileAccess;
class IImportDecisions;
class IMemberReaders;
class MessageReport;
class OldArchiveImport;
struct SupportFiles;
class UserFolders;

// The import of an old program archive (.vor) of the DOS edition into a new document (the one
// handed over, just made).

// The folder an archive is backed up into: BackupFilesDirectory/DOS of `folders`.
SystemPath ArchiveBackupFolder(const UserFolders& folders);

// The whole import: unpacks the archive, reads its header, has `lockNamed` lock the document it
// names before anything is asked or written, replaces an existing document only when `decisions`
// says so (ReplaceExistingDocument), and only then has `makeInto` make the document it reads
// into (an archive refused before leaves the open document alone); reads the members with
// `readers` (ImportDosProgram), saves the new document beside the archive and backs the archive
// up (ArchiveBackupFolder of `folders`), reading and writing where `access` allows it and
// loading the support files into `support`; the time it waits by and dates the document's notes
// with is `clock`'s; its progress goes out as the document's notices. What
// it has to tell the user goes to `decisions` (Tell), in order, before each question and at its
// end; it shows nothing itself. False when the import stopped (no document). The lock taken and the
// File Settings window that follows a completed import are the caller's.
bool ImportOldArchive(SystemPath& path, const Clock& clock, IImportDecisions& decisions,
                      const UserFolders& folders, const FileAccess& access, SupportFiles& support,
                      IMemberReaders& readers, const IOldArchiveImport::LockNamed& lockNamed,
                      const IOldArchiveImport::MakeInto& makeInto);
// The same into `into`, a document made before.
bool ImportOldArchive(Document& into, SystemPath& path, const Clock& clock,
                      IImportDecisions& decisions, const UserFolders& folders,
                      const FileAccess& access, SupportFiles& support, IMemberReaders& readers,
                      const IOldArchiveImport::LockNamed& lockNamed);

// Unpacking, warnings and the .con header: the new document's name, or ""
// when the import must stop (its messages told into the import's Told).
QString UnzipAndReadCon(OldArchiveImport& import);
// The part of UnzipAndReadCon after the unpacking, on the members in the member folder: the
// warnings and the .con header.
QString ReadArchiveHeader(OldArchiveImport& import);

// Unpacks every member of `archive` into `folder` as ArchiveUnpacker does, counting its bytes
// into the import's UnpackedBytes. A success when every member was read; else nothing of it is
// left in the folder and the failure says why, in words that name the member and the limit
// (the message above them names the archive) and never the temporary folders. When the import
// as a whole passed its limit, its Refusal says so too.
Expected<void> UnpackArchive(OldArchiveImport& import, const SystemPath& archive,
                             const SystemPath& folder);
// The warnings on members this system cannot import (.spt, .opt, .sq2), in that order, told
// into the import's Told.
void WarnUnsupportedDosFiles(OldArchiveImport& import);

// Everything after the decision to replace an existing document (the member readers, `readers`,
// the document parameters, the save and the backup). False when the import was refused on the way
// (its message told): then nothing was saved or backed up. The messages told so far go to
// `decisions` before the parts that show their own (the gathered row refusals, the save). The
// archive goes to the import's BackupFolder only once the new document is saved; a document that
// could not be saved stays open and counts as changed.
bool ImportDosProgram(OldArchiveImport& import, IMemberReaders& readers);

// For the boxes that send the user to import again: where the archive goes at the end of the
// import and what to do about it, on a line of its own; empty when it already lies in the
// backup folder.
QString ArchiveBackupNote(const OldArchiveImport& import);

// The import's progress, told as a notice of the document (ProgressValue).
void SetImportProgress(Document& document, int value);

// "Import of <archive>" CR LF "was not successful!", and the cause on a line of its own when
// there is one, told into `told`.
void TellImportNotSuccessful(MessageReport& told, const SystemPath& archive,
                             const QString& cause = QString());
