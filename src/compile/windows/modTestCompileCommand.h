#pragma once

#include "compile/modTestCompile.h"
#include "platform/Collection.h"

class CompilerLibraries;
struct CompileContext;
class Document;
class QWidget;

// The test compile command over `document` (the session's open one): its stages reported to
// `stages` (the processing window the shell opens for it), the checks and preparation
// (PrepareTestCompileRun), then a compile window of the test compile kind over the chosen
// netlists, owned by `owner`, whose control loads its library through `libraries` (the
// session's) and whose run uses `context` (the session's). The compiled program and its date
// stay, with the document marked modified as any compile leaves it.
TestCompileOutcome RunTestCompile(Document& document, QWidget* owner, ITestCompileStages& stages,
                                  Collection<QString> netlistNames, CompilerLibraries& libraries,
                                  const CompileContext& context);
