#pragma once

#include <QString>

// A long name (a path) as a message box shows it: in lines of at most `width` characters, broken
// after a "/" near the end of a line, else at the width, so that a box never grows wider than the
// screen for a name without blanks.
QString WrappedName(const QString& name, qsizetype width = 80);
