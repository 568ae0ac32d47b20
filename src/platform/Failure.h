#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <exception>

// Why something the core was asked to do did not happen: which step failed and why, in the
// words the user is shown (a headline, a cause line under it), what is wrong with the file when
// it is the file's fault, and where. Functions return it inside a Result; a reader deep in its
// recursive descent may throw it, and the border of that reader catches it and returns it. A
// code of its own (the compiler's, a validation's) stays a value beside it where one travels.
class Failure : public std::exception {
public:
    enum class Kind {
        None,
        ReadFailure,         // "Error reading file at " + step
        UnsupportedVersion,  // "Wire Record Version Unsupported", ...
        NotOnMain,           // "Colors Must Be on MAIN Netlist!", ...
        UnknownType,         // "Record type, 77, Not found"
        WriteFailure,        // "WRITE FAILED AT: " + step
        PidReadFailure,      // "Failure reading PID file at " + step
        PidWriteFailure,     // "Failure writing PID file at " + step
        Refused,             // a text of its own (a name the rules refuse, a text too long)
        Said,                // any other failure, in words of its own
        Stopped,             // the user stopped the work: no message
    };

    Failure() = default;
    static Failure ReadFailure(const QString& step, const QString& detail, qsizetype offset);
    // A failure of `kind` whose message is its headline and the step (the four step kinds).
    static Failure AtStep(Kind kind, const QString& step, const QString& detail);
    static Failure Specific(Kind kind, const QString& step, const QString& message,
                            qsizetype offset);
    static Failure Refused(const QString& message);
    // A failure told in words of its own: `message` is its headline.
    static Failure Said(const QString& message);
    static Failure Stopped();

    // The same failure found while `step` was at work (a thrower that did not know the step).
    Failure WithStep(const QString& step) const;
    // A second line for the user when the failure is not the file's fault: the cause in plain
    // words and what to do.
    Failure& Because(const QString& cause);
    // What is wrong with the file itself, in the user's words, as said of it ("ends early,
    // inside the Wire table"): the reader that found it knows; the border that knows the file
    // turns it into the cause line.
    Failure& Damaged(const QString& damage);
    // The bytes read ended before the file's records did: more of the same file may read on.
    Failure& CutShort() {
        cutShort_ = true;
        return *this;
    }
    bool IsCutShort() const { return cutShort_; }
    // A code of its own that travels with the failure (the status a compiler call answered);
    // 0 when none.
    Failure& WithCode(qint64 code) {
        code_ = code;
        return *this;
    }
    qint64 Code() const { return code_; }

    Kind kind() const { return kind_; }
    // The step text of the part being processed ("start" before the first block of a read).
    QString Step() const { return step_; }
    // The text of the message box: the headline, then the cause on a line of its own.
    QString Message() const;
    // The headline alone, as the user and the documentation know it.
    QString Headline() const;
    // The cause line alone ("" when the headline says it all).
    QString Cause() const { return cause_; }
    QString Damage() const { return damage_; }
    // What exactly went wrong, for logs and tests ("text runs past the end of the file").
    QString Detail() const { return detail_; }
    // Byte offset in the file where the fault was found.
    qsizetype Offset() const { return offset_; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    void Refresh();

    Kind kind_ = Kind::None;
    QString step_;
    QString message_;
    QString detail_;
    QString cause_;
    QString damage_;
    qsizetype offset_ = 0;
    qint64 code_ = 0;
    bool cutShort_ = false;
    QByteArray what_;
};
