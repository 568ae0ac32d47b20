#pragma once

#include "compile/ITestCompileStages.h"

class QWidget;

// The test compile's stages in the processing window (frmNews), open over `owner` for the life
// of this object: the test compile command makes one and hands it to the run.
class NewsWindowStages final : public ITestCompileStages {
public:
    explicit NewsWindowStages(QWidget* owner);
    ~NewsWindowStages() override;
    NewsWindowStages(const NewsWindowStages&) = delete;
    NewsWindowStages& operator=(const NewsWindowStages&) = delete;

    void Show(const QString& text) override;
    void StartProgress(const QString& text, int maximum) override;
    void SetProgress(int value) override;
    void Tell(MessageReport& told) override;
};
