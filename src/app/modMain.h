#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class CProgramSession;

// Milliseconds of a clock that only moves forward; tests hand in their own.
using StartupClock = std::function<int64_t()>;

// The program's start-up: the splash goes up and paints, the help file is chosen, the start
// flags set, the main window created and loaded hidden behind the splash (a document named by
// `arguments` may open meanwhile), then, after about two seconds or at once on a key or a click
// on the splash, the main window is shown and the splash goes away. From its start a write the
// file size limit refuses fails where it is made, as any failed write does.
std::unique_ptr<CProgramSession> Main(const QStringList& arguments, StartupClock clock = {});

// The program's arguments (after the program's name) as the system gave them: a name's bytes
// that are no UTF-8 are kept, where QApplication::arguments() would turn them
// into U+FFFD and name a file that is not there. Qt's own options are to be out of argv already.
QStringList CommandLineArguments(int argc, const char* const* argv);
