#include "compile/ITestCompileStages.h"

namespace {

class NoStages final : public ITestCompileStages {
public:
    void Show(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    void SetProgress(int) override {}
    void Tell(MessageReport&) override {}
};

}  // namespace

ITestCompileStages& ITestCompileStages::None() {
    // Holds nothing, so one serves every session and thread.
    static NoStages none;
    return none;
}
