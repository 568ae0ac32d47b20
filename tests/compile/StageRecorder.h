#pragma once

#include <QStringList>

#include "compile/ITestCompileStages.h"
#include "platform/MessageReport.h"

// In place of the processing window: every stage text the test compile shows, in order, goes to
// `texts`, and the last progress bar's range is kept.
class StageRecorder final : public ITestCompileStages {
public:
    explicit StageRecorder(QStringList& texts) : texts_(texts) {}
    StageRecorder(const StageRecorder&) = delete;
    StageRecorder& operator=(const StageRecorder&) = delete;

    void Show(const QString& text) override { texts_ << text; }
    void StartProgress(const QString& text, int maximum) override {
        texts_ << text;
        progressMaximum = maximum;
    }
    void SetProgress(int) override {}
    void Tell(MessageReport& told) override { told.Show(); }

    // The range of the progress bar shown last; -1 while none was.
    int progressMaximum = -1;

private:
    QStringList& texts_;
};
