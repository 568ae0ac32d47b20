#pragma once

#include <QByteArray>
#include <QString>

#include "platform/SystemPath.h"

class Document;
class FileAccess;
class MessageReport;

// Writes the document to `path`, where `access` allows it, in the document file layout and appends
// the analyzer program compiled for it. True when written (the document is then no longer
// modified); false with the message "WRITE FAILED AT: " + the step text under "Abort File Write" in
// `told`, where every box of the save goes, in order, for the command to show.
//
// The write is atomic: the file is written under another name and replaces the old one only
// at the end, so a failed write leaves the previous file intact.
//
// The analyzer program is the one this copy knows for the document (Document::Program), read
// from its file and kept only when the file still holds the bytes known. When that file went or
// holds other bytes, the document's own file (the one it was read from or last saved as) is read
// for it, and its program is kept when it is the one known; else the document is saved without
// it, and the user is told why ("Program Left Out"), once: the program is no longer this copy's
// from then on (Document::ForgetProgram). Save As passes the document's previous path:
// the program then also goes beside the new file and is known there (and a stale program of the
// file being replaced goes away). An import that writes the document it made says so
// (`imported`): what it leaves when cut short is then told as an import's, not a save's.
bool WriteDocument(Document& document, const FileAccess& access, const SystemPath& path,
                   MessageReport& told, const SystemPath& programFrom = SystemPath(),
                   bool imported = false);
