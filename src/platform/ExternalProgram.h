#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/SystemPath.h"

// What became of an outside program.
struct ProgramResult {
    enum class Status {
        Finished,       // ran to its end (see exitCode)
        Started,        // StartDetached: running on its own
        NotFound,       // no such program, or not executable
        FailedToStart,  // found but could not be started
        Crashed,        // ended by a signal
        TimedOut,       // still running at the time limit; it was killed
    };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;  // a short reason for the failures, for messages

    // Finished with exit code 0 (or detached start worked).
    bool Succeeded() const {
        return (status == Status::Finished && exitCode == 0) || status == Status::Started;
    }
};

// Outside programs, started with an argument list, never through a shell.
class ExternalProgram {
public:
    // The full path of `program`: a path with '/' is taken as is (must be an executable file),
    // a bare name is looked up in PATH. Empty when not found. A program stays text, as it may be
    // a bare name; the working folder is a path.
    static QString Find(const QString& program);
    // Runs and waits at most `timeoutMs` (killing the program after that). Standard input is
    // empty; standard output and error are collected. With `maxFileBytes` > 0 the program is
    // stopped (Crashed) when it writes a file past that size, unless it ignores the system's
    // signal for that: its write then fails.
    static ProgramResult RunAndWait(const QString& program, const QStringList& arguments,
                                    int timeoutMs,
                                    const SystemPath& workingDirectory = SystemPath(),
                                    qint64 maxFileBytes = 0);
    // Starts the program on its own and returns at once.
    static ProgramResult StartDetached(const QString& program, const QStringList& arguments,
                                       const SystemPath& workingDirectory = SystemPath());
};
