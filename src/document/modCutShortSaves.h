#pragma once

#include <QString>

class FileAccess;
class MessageReport;

// Settles what the program's writers left in the folder of `path` when a copy ended in the middle
// of a write (killed, or the computer stopped): hidden new files that never took their place,
// each named after the file it was to replace, whichever document that is. A document's save
// that is whole and not older than the document may hold the last changes: it is kept as
// "<name> (save cut short).<ext>" (or "... cut short 2)" and on, never over a file), and the user
// is told. A save cut short while it was written, or overtaken by a later save, goes, with a word;
// so do the other files (a program, a diagnostic file), named in one box. A file a writer of any
// copy is still writing is held by it and left alone.
void SettleCutShortSaves(const FileAccess& access, const QString& path, MessageReport& told);
