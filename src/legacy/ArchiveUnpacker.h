#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include "legacy/modMemberLines.h"
#include "platform/Expected.h"
#include "platform/SystemPath.h"

struct archive;

// The most members an old program archive may hold. It holds one member for each table file of
// a program (about twenty) and one manual netlist for each netlist its sequence names (at most
// 1,024, the sequence's steps): four thousand leave room for far more than any real one.
constexpr int kMaxArchiveMembers = 4096;
// The largest archive file there can be: its members stored whole, with the headers of the most
// members (up to 1 KiB each: a local and a central header with a long name and extra fields).
constexpr qint64 kMaxArchiveFileBytes = kMaxArchiveBytes + qint64(kMaxArchiveMembers) * 1024;
// The most that one import may unpack: its archive and the sibling archives its sequence names,
// all together, with the connector lists the converter makes of their members. Sibling archives
// hold one netlist each, so a real job stays far below four archives of the largest size; a
// sequence that names more only fills the disk.
constexpr qint64 kMaxImportBytes = 4 * kMaxArchiveBytes;

// Why the import as a whole is refused once it passed kMaxImportBytes: the archive and its
// siblings `how` ("unpack to") more than that, and the limit was passed in `passedIn` (a member
// of an archive, named as the user finds it).
QString ImportLimitPassed(const QString& how, const QString& passedIn);

// Unpacks an old program archive (a PKZIP archive) into a folder, in process. The archive is
// read member after member from its start. Each member is streamed into the folder under its
// name without its folders, and its bytes are counted as they are produced, never by what the
// archive says of its sizes: no member may unpack to more than kMaxMemberBytes, all of them
// together to more than kMaxArchiveBytes, and the archive may hold no more than
// kMaxArchiveMembers members; the bytes are also counted on from what the import unpacked
// before, and the import as a whole may unpack no more than kMaxImportBytes. Only plain files are
// written, each created in the folder without following a link (no link is ever made); folders and
// members whose names are no valid text are left out. A later member of the same name replaces an
// earlier one.
//
// On any failure (a limit reached, a damaged archive, a member that cannot be written) the
// reading stops at once, whatever was written is removed, and the failure says why in words that
// name the member and the limit, never the folder (the message above them names the archive).
class ArchiveUnpacker {
public:
    // `importBytes`: what the import unpacked before this archive.
    explicit ArchiveUnpacker(qint64 importBytes = 0) : importBytes_(importBytes) {}
    ~ArchiveUnpacker();
    ArchiveUnpacker(const ArchiveUnpacker&) = delete;
    ArchiveUnpacker& operator=(const ArchiveUnpacker&) = delete;

    // Unpacks `archivePath` into `folder` (once for each unpacker). A success when every member
    // was read.
    Expected<void> Unpack(const SystemPath& archivePath, const SystemPath& folder);
    // What the import has unpacked with this archive, whatever was removed again.
    qint64 ImportBytes() const { return importBytes_; }
    // True when the last Unpack failed because the import as a whole passed kMaxImportBytes.
    bool PassedImportLimit() const { return passedImportLimit_; }

private:
    Expected<void> Open(const SystemPath& archivePath);
    Expected<void> UnpackAll();
    // Streams the current member into the file `name` of the folder.
    Expected<void> CopyMember(const SystemPath& name, const QString& shownMember);
    // The failure that says `reason`; removes what was written.
    Failure Fail(const QString& reason);
    QString LibraryWords() const;

    archive* archive_ = nullptr;
    int archiveFd_ = -1;
    int folderFd_ = -1;
    int members_ = 0;
    qint64 totalBytes_ = 0;
    qint64 importBytes_ = 0;
    bool passedImportLimit_ = false;
    QString archiveName_;  // the archive's file name as shown, for the import limit's message
    QSet<QByteArray> written_;
};
