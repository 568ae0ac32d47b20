#include "compile/ITestCompileStages.h"

namespace {

// No window: the stages show nowhere.
class NoStages final : public ITestCompileStages {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Compile;
    void Open(QWidget*) override {}
    void Close() override {}
    void Show(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    void SetProgress(int) override {}
    void Tell(MessageReport&) override {}
};

}  // namespace

template <>
ITestCompileStages& CurrentService<ITestCompileStages>::StandIn() {
    return SessionServices::Current().Own<NoStages>();
}
