#pragma once

#include <QString>
#include <optional>

class Document;

// Whether a document has a program that Download may send, and why not when it has none: the one
// answer for the Download command's enabling, for the command when chosen, and for the run.
class DownloadableProgram {
public:
    // Why there is nothing to send: the status the download window shows and the line under it
    // saying what to do.
    struct Missing {
        QString status;
        QString reason;
    };
    // Nothing when the document's program file is there to send.
    static std::optional<Missing> WhyNone(const Document& document);
    // The status of a program file that is not there, or not a file: "'<path>' Has Not Been
    // Successfully Compiled!".
    static QString NotCompiled(const QString& programPath);
    // The line under it when `kind` ("a folder", "a symbolic link") stands at the program's
    // path.
    static QString NotAProgramFile(const QString& programPath, const QString& kind);
};
