#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <exception>

// A failure of reading or writing a document or PID file: which step failed and why, in the
// words the user is shown. Readers and writers throw it; the border of each operation catches it
// and turns it into its message and result code. The document layer's other failures are told
// where they happen: a file refused (UserFileRefusal), a lock held, a report's messages
// (MessageReport), memory running out (caught beside this one).
class DocumentFormatError : public std::exception {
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
        Stopped,             // the user stopped the work: no message
    };

    DocumentFormatError() = default;
    static DocumentFormatError ReadFailure(const QString& step, const QString& detail,
                                           qsizetype offset);
    // A failure of `kind` whose message is its headline and the step (the four step kinds).
    static DocumentFormatError AtStep(Kind kind, const QString& step, const QString& detail);
    static DocumentFormatError Specific(Kind kind, const QString& step, const QString& message,
                                        qsizetype offset);
    static DocumentFormatError Refused(const QString& message);
    static DocumentFormatError Stopped();

    // The same failure found while `step` was at work (a thrower that did not know the step).
    DocumentFormatError WithStep(const QString& step) const;
    // A second line for the user when the failure is not the file's fault: the cause in plain
    // words and what to do.
    DocumentFormatError& Because(const QString& cause);
    // What is wrong with the file itself, in the user's words, as said of it ("ends early,
    // inside the Wire table"): the reader that found it knows; the border that knows the file
    // turns it into the cause line.
    DocumentFormatError& Damaged(const QString& damage);
    // The bytes read ended before the file's records did: more of the same file may read on.
    DocumentFormatError& CutShort() {
        cutShort_ = true;
        return *this;
    }
    bool IsCutShort() const { return cutShort_; }

    Kind kind() const { return kind_; }
    // The step text of the part being processed ("start" before the first block of a read).
    QString Step() const { return step_; }
    // The text of the message box: the headline, then the cause on a line of its own.
    QString Message() const;
    // The headline alone, as the user and the documentation know it.
    QString Headline() const;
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
    bool cutShort_ = false;
    QByteArray what_;
};
