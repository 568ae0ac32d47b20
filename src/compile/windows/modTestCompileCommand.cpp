#include "compile/windows/modTestCompileCommand.h"

#include <optional>

#include "compile/CompileSource.h"
#include "compile/ITestCompileStages.h"
#include "compile/windows/frmCompiler.h"
#include "model/Document.h"
#include "platform/MessageReport.h"

TestCompileOutcome RunTestCompile(QWidget* owner, Collection<QString> netlistNames) {
    ITestCompileStages::Current().Open(owner);
    struct Ending {
        ~Ending() { ITestCompileStages::Current().Close(); }
    } ending;
    TestCompileOutcome outcome;
    MessageReport told;
    std::optional<CompileSource> source =
        PrepareTestCompileRun(State(), std::move(netlistNames), outcome, told);
    told.Show();
    if (source) {
        ShowStage(QStringLiteral("Compiling Data"));
        frmCompiler window(std::move(*source), owner);
        window.exec();
    }
    ShowStage(QStringLiteral("Finished"));
    return outcome;
}
