#pragma once

#include "compile/ITestCompileStages.h"

// The test compile's stages in the processing window (frmNews). The session installs it.
class NewsWindowStages final : public ITestCompileStages {
public:
    void Open(QWidget* owner) override;
    void Close() override;
    void Show(const QString& text) override;
    void StartProgress(const QString& text, int maximum) override;
    void SetProgress(int value) override;
    void Tell(MessageReport& told) override;
};
