#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

class FileAccess;
class KnownProgram;
class MessageReport;
class OwnFiles;

// The analyzer program that belongs to a document: <doc>.bin beside it, or, when the document's
// folder may not be written (a read-only folder opened for a download) or something other than
// a file of ours holds that name, a copy that only this copy of the program uses, in the cache
// folder the caller hands (`cacheFolder`: the program's in the user's cache folder,
// SystemFolders::cache, as the document keeps it, Document::ProgramCache; empty: no copy is kept
// anywhere else than beside the document).

// The largest program the download sends. No analyzer holds one near this: a larger file is
// no program, and is neither sent, nor kept in a document, nor written out from one.
constexpr std::size_t kMaxProgramBytes = std::size_t{64} << 20;

// Where the document's program is: beside the document when a regular file of that name is
// there (a link is none), else this copy's cached copy when one exists, else beside the document
// (where a compile writes it).
SystemPath ProgramFile(const SystemPath& cacheFolder, const SystemPath& documentPath);

// <doc>.bin beside the document, where a compile writes its program.
SystemPath ProgramBeside(const SystemPath& documentPath);
// <name>.dgn beside `path` (a document or a program), where a compile writes its diagnostics.
SystemPath DiagnosticsBeside(const SystemPath& path);

// The one reader of a program file (Save and Download read with it): a regular file of its own,
// of at most kMaxProgramBytes. What the file is and what is read come from one open that follows
// no link, so a link put at its name at any moment is refused (NotAFile), never read through.
RegularFileReader ProgramFileReader();

// Whether the program this copy knows was kept in a file, which Download may send: a program read
// from the document that no file could keep (Download Unavailable) is known by its bytes alone,
// with no path, and a save takes it from the document's file.
bool IsKeptInAFile(const KnownProgram& program);

// Whether `program` is whole as the compiler wrote it: its own check sum holds and it is not cut
// short. A damaged program is neither kept beside a document nor sent.
bool IsWholeProgram(QByteArrayView program);

// Writes `program` as the document's program, beside the document or, when that cannot be
// done, in the cache folder: the path written, empty when neither place took it. Only a
// regular file is replaced and no link is followed. What the user is to be told goes into `told`:
// that neither place took it, or that something else stands beside the document, which is left
// alone.
SystemPath StoreProgram(const FileAccess& access, const SystemPath& cacheFolder,
                        const SystemPath& documentPath, QByteArrayView program,
                        MessageReport& told);

// A file a delete left where it was, and the system's reason (an error number).
struct FileLeft {
    SystemPath path;
    int error = 0;
};

// Deletes the files the program keeps for a document: <doc>.bin and <doc>.dgn where they are
// still as this copy wrote or took them over (`own`: another copy's or program's file there is
// left alone), and the cached copy of its program. Only regular files: a link in their place, and
// a folder, stay. The files of this copy's that could not be removed, with why.
QList<FileLeft> DeleteProgramFiles(const FileAccess& access, const SystemPath& cacheFolder,
                                   const SystemPath& documentPath, const OwnFiles& own);

// The document took the name `newPath` in place of `oldPath` (Save As): the files the program
// kept for the old name go, as Close would delete them, unless they are the new name's as well.
void DeleteProgramFilesOfOldName(const FileAccess& access, const SystemPath& cacheFolder,
                                 const SystemPath& oldPath, const SystemPath& newPath,
                                 const OwnFiles& own);

// Deletes this copy's cached copy of the document's program, when there is one.
void DeleteCachedProgram(const SystemPath& cacheFolder, const SystemPath& documentPath);

// Deletes the cached programs that copies which ended without closing their documents (killed,
// ended by a signal) kept in `cacheFolder`: compile results no path of the user's leads to (a
// document saved with its program holds it, and writes it out again when it is opened). A copy
// that still runs keeps its own; those of a copy on another computer that shares the cache
// folder, and files of other names, are left alone.
void DeleteCachedProgramsOfEndedCopies(const SystemPath& cacheFolder);
