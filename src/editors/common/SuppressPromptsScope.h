#pragma once

#include "editors/common/TableWindowState.h"

// SuppressPrompts is set exactly while a check's dialog or box is up, so that the focus the
// grid loses to it asks nothing.
class SuppressPromptsScope {
public:
    SuppressPromptsScope() : previous_(TableWindowState::Current().SuppressPrompts) {
        TableWindowState::Current().SuppressPrompts = true;
    }
    ~SuppressPromptsScope() { TableWindowState::Current().SuppressPrompts = previous_; }
    SuppressPromptsScope(const SuppressPromptsScope&) = delete;
    SuppressPromptsScope& operator=(const SuppressPromptsScope&) = delete;

private:
    bool previous_;
};
