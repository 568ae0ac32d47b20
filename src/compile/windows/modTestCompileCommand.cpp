#include "compile/windows/modTestCompileCommand.h"

#include "compile/CompileSource.h"
#include "compile/windows/frmCompiler.h"
#include "model/Document.h"
#include "platform/MessageReport.h"

TestCompileOutcome RunTestCompile(Document& document, QWidget* owner, ITestCompileStages& stages,
                                  Collection<QString> netlistNames, CompilerLibraries& libraries,
                                  const CompileContext& context) {
    TestCompileOutcome outcome;
    MessageReport told;
    Expected<CompileSource> source =
        PrepareTestCompileRun(document, std::move(netlistNames), stages, outcome, told);
    if (!source) told.Tell(source.Error(), MsgIcon::Critical);
    told.Show();
    if (source) {
        stages.Show(QStringLiteral("Compiling Data"));
        frmCompiler window(std::move(*source), libraries, context, owner);
        window.exec();
    }
    stages.Show(QStringLiteral("Finished"));
    return outcome;
}
