#include "platform/PromptsUp.h"

#include "platform/SessionServices.h"

namespace {

// How many of the session's boxes and dialogs are up.
struct PromptCount {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    int up = 0;
};

PromptCount& SessionPromptCount() { return SessionServices::Current().Own<PromptCount>(); }

}  // namespace

PromptsUp::PromptsUp() { ++SessionPromptCount().up; }

PromptsUp::~PromptsUp() { --SessionPromptCount().up; }

bool PromptsUp::Any() { return SessionPromptCount().up > 0; }
