#pragma once

#include "model/SharedState.h"

// SuppressPrompts is set exactly while a check's dialog or box is up, so that the focus the
// grid loses to it asks nothing.
class SuppressPromptsScope {
public:
    SuppressPromptsScope() : previous_(State().SuppressPrompts) { State().SuppressPrompts = true; }
    ~SuppressPromptsScope() { State().SuppressPrompts = previous_; }
    SuppressPromptsScope(const SuppressPromptsScope&) = delete;
    SuppressPromptsScope& operator=(const SuppressPromptsScope&) = delete;

private:
    bool previous_;
};
