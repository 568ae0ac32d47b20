#pragma once

#include <QString>
#include <QtGlobal>

// Why a document file could not be taken apart, in the words the reader shows the user.
class DocumentFormatError {
public:
    enum class Kind {
        None,
        ReadFailure,         // "Error reading file at " + step
        UnsupportedVersion,  // "Wire Record Version Unsupported", ...
        NotOnMain,           // "Colors Must Be on MAIN Netlist!", ...
        UnknownType,         // "Record type, 77, Not found"
    };

    DocumentFormatError() = default;
    static DocumentFormatError ReadFailure(const QString& step, const QString& detail,
                                           qsizetype offset);
    static DocumentFormatError Specific(Kind kind, const QString& step, const QString& message,
                                        qsizetype offset);

    Kind kind() const { return kind_; }
    bool IsError() const { return kind_ != Kind::None; }
    // The step text of the last block whose type was recognised ("start" before the first).
    QString Step() const { return step_; }
    // The text of the message box.
    QString Message() const;
    // What exactly went wrong, for logs and tests ("text runs past the end of the file").
    QString Detail() const { return detail_; }
    // Byte offset in the file where the fault was found.
    qsizetype Offset() const { return offset_; }

private:
    Kind kind_ = Kind::None;
    QString step_;
    QString message_;
    QString detail_;
    qsizetype offset_ = 0;
};
