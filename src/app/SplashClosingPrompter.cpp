#include "app/SplashClosingPrompter.h"

SplashClosingPrompter::SplashClosingPrompter(QWidget* splash, Prompter& next)
    : splash_(splash), next_(&next) {}

MsgResult SplashClosingPrompter::ShowMessage(const MessageBoxRequest& request) {
    CloseSplash();
    return next_->ShowMessage(request);
}

std::optional<QString> SplashClosingPrompter::ShowInput(const InputBoxRequest& request) {
    CloseSplash();
    return next_->ShowInput(request);
}

void SplashClosingPrompter::CloseSplash() {
    if (splash_) splash_->close();
}
