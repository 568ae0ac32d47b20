#pragma once

#include <QString>

#include "platform/SystemPath.h"

class FileAccess;
class MessageReport;

// Settles what the program's writers left in the folder of `path` when a copy ended in the middle
// of a write (killed, or the computer stopped): hidden new files that never took their place,
// each named after the file it was to replace, whichever document that is, and whichever user's
// copy left it. Only what a writer of the program makes there is settled, told by the names and
// extensions each writer uses: a save of a document, template or template's backup, an import's
// document, a compile's program and diagnostic file; anything else is left alone. A document's
// save that is whole may hold changes the document lacks, even when the document was saved after
// it (that save may have been made by a copy that was never told of it): it is kept as
// "<name> (save cut short).<ext>" (or "... cut short 2)" and on, never over a file), and the
// user is told; another user's that this one may not rename stays, and the user is told whose it
// is and where. A save cut short while it was written goes, with a word, as does an import's
// document; programs and diagnostic files go, named in one box, a whole program told from one cut
// short. A file a writer of any copy is still writing is held by it and left alone.
void SettleCutShortSaves(const FileAccess& access, const SystemPath& path, MessageReport& told);

// An export to `path` is about to be written: what exports (PID files, reports' PDFs) cut short
// left in its folder goes, named in one box (they are made again from their documents). Also
// done for the document's folder at an open.
void SettleCutShortExports(const SystemPath& path, MessageReport& told);

// The document's file at `path` may have other names (hard links) in folders no path leads
// from it to, where a save made under such a name may have been cut short: the user is told
// that those were not looked in. Nothing when all its names are in its own folder.
void TellOtherNamesNotSearched(const SystemPath& path, MessageReport& told);
