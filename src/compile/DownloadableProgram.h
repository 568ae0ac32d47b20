#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/Expected.h"

class Document;
class KnownProgram;
class SystemPath;

// Whether a document has a program that Download may send, and why not when it has none: the one
// answer for the Download command's enabling, for the command when chosen, and for the run. Only
// the program this copy knows for the document (Document::Program) is sent, and only while its
// file holds the bytes it knows: a program file this copy did not write or read from the
// document is none of its own.
//
// Why there is nothing to send is a refusal (Failure::Kind::Refused): its headline the status
// the download window shows, its cause the line under it saying what to do.
class DownloadableProgram {
public:
    // Whether the Download command is offered: while this copy knows a program for the document
    // (when its file has gone or changed since, the command says so), or a file of its own stands
    // at the program's name (the command says why it is not sent). It asks the file system only
    // what stands at that name, so that the menus may ask at every refresh.
    static bool Offered(const Document& document);
    // A success when the program this copy knows is at its path as it knows it (or cannot be
    // read now: the run says why); else why there is nothing to send.
    static Expected<void> Sendable(const Document& document);
    // Whether `bytes`, read from the known program's path just now, may be sent in its name: a
    // success when they are its bytes and a whole program.
    static Expected<void> Sendable(const KnownProgram& program, QByteArrayView bytes);
    // A program file that is not there, or not a file: "'<path>' Has Not Been Successfully
    // Compiled!", with nothing under it.
    static Failure NotCompiled(const SystemPath& programPath);
    // The same, when `kind` ("a folder", "a symbolic link") stands at the program's path: the
    // line under it says so.
    static Failure NotAProgramFile(const SystemPath& programPath, const QString& kind);
    // The known program's file went after it was written.
    static Failure Gone(const SystemPath& programPath);
    // The known program's file holds other bytes than it was written with.
    static Failure Changed(const SystemPath& programPath);
    // The program's own check sum does not hold, or it was cut short: the analyzer would refuse
    // it, or run what no compile made.
    static Failure Damaged(const SystemPath& programPath);
};
