/*
 * Builds Failure values through named factories and keeps what() in step with them. Each factory,
 * and each change that alters the user's message (WithStep, Because), ends in Refresh, which
 * rebuilds the stored what() bytes from Message() and the detail. Damaged, whose text Message()
 * does not show, leaves those bytes as they were.
 */
#include "platform/Failure.h"

Failure Failure::ReadFailure(const QString& step, const QString& detail, qsizetype offset) {
    Failure e = AtStep(Kind::ReadFailure, step, detail);
    e.offset_ = offset;
    return e;
}

Failure Failure::AtStep(Kind kind, const QString& step, const QString& detail) {
    Failure e;
    e.kind_ = kind;
    e.step_ = step;
    e.detail_ = detail;
    e.Refresh();
    return e;
}

Failure Failure::Specific(Kind kind, const QString& step, const QString& message,
                          qsizetype offset) {
    Failure e;
    e.kind_ = kind;
    e.step_ = step;
    e.message_ = message;
    // The detail is the message itself, so Refresh finds the two equal and what() does not repeat
    // the message in parentheses.
    e.detail_ = message;
    e.offset_ = offset;
    e.Refresh();
    return e;
}

Failure Failure::Refused(const QString& message) {
    return Specific(Kind::Refused, QString(), message, 0);
}

Failure Failure::Said(const QString& message) {
    return Specific(Kind::Said, QString(), message, 0);
}

Failure Failure::Stopped() {
    Failure e;
    e.kind_ = Kind::Stopped;
    e.detail_ = QStringLiteral("stopped by the user");
    e.Refresh();
    return e;
}

Failure Failure::WithStep(const QString& step) const {
    Failure e = *this;
    e.step_ = step;
    e.Refresh();
    return e;
}

Failure& Failure::Because(const QString& cause) {
    cause_ = cause;
    Refresh();
    return *this;
}

Failure& Failure::Damaged(const QString& damage) {
    damage_ = damage;
    return *this;
}

QString Failure::Headline() const {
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
            // Kinds without a fixed headline (Refused, Said and the file-content kinds) show the
            // message given to Specific; one made with AtStep has none.
            return message_;
    }
}

QString Failure::Message() const {
    const QString headline = Headline();
    // A cause under an empty headline is dropped, so a stopped failure shows nothing at all.
    if (cause_.isEmpty() || headline.isEmpty()) return headline;
    return headline + u'\n' + cause_;
}

void Failure::Refresh() {
    // Logs want the whole story: the message and what exactly went wrong.
    QString text = Message();
    // Example: ReadFailure at step "Wire" with detail "ends early" gives "Error reading file at
    // Wire (ends early)". Under an empty headline, as for Stopped, the detail stands alone.
    if (!detail_.isEmpty() && detail_ != text) {
        text += text.isEmpty() ? detail_ : QStringLiteral(" (") + detail_ + u')';
    }
    what_ = text.toUtf8();
}
