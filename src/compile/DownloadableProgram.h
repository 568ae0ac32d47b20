#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

class Document;
class KnownProgram;

// Whether a document has a program that Download may send, and why not when it has none: the one
// answer for the Download command's enabling, for the command when chosen, and for the run. Only
// the program this copy knows for the document (Document::Program) is sent, and only while its
// file holds the bytes it knows: a program file this copy did not write or read from the
// document is none of its own.
class DownloadableProgram {
public:
    // Why there is nothing to send: the status the download window shows and the line under it
    // saying what to do.
    struct Missing {
        QString status;
        QString reason;
    };
    // Whether the Download command is offered: while this copy knows a program for the document
    // (when its file has gone or changed since, the command says so), or a file of its own stands
    // at the program's name (the command says why it is not sent). It asks the file system only
    // what stands at that name, so that the menus may ask at every refresh.
    static bool Offered(const Document& document);
    // Nothing when the program this copy knows is at its path as it knows it.
    static std::optional<Missing> WhyNone(const Document& document);
    // Why `bytes`, read from the known program's path just now, may not be sent in its name:
    // nothing when they are its bytes and a whole program.
    static std::optional<Missing> WhyNotSent(const KnownProgram& program, QByteArrayView bytes);
    // The status of a program file that is not there, or not a file: "'<path>' Has Not Been
    // Successfully Compiled!".
    static QString NotCompiled(const QString& programPath);
    // The line under it when `kind` ("a folder", "a symbolic link") stands at the program's
    // path.
    static QString NotAProgramFile(const QString& programPath, const QString& kind);
    // The known program's file went after it was written.
    static Missing Gone(const QString& programPath);
    // The known program's file holds other bytes than it was written with.
    static Missing Changed(const QString& programPath);
    // The program's own check sum does not hold, or it was cut short: the analyzer would refuse
    // it, or run what no compile made.
    static Missing Damaged(const QString& programPath);
};
