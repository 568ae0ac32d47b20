/*
 * Runs an outside program, either waiting for it under a time limit or started detached. Both go
 * through Prepare, which finds the program and gives it an empty standard input. Both report
 * through ProgramResult: NotFound, FailedToStart, TimedOut, Crashed, Finished with its exit code,
 * or Started. RunAndWait can also cap the size of each file the child writes.
 */
#include "platform/ExternalProgram.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>

#include "platform/NativeFiles.h"
#include "platform/SystemPath.h"

namespace {

// Finds the program and sets `process` up to run it with the arguments and an empty standard
// input. False, with the result saying so, when the program is not found.
bool Prepare(QProcess& process, const QString& program, const QStringList& arguments,
             const SystemPath& workingDirectory, ProgramResult& result) {
    const QString path = ExternalProgram::Find(program);
    if (path.isEmpty()) {
        result.status = ProgramResult::Status::NotFound;
        result.errorText = QStringLiteral("Program not found: ") + program;
        return false;
    }
    process.setProgram(path);
    process.setArguments(arguments);
    if (!workingDirectory.IsEmpty()) process.setWorkingDirectory(workingDirectory.Text());
    process.setStandardInputFile(QProcess::nullDevice());
    return true;
}

}  // namespace

QString ExternalProgram::Find(const QString& program) {
    if (program.isEmpty()) return QString();
    // A name with a slash is a path, relative ones taken from the current folder, and must be a
    // file the user may execute; a bare name is searched along PATH.
    if (program.contains(u'/')) {
        const SystemPath path(program);
        if (IsFileAt(path) && ::access(path.c_str(), X_OK) == 0) return path.Absolute().Text();
        return QString();
    }
    return QStandardPaths::findExecutable(program);
}

ProgramResult ExternalProgram::RunAndWait(const QString& program, const QStringList& arguments,
                                          int timeoutMs, const SystemPath& workingDirectory,
                                          qint64 maxFileBytes) {
    ProgramResult result;
    QProcess process;
    if (!Prepare(process, program, arguments, workingDirectory, result)) return result;
    // A limit of 0 or less sets no file size limit for the child.
    if (maxFileBytes > 0) {
        // Runs in the child between fork and exec: system calls only. The signal for a write
        // past the limit is ignored in this program (its own writes fail instead) and would be
        // in the child too: the child gets the system's default, and ignores it only itself.
        process.setChildProcessModifier([maxFileBytes] {
            const rlimit limit{rlim_t(maxFileBytes), rlim_t(maxFileBytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigaction(SIGXFSZ, &fallback, nullptr);
        });
    }
    process.start();
    // With timeoutMs 0 or less, starting may take 30 seconds and the wait for the end has no limit
    // (-1).
    if (!process.waitForStarted(timeoutMs > 0 ? timeoutMs : 30000)) {
        result.status = ProgramResult::Status::FailedToStart;
        result.errorText = process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs > 0 ? timeoutMs : -1)) {
        // After the kill it waits up to 5 seconds so the child ends, and what it wrote before is
        // still handed back.
        process.kill();
        process.waitForFinished(5000);
        result.status = ProgramResult::Status::TimedOut;
        result.errorText = QStringLiteral("Program did not finish in time: ") + program;
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // A child ended by a signal comes here with no exit code, which includes SIGXFSZ on passing
    // the file size limit, since its default action ends the process.
    if (process.exitStatus() == QProcess::CrashExit) {
        result.status = ProgramResult::Status::Crashed;
        result.errorText = QStringLiteral("Program ended abnormally: ") + program;
        return result;
    }
    result.status = ProgramResult::Status::Finished;
    result.exitCode = process.exitCode();
    // A nonzero exit code still counts as Finished; only errorText tells of the failure.
    if (result.exitCode != 0) {
        result.errorText = QStringLiteral("Program failed with exit code %1: %2")
                               .arg(result.exitCode)
                               .arg(program);
    }
    return result;
}

ProgramResult ExternalProgram::StartDetached(const QString& program, const QStringList& arguments,
                                             const SystemPath& workingDirectory) {
    ProgramResult result;
    QProcess process;
    if (!Prepare(process, program, arguments, workingDirectory, result)) return result;
    // Nobody reads a detached child's output, so both streams go to the null device.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        result.status = ProgramResult::Status::FailedToStart;
        result.errorText = process.errorString();
        return result;
    }
    // Started says only that the child began; its end and exit code are never known here.
    result.status = ProgramResult::Status::Started;
    return result;
}
