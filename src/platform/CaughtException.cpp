/*
 * Turns the exception being handled into text by rethrowing it inside a nested try, and writes it
 * as a warning to the vorn.caught logging category.
 */
#include "platform/CaughtException.h"

#include <QLoggingCategory>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(caught, "vorn.caught")
}

QString CaughtExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception of an unknown kind");
    }
}

void LogCaughtException(const char* where) {
    qCWarning(caught).noquote() << "Caught while" << where << ":" << CaughtExceptionText();
}
