#pragma once

#include "compile/modTestCompile.h"
#include "platform/Collection.h"

class QWidget;

// The test compile command: its stages in the processing window (ITestCompileStages) opened over
// `owner`, the checks and preparation (PrepareTestCompileRun), then a compile window of the test
// compile kind over the chosen netlists. Whatever way it ends, no processing window is left; the
// compiled program and its date stay, with the document marked modified as any compile leaves it.
TestCompileOutcome RunTestCompile(QWidget* owner, Collection<QString> netlistNames);
