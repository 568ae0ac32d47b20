#pragma once

#include <QString>

// For the catch blocks at the borders of commands and subsystems: what was caught, so that no
// failure disappears without a trace. Call them inside a catch block only.

// The exception being handled in words: what() of a standard exception, else a note that its
// kind is unknown.
QString CaughtExceptionText();

// Writes the exception being handled to the program's log (standard error), with where it was
// caught.
void LogCaughtException(const char* where);
