#pragma once

#include <QString>
#include <cstdint>

class OldArchiveImport;

// The import of an old program archive (.vor) of the DOS edition into a new document.

// Installs ImportOldArchive as the document open command's old-archive importer.
void InstallOldArchiveImport();

// The whole import: unpacks the archive, reads its header, asks before replacing an existing
// document, reads the members, backs the archive up, saves the new document beside the archive
// and shows the File Settings window. 6 done, 7 stopped (no document).
int16_t ImportOldArchive(QString& path);

// Tool check, copy, unpacking, warnings and the .con header: the new document's name, or ""
// when the import must stop (its messages shown).
QString UnzipAndReadCon(OldArchiveImport& import);
// The part of UnzipAndReadCon after the unpacking, on the members in the member folder: the
// warnings and the .con header.
QString ReadArchiveHeader(OldArchiveImport& import);

// The unzip program of the setting "Outside Programs/Unzip" (default /usr/bin/unzip).
QString UnzipProgram();
// True when the unzip program is an executable file; else "<path> not found" and false.
bool CheckUnzip();
// Copies the archive into the scratch folder under `copyName`; the copy's path, or "" when the
// copy failed.
QString CopyToTemp(const QString& archive, const QString& copyFolder, const QString& copyName);
// Lists `archive`, then unpacks every member into `folder` without their stored folders
// (replacing files of the same name) and deletes whatever there is not a plain file. Nothing is
// unpacked when a member would be larger than kMaxMemberBytes or all of them larger than
// kMaxArchiveBytes. True when unzip ended with exit code 0 or 1; else `reason` (when given) says
// why, in words that name the archive as `shownName` and never the temporary folders.
bool UnpackArchive(const QString& archive, const QString& folder, QString* reason = nullptr,
                   const QString& shownName = QString());
// The warnings on members this system cannot import (.spt, .opt, .sq2), in that order.
void WarnUnsupportedDosFiles(const OldArchiveImport& import);

// Everything after the overwrite question (the member readers, the document parameters, the
// backup, the save and the File Settings window).
void ImportDosProgram(OldArchiveImport& import);

// The progress window's bar value during an import; lets pending events run.
void SetImportProgress(int value);

// "Import of <archive>" CR LF "was not successful!", and the cause on a line of its own when
// there is one.
void ShowImportNotSuccessful(const QString& archive, const QString& cause = QString());
