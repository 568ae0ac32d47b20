#include "compile/windows/modTestCompileCommand.h"

#include <optional>

#include "compile/CompileSource.h"
#include "compile/windows/frmCompiler.h"
#include "model/Document.h"
#include "platform/MessageReport.h"

TestCompileOutcome RunTestCompile(Document& document, QWidget* owner, ITestCompileStages& stages,
                                  Collection<QString> netlistNames, CompilerLibraries& libraries,
                                  const CompileContext& context) {
    TestCompileOutcome outcome;
    MessageReport told;
    std::optional<CompileSource> source =
        PrepareTestCompileRun(document, std::move(netlistNames), stages, outcome, told);
    told.Show();
    if (source) {
        stages.Show(QStringLiteral("Compiling Data"));
        frmCompiler window(std::move(*source), libraries, context, owner);
        window.exec();
    }
    stages.Show(QStringLiteral("Finished"));
    return outcome;
}
