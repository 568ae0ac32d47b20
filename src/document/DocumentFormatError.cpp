#include "document/DocumentFormatError.h"

DocumentFormatError DocumentFormatError::ReadFailure(const QString& step, const QString& detail,
                                                     qsizetype offset) {
    DocumentFormatError e;
    e.kind_ = Kind::ReadFailure;
    e.step_ = step;
    e.detail_ = detail;
    e.offset_ = offset;
    return e;
}

DocumentFormatError DocumentFormatError::Specific(Kind kind, const QString& step,
                                                  const QString& message, qsizetype offset) {
    DocumentFormatError e;
    e.kind_ = kind;
    e.step_ = step;
    e.message_ = message;
    e.detail_ = message;
    e.offset_ = offset;
    return e;
}

QString DocumentFormatError::Message() const {
    switch (kind_) {
        case Kind::None:
            return QString();
        case Kind::ReadFailure:
            return QStringLiteral("Error reading file at ") + step_;
        default:
            return message_;
    }
}
