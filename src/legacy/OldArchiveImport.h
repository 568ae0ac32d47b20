#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "model/RowLimitRefusals.h"
#include "platform/FolderListing.h"
#include "platform/MessageReport.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"

class Clock;
class Document;
class FileAccess;
struct SupportFiles;

// One import of an old program archive into a document: where its files are, and the state that
// the member readers share while it runs (written to the document parameters at the end).
//
// Every import unpacks into a private scratch folder of its own, removed with this object on
// every way out of the import (whatever its members' names), so nothing of an earlier import is
// read and nothing is left behind.
class OldArchiveImport {
public:
    // An import whose document is made once its archive is found sound (ReadInto); what it
    // reads and writes, `access` allows; it waits and dates by `clock`; the support files it loads
    // keep their problems in `support`.
    OldArchiveImport(const FileAccess& access, const Clock& clock, SupportFiles& support,
                     const SystemPath& archivePath);
    OldArchiveImport(Document& into, const FileAccess& access, const Clock& clock,
                     SupportFiles& support, const SystemPath& archivePath);
    OldArchiveImport(const OldArchiveImport&) = delete;
    OldArchiveImport& operator=(const OldArchiveImport&) = delete;

    // Removes the scratch folders of imports whose copy was killed before it could remove them;
    // those of imports running in other copies stay.
    static void RemoveLeftBehind();

    const FileAccess& Access() const { return access_; }
    const Clock& ImportClock() const { return clock_; }
    SupportFiles& Support() const { return support_; }
    // The document the members are read into; there is none before ReadInto.
    Document& Into() const { return *into_; }
    void ReadInto(Document& into) { into_ = &into; }

    SystemPath ArchivePath;   // as the user chose it
    QString Title;            // the archive's file name without its extension
    SystemPath SourceFolder;  // the archive's folder, letter case kept
    SystemPath DocumentPath;  // the new document's file, beside the archive
    SystemPath BackupFolder;  // where the archive goes once the new document is saved

    // The folder the archive's members are unpacked into; empty when no scratch folder could
    // be made.
    SystemPath MemberFolder() const;
    // A folder of its own below the scratch folder (for a sibling archive); made on first use.
    // Empty when it cannot be made or the name is not a plain name.
    SystemPath SubFolder(const QString& name) const;

    // The entry `name` of `folder`, matched without regard to case (an exact match wins); empty
    // when there is none. Each folder is listed once, at its first look-up of the import, so
    // its members must be there by then: an archive holds up to thousands of members, and a
    // listing for each look-up made the import quadratic in them.
    SystemPath FindIn(const SystemPath& folder, const QString& name) const;
    // The member `title` + `extension` of `folder`, found as FindIn does;
    // folder/title+extension when there is none.
    SystemPath MemberIn(const SystemPath& folder, const QString& title,
                        const QString& extension) const;
    // The archive's own member with that extension.
    SystemPath Member(const QString& extension) const {
        return MemberIn(MemberFolder(), Title, extension);
    }

    // --- import state ---
    // Each import starts from the document defaults; the .con may change the first two.
    int16_t SwitchType = 1;
    float DwellTime = 0.1f;
    int16_t Switches = 0;
    int16_t LampPin = 0;
    int16_t GridLocation = 0;
    int16_t ManualNet = 0;
    bool Group = true;
    int32_t RetryCount = 0;  // the one-second wait for a late converter output
    // What the archive and its siblings unpacked so far, and what the converter wrote of their
    // members, in bytes (bounded by kMaxImportBytes).
    qint64 UnpackedBytes = 0;
    // Why the import as a whole is refused; empty while it goes on. Once set, nothing more is
    // read and no document is made.
    QString Refusal;
    // Where the rows over a table's limit are counted while the archive is read (the import's
    // own gathering); none, a box for each.
    RowLimitRefusals::Gathering* Refusals = nullptr;
    // What the import has to tell the user (its warnings and failures), in the order they arose;
    // it shows nothing itself: the caller's decisions are told it (IImportDecisions::Tell).
    MessageReport Told;

private:
    const FolderListing& ListingOf(const SystemPath& folder) const;

    const FileAccess& access_;
    const Clock& clock_;
    SupportFiles& support_;
    Document* into_ = nullptr;
    ScratchFolder scratch_;
    mutable std::map<QByteArray, FolderListing> listings_;
};
