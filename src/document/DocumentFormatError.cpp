/*
 * Builds the failure values for document and PID file errors and keeps their log text in step with
 * them: each factory, and each setter that changes the step or the cause, ends by calling Refresh,
 * which rebuilds the UTF-8 log text from Message and the detail. Headline picks the user's wording
 * by kind, naming the step for read, write and PID failures and giving the stored message for any
 * other kind.
 */
#include "document/DocumentFormatError.h"

DocumentFormatError DocumentFormatError::ReadFailure(const QString& step, const QString& detail,
                                                     qsizetype offset) {
    DocumentFormatError e = AtStep(Kind::ReadFailure, step, detail);
    e.offset_ = offset;
    return e;
}

DocumentFormatError DocumentFormatError::AtStep(Kind kind, const QString& step,
                                                const QString& detail) {
    DocumentFormatError e;
    e.kind_ = kind;
    e.step_ = step;
    e.detail_ = detail;
    e.Refresh();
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
    e.Refresh();
    return e;
}

DocumentFormatError DocumentFormatError::Refused(const QString& message) {
    return Specific(Kind::Refused, QString(), message, 0);
}

DocumentFormatError DocumentFormatError::Stopped() {
    DocumentFormatError e;
    e.kind_ = Kind::Stopped;
    e.detail_ = QStringLiteral("stopped by the user");
    e.Refresh();
    return e;
}

DocumentFormatError DocumentFormatError::WithStep(const QString& step) const {
    DocumentFormatError e = *this;
    e.step_ = step;
    e.Refresh();
    return e;
}

DocumentFormatError& DocumentFormatError::Because(const QString& cause) {
    cause_ = cause;
    Refresh();
    return *this;
}

DocumentFormatError& DocumentFormatError::Damaged(const QString& damage) {
    damage_ = damage;
    return *this;
}

QString DocumentFormatError::Headline() const {
    switch (kind_) {
        case Kind::None:
        case Kind::Stopped:
            return QString();
        case Kind::ReadFailure:
            return QStringLiteral("Error reading file at ") + step_;
        case Kind::WriteFailure:
            return QStringLiteral("WRITE FAILED AT: ") + step_;
        case Kind::PidReadFailure:
            return QStringLiteral("Failure reading PID file at ") + step_;
        case Kind::PidWriteFailure:
            return QStringLiteral("Failure writing PID file at ") + step_;
        default:
            return message_;
    }
}

QString DocumentFormatError::Message() const {
    const QString headline = Headline();
    // With no cause, or with a kind whose headline is empty (None, Stopped), the headline stands
    // alone; otherwise the cause follows on a line of its own.
    if (cause_.isEmpty() || headline.isEmpty()) return headline;
    return headline + u'\n' + cause_;
}

void DocumentFormatError::Refresh() {
    // Logs want the whole story: the message and what exactly went wrong.
    QString text = Message();
    if (!detail_.isEmpty() && detail_ != text) {
        // For example, the message "Error reading file at header" and the detail "short read" give
        // "Error reading file at header (short read)". With an empty message the detail alone is
        // the text, and a detail equal to the message, as Specific makes it, is not repeated.
        text += text.isEmpty() ? detail_ : QStringLiteral(" (") + detail_ + u')';
    }
    what_ = text.toUtf8();
}
