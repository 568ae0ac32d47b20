/*
 * Closes the splash, if any, before each message box, then hands the request to the next prompter.
 */
#include "app/SplashClosingPrompter.h"

SplashClosingPrompter::SplashClosingPrompter(QWidget* splash, Prompter& next)
    : splash_(splash), next_(&next) {}

MsgResult SplashClosingPrompter::ShowMessage(const MessageBoxRequest& request) {
    CloseSplash();
    return next_->ShowMessage(request);
}

void SplashClosingPrompter::CloseSplash() {
    if (splash_) splash_->close();
}
