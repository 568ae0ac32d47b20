#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompter.h"

// Stands in front of the program's prompter while the splash is up: the first box of the
// start-up (a question of an import named on the command line, a refusal) takes the splash
// down before it shows, so that the box is never hidden behind it.
class SplashClosingPrompter final : public Prompter {
public:
    // Hands every box on to `next` once the splash is down.
    SplashClosingPrompter(QWidget* splash, Prompter& next);
    SplashClosingPrompter(const SplashClosingPrompter&) = delete;
    SplashClosingPrompter& operator=(const SplashClosingPrompter&) = delete;

    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    void Beep() override { next_->Beep(); }

private:
    void CloseSplash();

    QPointer<QWidget> splash_;
    Prompter* next_;
};
